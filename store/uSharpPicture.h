#pragma once

#include "uPictureCache.h"

#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QPixmap>

#include <memory>

// A program's picture drawn sharp where a screen has more than one device pixel to a pixel.
// At the stored size and below, the stored picture is drawn as it is and the program's file is
// not touched. A larger size is read from the program (or the host's cache) the first time it
// is asked, and kept; the stored picture stays what is drawn when the file is missing, has no
// picture of its own or cannot be read.
class TSharpPictureEngine : public QIconEngine {
public:
    // The largest side read from a program; a larger size is drawn from that one.
    static constexpr int MaxSide = 256;

    // The picture of the shortcut to `fileName` (as stored), whose stored picture is `stored`.
    static QIcon Icon(QIcon stored, QString fileName, TPictureCache cache);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override { return "TSharpPictureEngine"; }

private:
    struct TPicture {
        QIcon Stored;
        QString FileName;
        TPictureCache Cache;
        QHash<int, QIcon> Sharp; // by side; a null icon where the program gave none
    };

    explicit TSharpPictureEngine(std::shared_ptr<TPicture> picture);
    // The picture read from the program at `side` pixels; a null icon when there is none.
    const QIcon& SharpAt(int side);
    QImage ReadAt(int side) const;

    std::shared_ptr<TPicture> m_picture;
};
