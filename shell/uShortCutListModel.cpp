#include "uShortCutListModel.h"

TShortCutListModel::TShortCutListModel(TPictureRule pictureOf, bool namesCategory, QObject* parent)
    : QAbstractListModel(parent)
    , m_pictureOf(std::move(pictureOf))
    , m_namesCategory(namesCategory)
{
}

void TShortCutListModel::Reset(QList<TQShortCut> shortCuts, QList<QIcon> pictures)
{
    beginResetModel();
    m_shortCuts = std::move(shortCuts);
    m_pictures.clear();
    m_pictures.resize(m_shortCuts.size());
    for (qsizetype row = 0; row < pictures.size() && row < m_pictures.size(); ++row)
        m_pictures[row] = pictures[row];
    endResetModel();
}

void TShortCutListModel::ForgetPictures()
{
    m_pictures.fill(std::nullopt);
}

int TShortCutListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shortCuts.size());
}

QIcon TShortCutListModel::PictureAt(int row) const
{
    std::optional<QIcon>& picture = m_pictures[row];
    if (!picture)
        picture = m_pictureOf(m_shortCuts.at(row));
    return *picture;
}

QVariant TShortCutListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TQShortCut& shortCut = m_shortCuts.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shortCut.SCText;
    case Qt::DecorationRole:
        return PictureAt(index.row());
    case Qt::ToolTipRole:
        return m_namesCategory ? QVariant(shortCut.GroupName) : QVariant();
    case Qt::AccessibleDescriptionRole:
        return shortCut.TargetExists() ? QVariant() : QVariant(tr("程式遺失"));
    case Qt::SizeHintRole:
        return m_itemSize.isValid() ? QVariant(m_itemSize) : QVariant();
    case FileNameRole:
        return shortCut.FileName;
    default:
        return {};
    }
}
