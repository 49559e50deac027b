/*
 * Filters and ranks the rows of a TShortCutListModel source by the typed text. Setting a source
 * connects to its row and reset signals and loads every row. Each new text goes through Found,
 * which builds the per-row keys when the source changed, scores every candidate with MatchOf and
 * concatenates one bucket per match kind. Show then installs the new row order through a layout
 * change so views keep their current and selected items. m_shown and m_rowOfSourceRow are kept as
 * inverse maps, and m_candidates stores positions in m_keys, so it must be rebuilt whenever m_keys
 * is reordered.
 */
#include "uFindFilterModel.h"

#include "uPath.h"
#include "uShortCutListModel.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace {

using TMatch = TFindFilterModel::TMatch;
using TFolded = TFindFilterModel::TFolded;

bool StartsAWord(const QString& name, qsizetype at)
{
    return at == 0 || !name.at(at - 1).isLetterOrNumber();
}

quint64 LettersOf(QStringView text)
{
    quint64 letters = 0;
    for (const QChar character : text)
        letters |= quint64(1) << (character.unicode() % 64);
    return letters;
}

// Both folded to one letter case: a plain search then ignores the case, as fast as the search
// can go.
TMatch MatchInName(const TFolded& name, const TFolded& typed)
{
    if (!typed.MayBeIn(name.Letters))
        return TMatch::NoMatch;
    const QString& text = typed.Text;
    qsizetype at = name.Text.indexOf(text);
    if (at < 0)
        return TMatch::NoMatch;
    if (at == 0)
        return name.Text.size() == text.size() ? TMatch::ExactName : TMatch::NameStart;
    // The loop starts at the first hit, which is past 0, and walks later hits. For "xfoo foo" and
    // "foo", the hit at 1 follows a letter, and the one at 5 follows a space and gives
    // NameWordStart.
    for (; at > 0; at = name.Text.indexOf(text, at + 1)) {
        if (StartsAWord(name.Text, at))
            return TMatch::NameWordStart;
    }
    return TMatch::InsideName;
}

TMatch MatchInPinyin(const TFindFilterModel::TKeys& keys, const TFolded& typed)
{
    const TPinyin& pinyin = keys.Pinyin;
    if (pinyin.IsEmpty() || !typed.MayBeIn(keys.PinyinLetters))
        return TMatch::NoMatch;
    const QString& text = typed.Text;
    // One search for a name it is not in, as for most names.
    for (qsizetype at = pinyin.Whole.indexOf(text); at >= 0;
         at = pinyin.Whole.indexOf(text, at + 1)) {
        // Only a hit at a syllable start counts, so a typed text cannot match across the middle of
        // one syllable and into the next.
        if (pinyin.SyllableStarts.contains(at))
            return TMatch::PinyinWhole;
    }
    return pinyin.Initials.contains(text) ? TMatch::PinyinInitials : TMatch::NoMatch;
}

bool Holds(const TFolded& key, const TFolded& typed)
{
    return typed.MayBeIn(key.Letters) && key.Text.contains(typed.Text);
}

TMatch MatchOf(const TFindFilterModel::TKeys& keys, const TFolded& typed)
{
    // The order of the tests sets the priority. The first kind that matches is the row's only
    // match, even if a lower kind would also hold.
    if (const TMatch inName = MatchInName(keys.Name, typed); inName != TMatch::NoMatch)
        return inName;
    if (const TMatch inPinyin = MatchInPinyin(keys, typed); inPinyin != TMatch::NoMatch)
        return inPinyin;
    if (Holds(keys.FileBaseName, typed))
        return TMatch::FileName;
    return Holds(keys.FolderName, typed) ? TMatch::FolderName : TMatch::NoMatch;
}

// The last folder of the stored path; none when that is an environment reference such as
// %removedrive%, which every program at the drive's root would share.
QString FolderNameOf(const QString& storedPath)
{
    const QString folder = TPath(storedPath).Folder().FileName();
    return folder.startsWith('%') && folder.endsWith('%') ? QString() : folder;
}

// 0, 1, … count - 1.
QList<int> UpTo(qsizetype count)
{
    QList<int> numbers(count);
    std::iota(numbers.begin(), numbers.end(), 0);
    return numbers;
}

} // namespace

TFindFilterModel::TFolded::TFolded(QString folded)
    : Text(std::move(folded))
    , Letters(LettersOf(Text))
{
}

TFindFilterModel::TFindFilterModel(QObject* parent)
    : QAbstractProxyModel(parent)
{
}

void TFindFilterModel::setSourceModel(QAbstractItemModel* source)
{
    beginResetModel();
    // The old source's connections are dropped first, so its signals no longer reach this model
    // once another source is set.
    disconnect(m_sourceAboutToBeReset);
    disconnect(m_sourceReset);
    disconnect(m_sourceRowsAdded);
    QAbstractProxyModel::setSourceModel(source);
    m_sourceRowsAdded =
        connect(source, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex&, int first, int last) { AddSourceRows(first, last); });
    m_sourceAboutToBeReset = connect(source, &QAbstractItemModel::modelAboutToBeReset, this,
                                     [this] { beginResetModel(); });
    // Reset notices from the source bracket this model's own reset, with Load run in between so
    // the rows are rebuilt against the reset source.
    m_sourceReset = connect(source, &QAbstractItemModel::modelReset, this, [this] {
        Load();
        endResetModel();
    });
    // With a text set, Load reaches Found, which builds keys for the new source because
    // m_keysSource still names the old one.
    Load();
    endResetModel();
}

void TFindFilterModel::SetFindText(const QString& text)
{
    m_text = text;
    // A layout change rather than a reset, so held indexes follow their rows.
    Show(Shown());
}

void TFindFilterModel::SetStartScores(QHash<QString, double> scores)
{
    m_scores = std::move(scores);
    // Only a flag: the keys are reordered at the next Found, not here.
    m_scoresChanged = true;
}

QModelIndex TFindFilterModel::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column) : QModelIndex();
}

QModelIndex TFindFilterModel::parent(const QModelIndex&) const
{
    return {};
}

int TFindFilterModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_shown.size());
}

int TFindFilterModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

bool TFindFilterModel::hasChildren(const QModelIndex& parent) const
{
    return rowCount(parent) > 0;
}

QModelIndex TFindFilterModel::mapToSource(const QModelIndex& proxyIndex) const
{
    if (!proxyIndex.isValid())
        return {};
    return sourceModel()->index(m_shown.at(proxyIndex.row()), proxyIndex.column());
}

QModelIndex TFindFilterModel::mapFromSource(const QModelIndex& sourceIndex) const
{
    // value() gives -1 for a source row past the end of the map, and mapping then yields an
    // invalid index.
    const int row = sourceIndex.isValid() ? m_rowOfSourceRow.value(sourceIndex.row(), -1) : -1;
    return row < 0 ? QModelIndex() : index(row, sourceIndex.column());
}

void TFindFilterModel::AddSourceRows(int first, int last)
{
    // The kept keys no longer cover every source row, so they are rebuilt at the next search.
    if (m_keysSource == sourceModel())
        ForgetKeys();
    if (!m_text.isEmpty()) {
        // With a text, the new rows are matched and ranked with the rest instead of appended.
        Show(Shown());
        return;
    }
    const int row = rowCount();
    // Appended after the shown rows. With 10 shown and source rows 10 to 14 added, proxy rows 10
    // to 14 are inserted.
    beginInsertRows({}, row, row + last - first);
    m_rowOfSourceRow.resize(sourceModel()->rowCount(), -1);
    for (int sourceRow = first; sourceRow <= last; ++sourceRow) {
        m_rowOfSourceRow[sourceRow] = static_cast<int>(m_shown.size());
        m_shown.append(sourceRow);
    }
    endInsertRows();
}

void TFindFilterModel::Load()
{
    Arrange(Shown());
}

QList<int> TFindFilterModel::Shown()
{
    return m_text.isEmpty() ? UpTo(sourceModel()->rowCount()) : Found();
}

QList<int> TFindFilterModel::Found()
{
    if (m_keysSource != sourceModel())
        MakeKeys();
    else if (m_scoresChanged)
        PutMostUsedFirst();
    const TFolded typed(m_text.toCaseFolded());
    // Reuses the last matches only when the new text extends the old one. After "ab", typing "abc"
    // looks at those rows only, while "b" restarts from every key.
    if (!typed.Text.startsWith(m_narrowed))
        m_candidates = UpTo(m_keys.size());
    // One bucket per match kind, indexed by the enum. NoMatch is the count.
    std::array<QList<int>, NoMatch> byMatch; // source rows
    QList<int> matched;
    for (const int at : std::as_const(m_candidates)) {
        const TKeys& keys = m_keys.at(at);
        const TMatch match = MatchOf(keys, typed);
        if (match == NoMatch)
            continue;
        // Buckets fill in m_keys order, so most-used then source order holds within each kind.
        byMatch[match].append(keys.SourceRow);
        matched.append(at);
    }
    m_narrowed = typed.Text;
    m_candidates = std::move(matched);
    QList<int> found;
    found.reserve(m_candidates.size());
    for (const QList<int>& rows : byMatch)
        found.append(rows);
    return found;
}

void TFindFilterModel::MakeKeys()
{
    // Assumes the source is a TShortCutListModel, as the header requires.
    const auto* source = static_cast<const TShortCutListModel*>(sourceModel());
    disconnect(m_keysSourceReset);
    m_keysSource = source;
    m_keysSourceReset =
        connect(source, &QAbstractItemModel::modelAboutToBeReset, this, [this] { ForgetKeys(); });
    m_keys.clear();
    m_keys.reserve(source->rowCount());
    for (int row = 0; row < source->rowCount(); ++row) {
        const TQShortCut& shortCut = source->ShortCutAt(row);
        TPinyin pinyin = m_pinyin.Of(shortCut.SCText);
        const quint64 pinyinLetters = LettersOf(pinyin.Whole);
        m_keys.append({TFolded(shortCut.SCText.toCaseFolded()), std::move(pinyin), pinyinLetters,
                       TFolded(TPath(shortCut.FileName).Title().toCaseFolded()),
                       TFolded(FolderNameOf(shortCut.FileName).toCaseFolded()), row});
    }
    PutMostUsedFirst();
}

// The few started rows are sorted; the others keep the source order, so a new order costs
// one pass over the keys.
void TFindFilterModel::PutMostUsedFirst()
{
    const auto* source = static_cast<const TShortCutListModel*>(sourceModel());
    QList<double> scores(source->rowCount()); // of each source row
    QList<int> started;
    for (int row = 0; row < source->rowCount(); ++row) {
        // A path with no score reads as 0 and keeps its source place.
        scores[row] = m_scores.value(source->ShortCutAt(row).FileName);
        if (scores[row] > 0)
            started.append(row);
    }
    // A stable sort, so equal scores keep the source order.
    std::stable_sort(started.begin(), started.end(),
                     [&scores](int left, int right) { return scores[left] > scores[right]; });
    // The keys may already be in a previous score order, so each source row's position is looked
    // up rather than assumed.
    QList<int> atOfRow(m_keys.size()); // where each source row's keys are now
    for (int at = 0; at < m_keys.size(); ++at)
        atOfRow[m_keys.at(at).SourceRow] = at;
    QList<TKeys> ordered;
    ordered.reserve(m_keys.size());
    for (const int row : std::as_const(started))
        ordered.append(std::move(m_keys[atOfRow[row]]));
    for (int row = 0; row < scores.size(); ++row) {
        if (!(scores[row] > 0))
            ordered.append(std::move(m_keys[atOfRow[row]]));
    }
    m_keys = std::move(ordered);
    m_scoresChanged = false;
    // The candidates are positions in m_keys, which just moved. They restart as all keys, and the
    // empty m_narrowed is a prefix of any text.
    m_narrowed.clear();
    m_candidates = UpTo(m_keys.size());
}

void TFindFilterModel::ForgetKeys()
{
    m_keys.clear();
    m_keysSource = nullptr;
}

void TFindFilterModel::Arrange(QList<int> sourceRows)
{
    m_shown = std::move(sourceRows);
    // fill also resizes to the source's row count, and marks every row unshown before the shown
    // ones are written.
    m_rowOfSourceRow.fill(-1, sourceModel()->rowCount());
    for (int row = 0; row < m_shown.size(); ++row)
        m_rowOfSourceRow[m_shown.at(row)] = row;
}

// The rows in their new order; the items a view holds on to (the current one, the selected
// ones) follow their rows, and leave with those no longer shown.
void TFindFilterModel::Show(QList<int> sourceRows)
{
    emit layoutAboutToBeChanged();
    const QModelIndexList heldBefore = persistentIndexList();
    QModelIndexList held;
    held.reserve(heldBefore.size());
    // Mapped through the old m_shown, so this must run before Arrange replaces it.
    for (const QModelIndex& item : heldBefore)
        held.append(mapToSource(item));
    Arrange(std::move(sourceRows));
    // A source row no longer shown maps to an invalid index, which drops that held item.
    for (QModelIndex& item : held)
        item = mapFromSource(item);
    changePersistentIndexList(heldBefore, held);
    emit layoutChanged();
}
