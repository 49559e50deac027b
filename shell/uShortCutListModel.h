#pragma once

#include "uShortCut.h"

#include <QAbstractListModel>
#include <QCoreApplication>
#include <QIcon>

#include <functional>
#include <optional>

// The shortcuts a list shows, in their order: given whole, or read a window at a time as the
// view asks for more (then the rows read stay until the next reset). Whether a row's program
// exists, and its picture, are decided when the row is first shown and kept. A screen reader
// hears a missing program's item described as missing.
class TShortCutListModel : public QAbstractListModel {
    Q_DECLARE_TR_FUNCTIONS(TShortCutListModel)

public:
    static constexpr int FileNameRole = Qt::UserRole;
    // Rows read at once: more than a screen shows, so that one read fills it.
    static constexpr int WindowRows = 128;

    using TPictureRule = std::function<QIcon(const TQShortCut&, bool exists)>;
    // At most count rows from the first: fewer only at the end.
    using TRowReader = std::function<QList<TQShortCut>(int first, int count)>;

    TShortCutListModel(TPictureRule pictureOf, bool namesCategory, QObject* parent);

    void Reset(QList<TQShortCut> shortCuts);
    // The rows come from the reader: the first window now, the others as the view asks.
    void Reset(TRowReader readRows);
    // Reads the rows not read yet, so that a command over all of them sees all of them.
    void FetchAll();
    const TQShortCut& ShortCutAt(int row) const { return m_rows.at(row).ShortCut; }
    // Lets go of what was decided of the rows shown so far: each is decided again when its row
    // is next shown.
    void ForgetPictures();
    // Every item as large as a cell of the view's grid: the view lays out a long list from one
    // item's size, and no caption is cut shorter than its cell.
    void SetItemSize(const QSize& size) { m_itemSize = size; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

private:
    // What is decided of a row when it is first shown.
    struct TShown {
        bool Exists = false;
        QIcon Picture;
    };
    struct TRow {
        TQShortCut ShortCut;
        std::optional<TShown> Shown;
    };

    const TShown& ShownAt(int row) const;
    void Append(QList<TQShortCut> shortCuts);

    TPictureRule m_pictureOf;
    bool m_namesCategory; // the tooltip names the category of the row
    QSize m_itemSize;
    mutable QList<TRow> m_rows;
    TRowReader m_readRows; // none once every row is read
};
