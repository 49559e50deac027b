#pragma once

#include "uShortCut.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QIcon>

#include <functional>
#include <optional>

// The shortcuts a list shows, in their order. A picture given with a row is shown as it is;
// for the others the picture rule runs when the row is first shown. A screen reader hears a
// missing program's item described as missing.
class TShortCutListModel : public QAbstractListModel {
    Q_DECLARE_TR_FUNCTIONS(TShortCutListModel)

public:
    static constexpr int FileNameRole = Qt::UserRole;

    using TPictureRule = std::function<QIcon(const TQShortCut&)>;

    TShortCutListModel(TPictureRule pictureOf, bool namesCategory, QObject* parent);

    // pictures: one for each shortcut, or empty to decide each when it is shown.
    void Reset(QList<TQShortCut> shortCuts, QList<QIcon> pictures = {});
    const TQShortCut& ShortCutAt(int row) const { return m_shortCuts.at(row); }
    // Lets go of the pictures made so far: each is made again by the picture rule when its row
    // is next shown.
    void ForgetPictures();
    // Every item as large as a cell of the view's grid: the view lays out a long list from one
    // item's size, and no caption is cut shorter than its cell.
    void SetItemSize(const QSize& size) { m_itemSize = size; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QIcon PictureAt(int row) const;

    TPictureRule m_pictureOf;
    bool m_namesCategory; // the tooltip names the category of the row
    QSize m_itemSize;
    QList<TQShortCut> m_shortCuts;
    mutable QList<std::optional<QIcon>> m_pictures;
};
