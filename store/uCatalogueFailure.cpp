#include "uCatalogueFailure.h"

#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <sqlite3.h>

namespace {

constexpr int DetailLines = 3;
constexpr int DetailLineLength = 200;

// A damaged file can make the engine report hundreds of lines: a few tell enough.
QString ShortDetail(const QString& engineText)
{
    QStringList lines = engineText.split('\n', Qt::SkipEmptyParts);
    const bool cut = lines.size() > DetailLines;
    lines = lines.mid(0, DetailLines);
    for (QString& line : lines) {
        if (line.size() > DetailLineLength)
            line = line.left(DetailLineLength) + "…";
    }
    if (cut)
        lines.append("…");
    return lines.join('\n');
}

enum class TSituation { Gone, ReadOnly, Full, Damaged, InUse, Unreadable, Other };

TSituation SituationOf(const ESqliteError& error, const TCatalogueLocation& where)
{
    // A drive pulled or unmounted shows as any failure at all: its folder is what is gone.
    if (!QFileInfo(where.DataDir).isDir())
        return TSituation::Gone;
    const int system = error.SystemError();
    switch (error.Code() & 0xff) {
    case SQLITE_READONLY:
        return TSituation::ReadOnly;
    case SQLITE_FULL:
        return TSituation::Full;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return TSituation::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TSituation::InUse;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        if (system == EROFS)
            return TSituation::ReadOnly;
        if (system == ENOSPC || system == EDQUOT)
            return TSituation::Full;
        return TSituation::Unreadable;
    default:
        return TSituation::Other;
    }
}

QString SituationText(TSituation situation, const TCatalogueLocation& where)
{
    switch (situation) {
    case TSituation::Gone:
        return QString("The drive %1 is no longer there. Put it back and start VELMO again: "
                       "the change was not saved")
            .arg(where.Drive);
    case TSituation::ReadOnly:
        return QString("The catalogue on %1 is read-only: VELMO can show and start programs "
                       "but not change them")
            .arg(where.Drive);
    case TSituation::Full:
        return QString("The drive %1 is full: the change was not saved. Free some space on it "
                       "and try again")
            .arg(where.Drive);
    case TSituation::Damaged:
        return QString("The catalogue %1 is damaged. VELMO leaves it as it is: move it away to "
                       "start a new catalogue, or repair a copy of it with an SQLite tool")
            .arg(where.FilePath);
    case TSituation::InUse:
        return QString("The catalogue %1 is in use by another program. Close that program and "
                       "try again")
            .arg(where.FilePath);
    case TSituation::Unreadable:
        return QString("The catalogue %1 could not be read or written: the drive %2 may be "
                       "failing. Copy what you need from it and check the drive")
            .arg(where.FilePath, where.Drive);
    case TSituation::Other:
        break;
    }
    return {};
}

} // namespace

QString CatalogueFailureText(const ESqliteError& error, const TCatalogueLocation& where)
{
    const QString situation = SituationText(SituationOf(error, where), where);
    if (situation.isEmpty())
        return error.Message();
    return situation + ".\n\nDetails: " + ShortDetail(error.Message());
}

QString CataloguePlaceText(TCataloguePlace place, const TCatalogueLocation& where)
{
    const QString unused = "VELMO does not open it, so that nothing outside the drive is "
                           "changed. Move it away to start a new catalogue";
    switch (place) {
    case TCataloguePlace::DataFolderIsLink:
        return QString("The folder %1 is a link to another place. %2").arg(where.DataDir, unused);
    case TCataloguePlace::CatalogueIsLink:
        return QString("The catalogue %1 is a link to another file. %2")
            .arg(where.FilePath, unused);
    case TCataloguePlace::CatalogueIsNotAFile:
        return QString("The catalogue %1 is not a file. VELMO cannot open it: move it away")
            .arg(where.FilePath);
    case TCataloguePlace::ForeignDatabase:
        return QString("The file %1 is the database of another program. VELMO leaves it as it "
                       "is: move it away to start a new catalogue")
            .arg(where.FilePath);
    case TCataloguePlace::Usable:
        break;
    }
    return {};
}
