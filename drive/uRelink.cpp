#include "uRelink.h"

#include "uDriveReference.h"
#include "uEnvironment.h"

#include <QFileInfo>
#include <QSet>

namespace {

// No file has a longer path (PATH_MAX), so a longer stored path names none anywhere; its tails
// are not made at all, which also keeps a hostile catalogue's path from exhausting memory.
constexpr qsizetype LongestPath = 4096;

bool IsStepOutOrInPlace(const QString& part)
{
    return part == "." || part == "..";
}

QString Joined(const QString& drive, const QString& tail)
{
    return drive.endsWith('/') ? drive + tail : drive + '/' + tail;
}

bool IsMissing(const QString& path)
{
    return !QFileInfo(path).isFile();
}

} // namespace

QStringList RelinkCandidates(const QString& missingPath, const QString& drive)
{
    QStringList candidates;
    if (missingPath.size() > LongestPath)
        return candidates;
    const QStringList parts = missingPath.split('/', Qt::SkipEmptyParts);
    // A tail that holds a step out holds it also in every longer tail: start after the last.
    qsizetype first = 0;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (IsStepOutOrInPlace(parts[i]))
            first = i + 1;
    }
    for (qsizetype i = first; i < parts.size(); ++i)
        candidates.append(Joined(drive, parts.mid(i).join('/')));
    return candidates;
}

QString FoundOnDrive(const QString& missingPath, const QString& drive)
{
    for (const QString& candidate : RelinkCandidates(missingPath, drive)) {
        if (!IsMissing(candidate))
            return candidate;
    }
    return {};
}

TRelinkPlan PlanRelinks(const QStringList& storedFileNames, const QString& drive)
{
    // A program counts as stored under its stored path and under the file that path names.
    QSet<QString> taken;
    for (const QString& fileName : storedFileNames)
        taken << fileName << Env->ExpandPath(fileName);
    TRelinkPlan plan;
    for (qsizetype i = 0; i < storedFileNames.size(); ++i) {
        const QString& fileName = storedFileNames[i];
        const QString path = Env->ExpandPath(fileName);
        if (!path.startsWith('/') || !IsMissing(path))
            continue;
        const QString found = FoundOnDrive(path, drive);
        if (found.isEmpty())
            continue;
        const QString reference = ReferencePathOn(found, drive);
        const TRelink relink{static_cast<int>(i), fileName,
                             reference.isEmpty() ? found : reference};
        if (taken.contains(relink.NewFileName) || taken.contains(found)) {
            plan.Skipped.append(relink);
            continue;
        }
        taken << relink.NewFileName << found;
        plan.Proposed.append(relink);
    }
    return plan;
}
