#include "uWholeFileCheck.h"

#include "uSqlite.h"

#include <sqlite3.h>

namespace {

// Asked by the engine every so many steps: non-zero interrupts the check.
int Stopped(void* stop)
{
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

} // namespace

bool WholeFileLooksDamaged(const QString& filePath, const std::atomic<bool>& stop)
{
    constexpr int StepsBetweenLooks = 1000;
    constexpr int AnyLength = 1000000000; // the engine's own limit
    try {
        TSqliteDatabase database = TSqliteDatabase::ReadOnly(filePath, AnyLength);
        sqlite3_progress_handler(database.Handle(), StepsBetweenLooks, Stopped,
                                 const_cast<std::atomic<bool>*>(&stop));
        return !database.QuickCheckProblem().isEmpty();
    } catch (const ESqliteError& error) {
        // Anything but the stop is for the catalogue itself to tell.
        return error.Code() != SQLITE_INTERRUPT;
    }
}
