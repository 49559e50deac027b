#include "uRelink.h"

#include "uDriveReference.h"
#include "uEnvironment.h"
#include "uSearchBound.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <optional>
#include <vector>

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

// The parts of a missing path whose tails are candidates: the tail from each part on.
struct TTails {
    QStringList Parts;
    qsizetype First = 0; // the first part a candidate may begin with
};

TTails TailsOf(const QString& missingPath)
{
    if (missingPath.size() > LongestPath)
        return {};
    TTails tails{missingPath.split('/', Qt::SkipEmptyParts)};
    // A tail that holds a step out holds it also in every longer tail: start after the last.
    for (qsizetype i = 0; i < tails.Parts.size(); ++i) {
        if (IsStepOutOrInPlace(tails.Parts[i]))
            tails.First = i + 1;
    }
    return tails;
}

// The drive's folders and files as far as the search has tested them: a name is tested once
// in the folder it was looked for in, so the cost follows what the stored paths hold, not the
// number of their tails times their length.
class TTestedDrive {
public:
    TTestedDrive(const QString& drive, TSearchBound& bound)
        : m_bound(bound)
    {
        m_folders.push_back({drive, {}});
    }

    // Where the program of a stored path is on the drive: empty when the path names a file
    // or no candidate is one; nothing when the bound ended the search.
    std::optional<QString> FoundFor(const QString& path)
    {
        if (!m_bound.MayTestFile())
            return std::nullopt;
        if (QFileInfo(path).isFile())
            return QString();
        return FirstFile(TailsOf(path));
    }

private:
    static constexpr int Root = 0;

    enum class TKind { Missing, Folder, File };

    struct TEntry {
        TKind Kind = TKind::Missing;
        int Folder = -1; // of a folder, in m_folders
    };

    struct TFolder {
        QString Path;
        QHash<QString, TEntry> Entries; // the names tested in it
    };

    // The first candidate of the tails that is a file, as FoundFor.
    std::optional<QString> FirstFile(const TTails& tails)
    {
        const qsizetype last = tails.Parts.size() - 1;
        for (qsizetype start = tails.First; start <= last; ++start) {
            int folder = Root;
            for (qsizetype part = start;; ++part) {
                const std::optional<TEntry> entry = Entry(folder, tails.Parts[part]);
                if (!entry)
                    return std::nullopt;
                if (part == last && entry->Kind == TKind::File)
                    return Joined(m_folders[folder].Path, tails.Parts[part]);
                if (part == last || entry->Kind != TKind::Folder)
                    break;
                folder = entry->Folder;
            }
        }
        return QString();
    }

    // What the name is in the folder, tested the first time it is asked for.
    std::optional<TEntry> Entry(int folder, const QString& name)
    {
        if (!m_bound.MayStep())
            return std::nullopt;
        if (const auto known = m_folders[folder].Entries.constFind(name);
            known != m_folders[folder].Entries.cend())
            return *known;
        if (!m_bound.MayTestFile())
            return std::nullopt;
        const QString path = Joined(m_folders[folder].Path, name);
        const QFileInfo file(path);
        TEntry entry;
        if (file.isDir()) {
            entry = {TKind::Folder, static_cast<int>(m_folders.size())};
            m_folders.push_back({path, {}});
        } else if (file.isFile()) {
            entry.Kind = TKind::File;
        }
        m_folders[folder].Entries.insert(name, entry);
        return entry;
    }

    TSearchBound& m_bound;
    std::vector<TFolder> m_folders;
};

} // namespace

QStringList RelinkCandidates(const QString& missingPath, const QString& drive)
{
    const TTails tails = TailsOf(missingPath);
    QStringList candidates;
    for (qsizetype i = tails.First; i < tails.Parts.size(); ++i)
        candidates.append(Joined(drive, tails.Parts.mid(i).join('/')));
    return candidates;
}

TStoredPaths ExpandedStoredPaths(const QStringList& storedFileNames)
{
    TStoredPaths stored{storedFileNames, {}, Env->GetRemoveDrive()};
    stored.Paths.reserve(storedFileNames.size());
    for (const QString& fileName : storedFileNames)
        stored.Paths.append(Env->ExpandPath(fileName));
    return stored;
}

TRelinkPlan PlanRelinks(const TStoredPaths& stored, const QString& drive, TSearchBound& bound)
{
    // A program counts as stored under its stored path and under the file that path names.
    QSet<QString> taken;
    for (qsizetype i = 0; i < stored.FileNames.size(); ++i)
        taken << stored.FileNames[i] << stored.Paths[i];
    TTestedDrive testedDrive(drive, bound);
    TRelinkPlan plan;
    for (qsizetype i = 0; i < stored.FileNames.size(); ++i) {
        const QString& path = stored.Paths[i];
        if (!path.startsWith('/'))
            continue;
        const std::optional<QString> found = testedDrive.FoundFor(path);
        if (!found) {
            plan.Incomplete = true;
            break;
        }
        if (found->isEmpty())
            continue;
        const QString reference = ReferencePathOn(*found, drive, stored.RemoveDrive);
        const TRelink relink{static_cast<int>(i), stored.FileNames[i],
                             reference.isEmpty() ? *found : reference};
        if (taken.contains(relink.NewFileName) || taken.contains(*found)) {
            plan.Skipped.append(relink);
            continue;
        }
        taken << relink.NewFileName << *found;
        plan.Proposed.append(relink);
    }
    return plan;
}
