/*
 * An icon engine whose copies share one TPicture: the stored icon, the shortcut's file name, a
 * picture cache and the sides read so far. A request above StandardIconSize, capped at MaxSide,
 * takes the program's picture at that side from the cache, else from the program itself, and
 * remembers the outcome for that side, a null icon included. Every other request, and every side
 * where the program gave nothing, draws the stored icon.
 */
#include "uSharpPicture.h"

#include "uEnvironment.h"
#include "uProgramIcon.h"
#include "uShortCut.h"

#include <QFileInfo>
#include <QPainter>

TSharpPictureEngine::TSharpPictureEngine(std::shared_ptr<TPicture> picture)
    : m_picture(std::move(picture))
{
}

QIcon TSharpPictureEngine::Icon(QIcon stored, QString fileName, TPictureCache cache)
{
    // QIcon takes ownership of the new engine.
    return QIcon(new TSharpPictureEngine(std::make_shared<TPicture>(
        TPicture{std::move(stored), std::move(fileName), std::move(cache), {}})));
}

QImage TSharpPictureEngine::ReadAt(int side) const
{
    // A missing program, or a path naming a folder, gives a null image, which SharpAt turns into a
    // null icon.
    const QFileInfo program(ExpandedPath(m_picture->FileName));
    if (!program.isFile())
        return {};
    if (std::optional<QImage> kept = m_picture->Cache.Find(program, side))
        return *kept;
    // A blank picture from a program without an icon is kept in the cache as well; SharpAt treats
    // it as no picture.
    const std::optional<QImage> read = ProgramIconOf(m_picture->FileName, side);
    if (!read)
        return {};
    m_picture->Cache.Keep(program, *read);
    return *read;
}

const QIcon& TSharpPictureEngine::SharpAt(int side)
{
    auto kept = m_picture->Sharp.find(side);
    // Each side is read at most once; later calls return the kept icon, even a null one.
    if (kept == m_picture->Sharp.end()) {
        const QImage read = ReadAt(side);
        const QIcon sharp = IsBlankPicture(read) ? QIcon() : QIcon(QPixmap::fromImage(read));
        kept = m_picture->Sharp.insert(side, sharp);
    }
    return *kept;
}

QPixmap TSharpPictureEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    // A 128 x 96 request asks for side 128; 512 x 512 is capped at 256, and that picture is scaled
    // up.
    const int side = std::min(std::max(size.width(), size.height()), MaxSide);
    if (side > StandardIconSize) {
        if (const QIcon& sharp = SharpAt(side); !sharp.isNull())
            return sharp.pixmap(size, 1.0, mode, state);
    }
    return m_picture->Stored.pixmap(size, 1.0, mode, state);
}

void TSharpPictureEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                QIcon::State state)
{
    // Converts the logical rectangle to device pixels, so a 32 x 32 rectangle at ratio 2 asks
    // pixmap for 64 and gets the sharp picture.
    const qreal ratio = painter->device()->devicePixelRatio();
    const QSize devicePixels = (QSizeF(rect.size()) * ratio).toSize();
    painter->drawPixmap(rect, pixmap(devicePixels, mode, state));
}

QSize TSharpPictureEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return m_picture->Stored.actualSize(size, mode, state);
}

QList<QSize> TSharpPictureEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return m_picture->Stored.availableSizes(mode, state);
}

// The copy shares m_picture, so sides read through either engine serve both.
QIconEngine* TSharpPictureEngine::clone() const
{
    return new TSharpPictureEngine(m_picture);
}
