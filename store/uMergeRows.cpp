/*
 * Collects what another catalogue adds before any of it is written. Read walks the other file's
 * categories, then its shortcuts. It skips keys already stored here or already collected, and
 * charges each new row's bytes against a budget fixed at construction. Add then inserts the
 * collected rows, categories first, and Summary adds the collected counts to the counts Read kept.
 * Read must finish before Add, and Add runs inside the caller's transaction.
 */
#include "uMergeRows.h"

#include "uBackupFolder.h"
#include "uCatalogueRows.h"
#include "uDataModule.h"

#include <algorithm>

namespace {

// A picture the catalogue can show is kept as stored; any other bytes would show nothing.
QByteArray ShownPicture(const QByteArray& stored)
{
    return Tdm::DecodedPicture(stored).isNull() ? QByteArray() : stored;
}

} // namespace

// The budget is the smaller of two amounts: the largest file that may be merged, or the room left
// before the catalogue reaches the backup limit. A catalogue already past that limit starts below
// zero, so its first new row is refused.
TMergeRows::TMergeRows(TSqliteDatabase& database, const QString& otherPath)
    : m_database(database)
    , m_otherPath(otherPath)
    , m_bytesLeft(std::min(TOtherCatalogue::LargestFileBytes,
                           LargestBackupBytes - DatabaseBytes(database.Handle())))
{
}

void TMergeRows::Read(TOtherCatalogue& other)
{
    m_summary.CategoriesUnreadable = other.ReadCategories([&](const TQShortCutGroup& group) {
        if (!IsNew(m_categoryNames, SelectShortCutGroupExists, group.GroupName)) {
            ++m_summary.CategoriesPresent;
            return;
        }
        Take(Tdm::StoredBytes(group));
        m_categories.append(group);
    });
    m_summary.ShortCutsUnreadable = other.ReadShortCuts([&](const TQShortCut& read) {
        if (!IsNew(m_fileNames, SelectShortCutExists, read.FileName)) {
            ++m_summary.ShortCutsPresent;
            return;
        }
        TQShortCut shortCut = read;
        // A picture DecodedPicture cannot show is emptied before its size is charged, so it costs
        // no room.
        shortCut.StoredPicture = ShownPicture(read.StoredPicture);
        Take(Tdm::StoredBytes(shortCut));
        m_shortCuts.append(shortCut);
    });
}

void TMergeRows::Add() const
{
    for (const TQShortCutGroup& group : m_categories)
        ChangeOneRow(m_database, InsertShortCutGroup, group.GroupName, qint64{group.ImageIndex});
    for (const TQShortCut& shortCut : m_shortCuts)
        ChangeOneRow(m_database, InsertShortCut, shortCut.GroupName, shortCut.SCText,
                     shortCut.FileName, shortCut.Parameters, shortCut.StoredPicture);
}

TMergeSummary TMergeRows::Summary() const
{
    TMergeSummary summary = m_summary;
    summary.CategoriesAdded = static_cast<int>(m_categories.size());
    summary.ShortCutsAdded = static_cast<int>(m_shortCuts.size());
    return summary;
}

bool TMergeRows::IsNew(QSet<QString>& keys, const char* sql, const QString& key)
{
    // The set is looked at first, so a key repeated within the other catalogue costs no query and
    // counts as present the second time.
    if (keys.contains(key) || HasRow(m_database, sql, key))
        return false;
    keys.insert(key);
    return true;
}

void TMergeRows::Take(qint64 bytes)
{
    // The budget is charged row by row during reading, so the merge stops at the first row that
    // does not fit, before anything is written.
    m_bytesLeft -= bytes;
    if (m_bytesLeft < 0)
        throw EOtherCatalogueRefused({TOtherCatalogueProblem::TooMuchToAdd, m_otherPath, {}});
}
