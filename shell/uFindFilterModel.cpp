#include "uFindFilterModel.h"

#include "uPath.h"
#include "uShortCutListModel.h"

namespace {

using TMatch = TFindFilterModel::TMatch;

bool StartsAWord(const QString& name, qsizetype at)
{
    return at == 0 || !name.at(at - 1).isLetterOrNumber();
}

// Both strings folded to one letter case: a plain search then ignores the case, as fast as
// the search can go.
TMatch MatchInName(const QString& name, const QString& text)
{
    qsizetype at = name.indexOf(text);
    if (at < 0)
        return TMatch::NoMatch;
    if (at == 0)
        return name.size() == text.size() ? TMatch::ExactName : TMatch::NameStart;
    for (; at > 0; at = name.indexOf(text, at + 1)) {
        if (StartsAWord(name, at))
            return TMatch::NameWordStart;
    }
    return TMatch::InsideName;
}

TMatch MatchInPinyin(const TPinyin& pinyin, const QString& text)
{
    if (pinyin.IsEmpty())
        return TMatch::NoMatch;
    for (const qsizetype start : pinyin.SyllableStarts) {
        if (QStringView(pinyin.Whole).sliced(start).startsWith(text))
            return TMatch::PinyinWhole;
    }
    return pinyin.Initials.contains(text) ? TMatch::PinyinInitials : TMatch::NoMatch;
}

TMatch MatchOf(const TFindFilterModel::TKeys& keys, const QString& text)
{
    if (const TMatch inName = MatchInName(keys.Name, text); inName != TMatch::NoMatch)
        return inName;
    if (const TMatch inPinyin = MatchInPinyin(keys.Pinyin, text); inPinyin != TMatch::NoMatch)
        return inPinyin;
    if (keys.FileBaseName.contains(text))
        return TMatch::FileName;
    return keys.FolderName.contains(text) ? TMatch::FolderName : TMatch::NoMatch;
}

// The last folder of the stored path; none when that is an environment reference such as
// %removedrive%, which every program at the drive's root would share.
QString FolderNameOf(const QString& storedPath)
{
    const QString folder = TPath(storedPath).Folder().FileName();
    return folder.startsWith('%') && folder.endsWith('%') ? QString() : folder;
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
    m_keys.clear();
    // Let go before the rows change: the filtering that follows a reset must make them anew.
    m_sourceReset =
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { m_keys.clear(); });
}

void TFindFilterModel::SetFindText(const QString& text)
{
    m_text = text;
    m_foldedText = text.toCaseFolded();
    sort(m_text.isEmpty() ? -1 : 0);
    invalidate();
}

void TFindFilterModel::SetStartScores(QHash<QString, double> scores)
{
    m_scores = std::move(scores);
    m_keys.clear();
}

const TFindFilterModel::TKeys& TFindFilterModel::KeysOf(int sourceRow) const
{
    const auto* source = static_cast<const TShortCutListModel*>(sourceModel());
    if (m_keys.size() != source->rowCount()) {
        // Made once for every key typed over the same rows.
        m_keys.clear();
        m_keys.reserve(source->rowCount());
        for (int row = 0; row < source->rowCount(); ++row) {
            const TQShortCut& shortCut = source->ShortCutAt(row);
            m_keys.append({shortCut.SCText.toCaseFolded(), m_pinyin.Of(shortCut.SCText),
                           TPath(shortCut.FileName).Title().toCaseFolded(),
                           FolderNameOf(shortCut.FileName).toCaseFolded(),
                           m_scores.value(shortCut.FileName)});
        }
    }
    return m_keys.at(sourceRow);
}

TFindFilterModel::TMatch TFindFilterModel::MatchOf(int sourceRow) const
{
    return ::MatchOf(KeysOf(sourceRow), m_foldedText);
}

bool TFindFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const
{
    if (m_text.isEmpty() || sourceParent.isValid())
        return true;
    if (m_matches.size() != sourceModel()->rowCount())
        m_matches.resize(sourceModel()->rowCount());
    m_matches[sourceRow] = MatchOf(sourceRow);
    return m_matches[sourceRow] != NoMatch;
}

bool TFindFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const
{
    const int leftMatch = m_matches.value(left.row(), NoMatch);
    const int rightMatch = m_matches.value(right.row(), NoMatch);
    if (leftMatch != rightMatch)
        return leftMatch < rightMatch;
    const double leftScore = KeysOf(left.row()).Score;
    const double rightScore = KeysOf(right.row()).Score;
    return leftScore != rightScore ? leftScore > rightScore : left.row() < right.row();
}
