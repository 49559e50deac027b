/*
 * Turns an engine error into a catalogue failure in the user's terms. ProblemOf first checks
 * whether the catalogue's folder is still there, then reads the engine's primary result code. For
 * I/O and open failures it also reads the system error the engine saw. CatalogueFailureOf keeps
 * the extended code and the engine's message beside the problem.
 */
#include "uCatalogueFailure.h"

#include <QFileInfo>

#include <cerrno>
#include <sqlite3.h>

namespace {

TCatalogueProblem ProblemOf(const ESqliteError& error, const TCatalogueLocation& where)
{
    // A drive pulled or unmounted shows as any failure at all: its folder is what is gone.
    if (!QFileInfo(where.DataDir).isDir())
        return TCatalogueProblem::DriveGone;
    const int system = error.SystemError();
    // The mask keeps the primary code: SQLITE_IOERR_WRITE (778) becomes SQLITE_IOERR (10), and
    // with ENOSPC that gives DriveFull.
    switch (error.Code() & 0xff) {
    case SQLITE_READONLY:
        return TCatalogueProblem::ReadOnly;
    case SQLITE_FULL:
        return TCatalogueProblem::DriveFull;
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return TCatalogueProblem::Damaged;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return TCatalogueProblem::InUse;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        if (system == EROFS)
            return TCatalogueProblem::ReadOnly;
        if (system == ENOSPC || system == EDQUOT)
            return TCatalogueProblem::DriveFull;
        return TCatalogueProblem::Unreadable;
    default:
        return TCatalogueProblem::EngineRefused;
    }
}

} // namespace

TCatalogueFailure CatalogueFailureOf(const ESqliteError& error, const TCatalogueLocation& where)
{
    TCatalogueFailure failure;
    failure.Problem = ProblemOf(error, where);
    failure.Where = where;
    failure.SqliteCode = error.Code();
    failure.Detail = error.Message();
    return failure;
}
