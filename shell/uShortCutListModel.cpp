/*
 * Serves shortcuts to a list view, either all given at once or pulled through a row reader in
 * windows of WindowRows as the view scrolls. A reader that returns a short window is dropped, and
 * that is how the model learns every row is read. Each row's existence test and picture are
 * computed lazily in ShownAt from the const data(). They are cached in the mutable row list until
 * ForgetPictures or a reset.
 */
#include "uShortCutListModel.h"

TShortCutListModel::TShortCutListModel(TPictureRule pictureOf, bool namesCategory, QObject* parent)
    : QAbstractListModel(parent)
    , m_pictureOf(std::move(pictureOf))
    , m_namesCategory(namesCategory)
{
}

void TShortCutListModel::Reset(QList<TQShortCut> shortCuts)
{
    beginResetModel();
    // Dropping any earlier reader stops fetchMore from reading more rows into a list that was
    // given whole.
    m_readRows = {};
    m_rows.clear();
    Append(std::move(shortCuts));
    endResetModel();
}

void TShortCutListModel::ForgetPictures()
{
    for (TRow& row : m_rows)
        row.Shown.reset();
}

void TShortCutListModel::Reset(TRowReader readRows)
{
    beginResetModel();
    m_readRows = std::move(readRows);
    m_rows.clear();
    QList<TQShortCut> first = m_readRows(0, WindowRows);
    // A short first window means the reader is already exhausted: 40 rows of 128 leaves no reader,
    // so canFetchMore then returns false.
    if (first.size() < WindowRows)
        m_readRows = {};
    Append(std::move(first));
    endResetModel();
}

void TShortCutListModel::Append(QList<TQShortCut> shortCuts)
{
    m_rows.reserve(m_rows.size() + shortCuts.size());
    for (TQShortCut& shortCut : shortCuts)
        m_rows.append({std::move(shortCut), std::nullopt});
}

bool TShortCutListModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && m_readRows;
}

void TShortCutListModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int first = rowCount();
    QList<TQShortCut> window = m_readRows(first, WindowRows);
    if (window.size() < WindowRows)
        m_readRows = {};
    // A reader whose last window held exactly WindowRows is only found done by this empty read.
    if (window.isEmpty())
        return;
    beginInsertRows({}, first, first + static_cast<int>(window.size()) - 1);
    Append(std::move(window));
    endInsertRows();
}

void TShortCutListModel::FetchAll()
{
    while (canFetchMore({}))
        fetchMore({});
}

int TShortCutListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

const TShortCutListModel::TShown& TShortCutListModel::ShownAt(int row) const
{
    TRow& shown = m_rows[row];
    if (!shown.Shown) {
        const bool exists = shown.ShortCut.TargetExists();
        shown.Shown = TShown{exists, m_pictureOf(shown.ShortCut, exists)};
    }
    return *shown.Shown;
}

QVariant TShortCutListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TQShortCut& shortCut = ShortCutAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shortCut.SCText;
    case Qt::DecorationRole:
        return ShownAt(index.row()).Picture;
    case Qt::ToolTipRole:
        return m_namesCategory ? QVariant(shortCut.GroupName) : QVariant();
    case Qt::AccessibleDescriptionRole:
        // A present program gets no description; only a missing one is described.
        return ShownAt(index.row()).Exists ? QVariant() : QVariant(tr("程式遺失"));
    case Qt::SizeHintRole:
        return m_itemSize.isValid() ? QVariant(m_itemSize) : QVariant();
    case FileNameRole:
        return shortCut.FileName;
    default:
        return {};
    }
}
