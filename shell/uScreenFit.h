#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

// Where a window goes on the screens: its frame lies whole inside a screen's available area
// (the screen less the desktop's panels), so its title bar and its edges can be reached.

// The frame moved into the area as little as it must, and shrunk to the area where it is
// larger. A frame the area cannot hold keeps its top left, its title bar, in the area.
QRect FitFrame(const QRect& frame, const QRect& area);

// Where the main window opens: where it was (remembered) when that still lies whole inside one
// of the areas; else the preferred size, centred in the primary area and fitted into it.
QRect StartFrame(const std::optional<QRect>& remembered, const QSize& preferred,
                 const QRect& primaryArea, const QList<QRect>& areas);

// Puts the window's frame at the rectangle.
void PlaceFrame(QWidget& window, const QRect& frame);

// Fits the window's frame into the available area of the screen it is on.
void FitIntoScreen(QWidget& window);

// Every screen's available area.
QList<QRect> AvailableAreas();
