#include "uFindFilterModel.h"

#include "uPath.h"
#include "uShortCutListModel.h"

namespace {

enum TMatchRank { NameStart = 0, WordStart = 1, Anywhere = 2, NoMatch = 3 };

bool StartsAWord(const QString& name, qsizetype at)
{
    return at == 0 || !name.at(at - 1).isLetterOrNumber();
}

// Both strings folded to one letter case: a plain search then ignores the case, as fast as
// the search can go.
TMatchRank RankIn(const TFindFilterModel::TFolded& names, const QString& text)
{
    qsizetype at = names.Name.indexOf(text);
    if (at == 0)
        return NameStart;
    if (at > 0) {
        for (; at > 0; at = names.Name.indexOf(text, at + 1)) {
            if (StartsAWord(names.Name, at))
                return WordStart;
        }
        return Anywhere;
    }
    return names.FilePart.contains(text) ? Anywhere : NoMatch;
}

} // namespace

TFindFilterModel::TFindFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void TFindFilterModel::setSourceModel(QAbstractItemModel* source)
{
    disconnect(m_sourceReset);
    QSortFilterProxyModel::setSourceModel(source);
    m_folded.clear();
    // Let go before the rows change: the filtering that follows a reset must fold them anew.
    m_sourceReset = connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                            [this] { m_folded.clear(); });
}

void TFindFilterModel::SetFindText(const QString& text)
{
    m_text = text;
    m_foldedText = text.toCaseFolded();
    sort(m_text.isEmpty() ? -1 : 0);
    invalidate();
}

int TFindFilterModel::RankOf(int sourceRow) const
{
    const auto* source = static_cast<const TShortCutListModel*>(sourceModel());
    if (m_folded.size() != source->rowCount()) {
        // Folded once for every key typed over the same rows.
        m_folded.clear();
        for (int row = 0; row < source->rowCount(); ++row) {
            const TQShortCut& shortCut = source->ShortCutAt(row);
            m_folded.append({shortCut.SCText.toCaseFolded(),
                             TPath(shortCut.FileName).FileName().toCaseFolded()});
        }
    }
    return RankIn(m_folded.at(sourceRow), m_foldedText);
}

bool TFindFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_text.isEmpty() || sourceParent.isValid())
        return true;
    if (m_ranks.size() != sourceModel()->rowCount())
        m_ranks.resize(sourceModel()->rowCount());
    m_ranks[sourceRow] = RankOf(sourceRow);
    return m_ranks[sourceRow] != NoMatch;
}

bool TFindFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftRank = m_ranks.value(left.row(), NoMatch);
    const int rightRank = m_ranks.value(right.row(), NoMatch);
    return leftRank != rightRank ? leftRank < rightRank : left.row() < right.row();
}
