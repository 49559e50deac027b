#pragma once

#include <QIcon>
#include <QIconEngine>

#include <functional>
#include <memory>
#include <optional>

// A picture made the first time it is drawn or measured, then kept: a list or menu of
// thousands of items makes only the pictures it shows. Copies of the icon share what is made.
class TDeferredPictureEngine : public QIconEngine {
public:
    using TMake = std::function<QIcon()>;

    // An icon whose picture make gives when it is first needed.
    static QIcon Icon(TMake make);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override;
    QString key() const override { return "TDeferredPictureEngine"; }

private:
    struct TPicture {
        TMake Make;
        std::optional<QIcon> Made;
    };

    explicit TDeferredPictureEngine(std::shared_ptr<TPicture> picture);
    const QIcon& Made();

    std::shared_ptr<TPicture> m_picture;
};
