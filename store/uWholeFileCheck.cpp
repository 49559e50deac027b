#include "uWholeFileCheck.h"

#include "uRegularFile.h"
#include "uSearchBound.h"
#include "uSqlite.h"

#include <QFile>

#include <sqlite3.h>

namespace {

// Asked by the engine every so many steps: non-zero interrupts the check.
int BoundReached(void* bound)
{
    return static_cast<TSearchBound*>(bound)->MayStep() ? 0 : 1;
}

} // namespace

bool WholeFileLooksDamaged(const QString& filePath, TSearchBound& bound)
{
    constexpr int StepsBetweenLooks = 1000;
    constexpr int AnyLength = 1000000000; // the engine's own limit
    // A pipe or a device put in the catalogue's place would stall the engine's reads.
    if (QFile file(filePath); !OpenRegularFile(file, TLinks::Refused))
        return true;
    try {
        TSqliteDatabase database = TSqliteDatabase::ReadOnly(filePath, AnyLength);
        sqlite3_progress_handler(database.Handle(), StepsBetweenLooks, BoundReached, &bound);
        return !database.QuickCheckProblem().isEmpty();
    } catch (const ESqliteError& error) {
        // Anything but the bound is for the catalogue itself to tell.
        return error.Code() != SQLITE_INTERRUPT;
    }
}
