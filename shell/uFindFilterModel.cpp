#include "uFindFilterModel.h"

#include "uShortCutListModel.h"

namespace {

enum TMatchRank { NameStart = 0, WordStart = 1, Anywhere = 2, NoMatch = 3 };

bool StartsAWord(const QString& name, qsizetype at)
{
    return at == 0 || !name.at(at - 1).isLetterOrNumber();
}

// The file's own name, without the folders on its path.
QStringView FilePart(const QString& path)
{
    return QStringView(path).mid(path.lastIndexOf('/') + 1);
}

TMatchRank RankIn(const QString& name, const QString& fileName, const QString& text)
{
    qsizetype at = name.indexOf(text, 0, Qt::CaseInsensitive);
    if (at == 0)
        return NameStart;
    if (at > 0) {
        for (; at > 0; at = name.indexOf(text, at + 1, Qt::CaseInsensitive)) {
            if (StartsAWord(name, at))
                return WordStart;
        }
        return Anywhere;
    }
    return FilePart(fileName).contains(text, Qt::CaseInsensitive) ? Anywhere : NoMatch;
}

} // namespace

TFindFilterModel::TFindFilterModel(QObject* parent)
    : QSortFilterProxyModel(parent)
{
}

void TFindFilterModel::SetFindText(const QString& text)
{
    m_text = text;
    sort(m_text.isEmpty() ? -1 : 0);
    invalidate();
}

int TFindFilterModel::RankOf(int sourceRow) const
{
    // Read from the record itself: thousands of rows are ranked at every key.
    const TQShortCut& shortCut =
        static_cast<const TShortCutListModel*>(sourceModel())->ShortCutAt(sourceRow);
    return RankIn(shortCut.SCText, shortCut.FileName, m_text);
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
