/*
 * Keeps window frames inside the screens' available areas. FitFrame clamps a rectangle into one
 * area. StartFrame chooses the opening frame from a remembered one or from a centred preferred
 * size. FitIntoScreen measures the live window's frame and fits it to the screen under its centre.
 * Only when that moves or shrinks the frame does it call PlaceFrame, which turns the frame size
 * back into a client size.
 */
#include "uScreenFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace {

int FitStart(int start, int length, int areaStart, int areaLength)
{
    // Clamps start into the range from areaStart to areaStart + areaLength - length. max comes
    // last, so an overlong length keeps the start at areaStart. Example: start 900, length 300,
    // area 0..1000 gives min(900, 700) = 700.
    return std::max(areaStart, std::min(start, areaStart + areaLength - length));
}

QMargins FrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(),
            frame.right() - inside.right(), frame.bottom() - inside.bottom()};
}

// The window's frame: its place (pos) and its size with the frame's margins, as far as the
// window system has told them.
QRect FrameOf(const QWidget& window)
{
    // For a top-level window pos() is already the frame's top left, so only the size needs growing
    // by the margins.
    return {window.pos(), window.size().grownBy(FrameMargins(window))};
}

const QScreen* ScreenOf(const QWidget& window)
{
    // Falls back to window.screen() when the frame's centre lies on no screen.
    if (const QScreen* screen = QGuiApplication::screenAt(FrameOf(window).center()))
        return screen;
    return window.screen();
}

} // namespace

QRect FitFrame(const QRect& frame, const QRect& area)
{
    const QSize size = frame.size().boundedTo(area.size());
    return {FitStart(frame.x(), size.width(), area.x(), area.width()),
            FitStart(frame.y(), size.height(), area.y(), area.height()), size.width(),
            size.height()};
}

QRect StartFrame(const std::optional<QRect>& remembered, const QSize& preferred,
                 const QRect& primaryArea, const QList<QRect>& areas)
{
    if (remembered && std::any_of(areas.begin(), areas.end(),
                                  [&](const QRect& area) { return area.contains(*remembered); }))
        return *remembered;
    QRect centred({}, preferred);
    centred.moveCenter(primaryArea.center());
    return FitFrame(centred, primaryArea);
}

void PlaceFrame(QWidget& window, const QRect& frame)
{
    window.resize(frame.size().shrunkBy(FrameMargins(window)));
    window.move(frame.topLeft());
}

void FitIntoScreen(QWidget& window)
{
    const QScreen* screen = ScreenOf(window);
    if (!screen)
        return;
    const QRect frame = FrameOf(window);
    const QRect fitted = FitFrame(frame, screen->availableGeometry());
    if (fitted != frame)
        PlaceFrame(window, fitted);
}

QList<QRect> AvailableAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}
