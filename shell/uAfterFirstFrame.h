#pragma once

#include <functional>

class QWidget;

// Runs work once, queued, after the window has painted its first frame; at once when the
// window does not show at start (`shown` false), and after a while when no frame comes.
void AfterFirstFrame(QWidget& window, bool shown, std::function<void()> work);
