/*
 * Lets a QIcon hold a program's stored picture bytes and decode them only when it is first
 * painted, sized or made into a pixmap. Each of those calls goes through Decoded, which decodes
 * once and keeps the icon it made.
 */
#include "uStoredPictureEngine.h"

#include "uDataModule.h"

#include <QPixmap>

TStoredPictureEngine::TStoredPictureEngine(QByteArray bytes)
    : m_bytes(std::move(bytes))
{
}

QIcon TStoredPictureEngine::Icon(const QByteArray& bytes)
{
    return QIcon(new TStoredPictureEngine(bytes));
}

const QIcon& TStoredPictureEngine::Decoded()
{
    if (!m_decoded) {
        m_decoded = true;
        m_icon = QIcon(dm->ProgramBitmap(Tdm::DecodedPicture(m_bytes)));
    }
    return m_icon;
}

void TStoredPictureEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode,
                                 QIcon::State state)
{
    Decoded().paint(painter, rect, Qt::AlignCenter, mode, state);
}

QPixmap TStoredPictureEngine::pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Decoded().pixmap(size, mode, state);
}

QSize TStoredPictureEngine::actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state)
{
    return Decoded().actualSize(size, mode, state);
}

QIconEngine* TStoredPictureEngine::clone() const
{
    // The copy takes the bytes, the flag and any icon already decoded, so a clone of a drawn icon
    // does not decode again.
    return new TStoredPictureEngine(*this);
}
