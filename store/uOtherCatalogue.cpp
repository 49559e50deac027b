/*
 * Opens another catalogue file read-only and reads its categories and shortcuts, checking each
 * value before it becomes a record. Open refuses a file that is not a regular file, that is too
 * large, that has a journal beside it, that fails a quick check, or that lacks the tables and
 * columns read. Each reader first lists row numbers up to a bound, then reads each row on its own.
 * A row whose values do not fit is counted as unreadable and left out, while other engine failures
 * refuse the whole file.
 */
#include "uOtherCatalogue.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

// The columns a catalogue's rows are read from; other columns a table may hold are left alone.
const char* const CategoryTable = "t_scg";
const QStringList CategoryColumns{"groupindex", "groupname", "imageindex"};
const char* const ShortCutTable = "t_sc";
const QStringList ShortCutColumns{"ShortCutGroupName", "SCTEXT", "FileName", "Parameters", "FICON"};

// Tables only: a view would run the file's own statements. (A virtual table finds no module.)
const char* const SelectTable = "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1";
const char* const SelectColumns = "SELECT name FROM pragma_table_info(?1)";

// The rows by their row numbers alone, which reads none of their values.
const char* const SelectCategoryRows = "SELECT rowid FROM t_scg LIMIT ?1";
const char* const SelectShortCutRows = "SELECT rowid FROM t_sc LIMIT ?1";
// Each column's typeof comes first, so a value's stored type can be checked before the value is
// read as text or number.
const char* const SelectCategory =
    "SELECT typeof(groupindex), typeof(groupname), typeof(imageindex),"
    " groupindex, groupname, imageindex FROM t_scg WHERE rowid = ?1";
const char* const SelectShortCut =
    "SELECT typeof(ShortCutGroupName), typeof(SCTEXT), typeof(FileName), typeof(Parameters),"
    " typeof(FICON), ShortCutGroupName, SCTEXT, FileName, Parameters, FICON FROM t_sc"
    " WHERE rowid = ?1";

enum class TEntry { Missing, File, Other };

// lstat looks at the entry itself, not at where a link leads, so a symbolic link counts as Other;
// any failure of lstat counts as Missing.
TEntry EntryAt(const QString& path)
{
    struct stat info {};
    if (lstat(QFile::encodeName(path).constData(), &info) != 0)
        return TEntry::Missing;
    return S_ISREG(info.st_mode) ? TEntry::File : TEntry::Other;
}

// A text of the catalogue, within the length a catalogue's texts have: stored as text that
// reads back the same (a key must name its row exactly), or where nullAllowed NULL, read as
// empty.
std::optional<QString> BoundedText(const TSqliteStatement& row, int typeColumn, int valueColumn,
                                   bool nullAllowed)
{
    const QString type = row.Text(typeColumn);
    if (type == "null" && nullAllowed)
        return QString();
    if (type != "text")
        return std::nullopt;
    // The text is read as bytes: if they are not valid UTF-8, decoding replaces the bad sequences,
    // and encoding the result again gives different bytes, so the row is rejected.
    const QByteArray bytes = row.Blob(valueColumn);
    const QString text = QString::fromUtf8(bytes);
    // size() counts UTF-16 units, so LongestText bounds those, not characters or bytes.
    if (text.size() > TOtherCatalogue::LongestText || text.toUtf8() != bytes)
        return std::nullopt;
    return text;
}

bool IsNumberOrNull(const TSqliteStatement& row, int typeColumn)
{
    const QString type = row.Text(typeColumn);
    return type == "integer" || type == "null";
}

std::optional<TQShortCutGroup> CategoryOf(const TSqliteStatement& row, qint64& position)
{
    const std::optional<QString> name = BoundedText(row, 1, 4, false);
    if (!name || !IsNumberOrNull(row, 0) || !IsNumberOrNull(row, 2))
        return std::nullopt;
    // An index that changes when narrowed to int lies outside int's range; for example 3000000000
    // fails and 7 passes.
    const qint64 picture = row.Integer(5);
    if (picture != static_cast<int>(picture))
        return std::nullopt;
    position = row.Integer(3);
    return TQShortCutGroup(*name, static_cast<int>(picture));
}

std::optional<TQShortCut> ShortCutOf(const TSqliteStatement& row)
{
    // Only FileName, the shortcut's key, must be text and not empty; the other texts may be NULL
    // and then read as empty.
    const std::optional<QString> group = BoundedText(row, 0, 5, true);
    const std::optional<QString> caption = BoundedText(row, 1, 6, true);
    const std::optional<QString> fileName = BoundedText(row, 2, 7, false);
    const std::optional<QString> parameters = BoundedText(row, 3, 8, true);
    // The picture may be NULL or a blob of any content; whether it can be shown is not judged
    // here.
    const QString pictureType = row.Text(4);
    if (!group || !caption || !fileName || fileName->isEmpty() || !parameters ||
        (pictureType != "blob" && pictureType != "null"))
        return std::nullopt;
    TQShortCut shortCut;
    shortCut.GroupName = *group;
    shortCut.SCText = *caption;
    shortCut.FileName = *fileName;
    shortCut.Parameters = *parameters;
    shortCut.StoredPicture = row.Blob(9);
    return shortCut;
}

bool IsTooBig(const ESqliteError& error)
{
    // The low eight bits of an extended SQLite result code are its primary code.
    return (error.Code() & 0xff) == SQLITE_TOOBIG;
}

} // namespace

TOtherCatalogue::TOtherCatalogue(QString filePath)
    : m_filePath(std::move(filePath))
{
}

TOtherCatalogueRefusal TOtherCatalogue::Refusal(TOtherCatalogueProblem problem,
                                                const QString& detail) const
{
    return {problem, m_filePath, detail};
}

TOtherCatalogueRefusal TOtherCatalogue::RefusalOf(const ESqliteError& error) const
{
    switch (error.Code() & 0xff) {
    case SQLITE_NOTADB:
        return Refusal(TOtherCatalogueProblem::NotSqlite, error.Message());
    case SQLITE_CORRUPT:
        return Refusal(TOtherCatalogueProblem::Damaged, error.Message());
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        return Refusal(TOtherCatalogueProblem::Unreadable, error.Message());
    default: // a schema the catalogue's statements cannot read
        return Refusal(TOtherCatalogueProblem::NotACatalogue);
    }
}

TResult<TOtherCatalogue, TOtherCatalogueRefusal> TOtherCatalogue::Open(const QString& filePath)
{
    TOtherCatalogue other(filePath);
    // A pipe or a device would stall the engine's reads; a link would lead to a file the user
    // did not choose.
    if (EntryAt(filePath) != TEntry::File)
        return Failed(other.Refusal(TOtherCatalogueProblem::NotAFile));
    // The engine would read the whole of a file of any size, while the window waits.
    if (QFileInfo(filePath).size() > LargestFileBytes)
        return Failed(other.Refusal(TOtherCatalogueProblem::FileTooLarge));
    // The file alone is no whole catalogue while its journal holds part of it.
    for (const char* journal : {"-journal", "-wal"}) {
        // A journal or write-ahead log entry of any kind, even a directory, refuses the file; only
        // its absence passes.
        if (EntryAt(filePath + journal) != TEntry::Missing)
            return Failed(other.Refusal(TOtherCatalogueProblem::Unfinished, filePath + journal));
    }
    try {
        // Check runs in the same try block, so its engine failures are sorted by RefusalOf like
        // the failures of opening.
        other.m_database = TSqliteDatabase::ReadOnly(filePath, MostPictureBytes);
        other.Check();
    } catch (const ESqliteError& error) {
        return Failed(other.RefusalOf(error));
    } catch (const EOtherCatalogueRefused& refused) {
        return Failed(refused.Reason());
    }
    return other;
}

void TOtherCatalogue::Check()
{
    // The quick check runs before any table is read, so damage is reported as damage rather than
    // as a failed read.
    if (const QString problem = m_database.QuickCheckProblem(); !problem.isEmpty())
        throw EOtherCatalogueRefused(Refusal(TOtherCatalogueProblem::Damaged, problem));
    for (const auto& [table, columns] :
         {std::pair{CategoryTable, CategoryColumns}, std::pair{ShortCutTable, ShortCutColumns}}) {
        if (!TSqliteStatement(m_database.Handle(), SelectTable).Bind(1, QString(table)).Step())
            throw EOtherCatalogueRefused(Refusal(TOtherCatalogueProblem::NotACatalogue, table));
        TSqliteStatement present(m_database.Handle(), SelectColumns);
        present.Bind(1, QString(table));
        // Each column the table lists removes its match from the wanted list, compared without
        // letter case as the engine treats column names; whatever remains is missing, and the
        // first one is named.
        QStringList missing = columns;
        while (present.Step())
            missing.removeIf(
                [&](const QString& c) { return !c.compare(present.Text(0), Qt::CaseInsensitive); });
        if (!missing.isEmpty())
            throw EOtherCatalogueRefused(Refusal(TOtherCatalogueProblem::NotACatalogue,
                                                 QString(table) + '.' + missing.first()));
    }
}

QList<qint64> TOtherCatalogue::RowsOf(const char* sql, int most)
{
    QList<qint64> rows;
    try {
        TSqliteStatement query(m_database.Handle(), sql);
        // The query asks for one row more than allowed, so that extra row proves the table too
        // large without listing all of it; for example, most 3 binds 4, and a fourth row refuses
        // the file. The value is widened first, so most at INT_MAX cannot overflow.
        query.Bind(1, qint64{most} + 1);
        while (query.Step())
            rows.append(query.Integer(0));
    } catch (const ESqliteError& error) {
        // A failure while listing rows refuses the whole file, unlike a value too big within one
        // row.
        throw EOtherCatalogueRefused(RefusalOf(error));
    }
    if (rows.size() > most)
        throw EOtherCatalogueRefused(Refusal(TOtherCatalogueProblem::TooLarge));
    return rows;
}

bool TOtherCatalogue::ReadRow(const char* sql, qint64 rowNumber,
                              const std::function<bool(const TSqliteStatement&)>& parse)
{
    try {
        TSqliteStatement row(m_database.Handle(), sql);
        row.Bind(1, rowNumber);
        // A row number that yields no row, or a row that parse rejects, gives false, and the
        // callers count it as unreadable.
        return row.Step() && parse(row);
    } catch (const ESqliteError& error) {
        // A value beyond every bound: the engine refuses to read it, and the row is left out.
        if (IsTooBig(error))
            return false;
        throw EOtherCatalogueRefused(RefusalOf(error));
    }
}

int TOtherCatalogue::ReadCategories(const std::function<void(const TQShortCutGroup&)>& each)
{
    int unreadable = 0;
    QList<std::pair<qint64, TQShortCutGroup>> categories;
    // Every category is collected before any reaches each, so each sees them only in sorted order.
    for (const qint64 rowNumber : RowsOf(SelectCategoryRows, MostCategories)) {
        qint64 position = 0;
        std::optional<TQShortCutGroup> category;
        if (ReadRow(SelectCategory, rowNumber, [&](const TSqliteStatement& row) {
                category = CategoryOf(row, position);
                return category.has_value();
            }))
            categories.append({position, *category});
        else
            ++unreadable;
    }
    // In the catalogue's order: by position, then by name.
    std::stable_sort(categories.begin(), categories.end(), [](const auto& a, const auto& b) {
        // Equal positions are ordered by name in QString's order; for example (2,c), (1,b), (1,a)
        // come out as a, b, c. The sort is stable, so a repeated position and name keep their row
        // order.
        return a.first != b.first ? a.first < b.first : a.second.GroupName < b.second.GroupName;
    });
    for (const auto& [position, category] : std::as_const(categories))
        each(category);
    return unreadable;
}

int TOtherCatalogue::ReadShortCuts(const std::function<void(const TQShortCut&)>& each)
{
    int unreadable = 0;
    // Shortcuts reach each one at a time as they are read, in the order RowsOf listed them, so a
    // callback that throws stops the reading at that row.
    for (const qint64 rowNumber : RowsOf(SelectShortCutRows, MostShortCuts)) {
        std::optional<TQShortCut> shortCut;
        if (ReadRow(SelectShortCut, rowNumber, [&](const TSqliteStatement& row) {
                shortCut = ShortCutOf(row);
                return shortCut.has_value();
            }))
            each(*shortCut);
        else
            ++unreadable;
    }
    return unreadable;
}
