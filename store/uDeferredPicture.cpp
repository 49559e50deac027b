/*
 * Builds icons whose picture comes from a stored function on first use. Every drawing or measuring
 * call goes through Made, which runs the function once and keeps the icon it gives in a state that
 * all clones share, so later calls and copies reuse that icon.
 */
#include "uDeferredPicture.h"

#include <QPixmap>

TDeferredPictureEngine::TDeferredPictureEngine(std::shared_ptr<TPicture> picture)
    : m_picture(std::move(picture))
{
}

QIcon TDeferredPictureEngine::Icon(TMake make)
{
    return QIcon(
        new TDeferredPictureEngine(std::make_shared<TPicture>(TPicture{std::move(make), {}})));
}

const QIcon& TDeferredPictureEngine::Made()
{
    // Whether the work is done is told by the optional, not by the function, so Make runs at most
    // once per shared state.
    if (!m_picture->Made) {
        m_picture->Made = m_picture->Make();
        m_picture->Make = nullptr; // what it held is not needed again
    }
    return *m_picture->Made;
}

void TDeferredPictureEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                   QIcon::State state)
{
    Made().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap TDeferredPictureEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Made().pixmap(size, 1.0, mode, state); // the size asked is in device pixels
}

QSize TDeferredPictureEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Made().actualSize(size, mode, state);
}

QList<QSize> TDeferredPictureEngine::availableSizes(QIcon::Mode mode, QIcon::State state)
{
    return Made().availableSizes(mode, state);
}

QIconEngine* TDeferredPictureEngine::clone() const
{
    // The state is shared, not copied, so a clone made before the first drawing still gets the
    // picture made through any other copy.
    return new TDeferredPictureEngine(m_picture);
}
