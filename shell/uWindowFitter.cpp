#include "uWindowFitter.h"

#include "uScreenFit.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Windows with a frame that the user moves: not menus, tooltips or splash screens.
bool IsFramedWindow(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return type == Qt::Window || type == Qt::Dialog;
}

// Fits the window without taking its placement from it: a dialog still centres itself on its
// parent, where it has not been moved, and is fitted again at its new place.
void FitLeavingOwnPlacement(QWidget& window)
{
    const bool moved = window.testAttribute(Qt::WA_Moved);
    FitIntoScreen(window);
    window.setAttribute(Qt::WA_Moved, moved);
}

} // namespace

TWindowFitter::TWindowFitter(QObject* parent)
    : QObject(parent)
{
    qApp->installEventFilter(this);
}

bool TWindowFitter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto* widget = static_cast<QWidget*>(watched);
        if (IsFramedWindow(*widget)) {
            // Now, so that the window never shows larger than the screen; once more when it
            // has placed itself and the window system has told the frame's margins.
            FitLeavingOwnPlacement(*widget);
            QTimer::singleShot(0, widget, [widget] { FitLeavingOwnPlacement(*widget); });
        }
    }
    return QObject::eventFilter(watched, event);
}
