#pragma once

#include <QByteArray>
#include <QIcon>
#include <QIconEngine>

// A program's stored picture, decoded (with the store's size check) the first time it is
// drawn: a list of thousands of programs decodes only the pictures it shows.
class TStoredPictureEngine : public QIconEngine {
public:
    explicit TStoredPictureEngine(QByteArray bytes);

    // An icon that decodes the given stored bytes when it is first drawn.
    static QIcon Icon(const QByteArray& bytes);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override { return "TStoredPictureEngine"; }

private:
    const QIcon& Decoded();

    QByteArray m_bytes;
    bool m_decoded = false;
    QIcon m_icon; // what the bytes show, once decoded
};
