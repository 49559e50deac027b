#include "uRelink.h"

#include "uDriveReference.h"
#include "uEnvironment.h"
#include "uPath.h"
#include "uSearchBound.h"

#include <QFileInfo>
#include <QSet>
#include <QStringBuilder>
#include <QStringTokenizer>

#include <optional>
#include <unordered_map>
#include <vector>

namespace {

// No file has a longer path (PATH_MAX), so a longer stored path names none anywhere; its tails
// are not made at all, which also keeps a hostile catalogue's path from exhausting memory.
constexpr qsizetype LongestPath = 4096;

// A part of a path, with its hash: the parts of a path are hashed once, not once for each of
// the tails and folders they are looked for in.
struct TName {
    QStringView Text;
    size_t Hash = 0;
};

struct TNameHash {
    using is_transparent = void;
    size_t operator()(const QString& name) const { return qHash(QStringView(name)); }
    size_t operator()(const TName& name) const { return name.Hash; }
};

struct TNameEqual {
    using is_transparent = void;
    bool operator()(const QString& a, const QString& b) const { return a == b; }
    bool operator()(const TName& a, const QString& b) const { return a.Text == b; }
    bool operator()(const QString& a, const TName& b) const { return a == b.Text; }
};

// The parts of a missing path whose tails are candidates: the tail from each part on. They
// are views of the path, which must outlive them.
struct TTails {
    std::vector<TName> Parts;
    size_t First = 0; // the first part a candidate may begin with
};

TTails TailsOf(const QString& missingPath)
{
    TTails tails;
    if (missingPath.size() > LongestPath)
        return tails;
    for (QStringView part : qTokenize(missingPath, u'/', Qt::SkipEmptyParts)) {
        // A tail that holds a step out holds it also in every longer tail: start after the last.
        if (TPath::IsStepName(part))
            tails.First = tails.Parts.size() + 1;
        tails.Parts.push_back({part, qHash(part)});
    }
    return tails;
}

// The drive's folders and files as far as the search has tested them: a name is tested once
// in the folder it was looked for in, so the cost follows what the stored paths hold, not the
// number of their tails times their length.
class TTestedDrive {
public:
    TTestedDrive(const QString& drive, TSearchBound& bound)
        : m_drive(drive)
        , m_bound(bound)
    {
        m_folders.push_back({NoFolder, {}, {}});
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
    static constexpr int NoFolder = -1;

    enum class TKind { Missing, Folder, File };

    struct TEntry {
        TKind Kind = TKind::Missing;
        int Folder = -1; // of a folder, in m_folders
    };

    // A folder keeps its name, not its path: a deep folder's path would take thousands of bytes.
    struct TFolder {
        int Parent = NoFolder;
        QString Name;
        std::unordered_map<QString, TEntry, TNameHash, TNameEqual> Entries; // the names tested
    };

    // The path of a name in a folder. The last folder's path is kept, as the names of one
    // folder are often tested one after another.
    QString PathOf(int folder, QStringView name)
    {
        if (folder != m_lastFolder) {
            m_lastFolder = folder;
            m_lastFolderPath = FolderPath(folder);
        }
        return m_lastFolderPath % name;
    }

    QString FolderPath(int folder) const
    {
        std::vector<int> folders;
        qsizetype size = m_drive.size() + 1;
        for (int f = folder; f != Root; f = m_folders[f].Parent) {
            folders.push_back(f);
            size += m_folders[f].Name.size() + 1;
        }
        QString path = TPath(m_drive).WithTrailingSlash().Text();
        path.reserve(size);
        for (auto f = folders.rbegin(); f != folders.rend(); ++f) {
            path += m_folders[*f].Name;
            path += '/';
        }
        return path;
    }

    // The first candidate of the tails that is a file, as FoundFor.
    std::optional<QString> FirstFile(const TTails& tails)
    {
        const size_t last = tails.Parts.size() - 1;
        for (size_t start = tails.First; start < tails.Parts.size(); ++start) {
            int folder = Root;
            for (size_t part = start;; ++part) {
                const std::optional<TEntry> entry = Entry(folder, tails.Parts[part]);
                if (!entry)
                    return std::nullopt;
                if (part == last && entry->Kind == TKind::File)
                    return PathOf(folder, tails.Parts[part].Text);
                if (part == last || entry->Kind != TKind::Folder)
                    break;
                folder = entry->Folder;
            }
        }
        return QString();
    }

    // What the name is in the folder, tested the first time it is asked for.
    std::optional<TEntry> Entry(int folder, const TName& name)
    {
        if (!m_bound.MayStep())
            return std::nullopt;
        if (const auto known = m_folders[folder].Entries.find(name);
            known != m_folders[folder].Entries.end())
            return known->second;
        if (!m_bound.MayTestFile())
            return std::nullopt;
        const QFileInfo file(PathOf(folder, name.Text));
        TEntry entry;
        if (file.isDir()) {
            entry = {TKind::Folder, static_cast<int>(m_folders.size())};
            m_folders.push_back({folder, name.Text.toString(), {}});
        } else if (file.isFile()) {
            entry.Kind = TKind::File;
        }
        m_folders[folder].Entries.emplace(name.Text.toString(), entry);
        return entry;
    }

    QString m_drive;
    int m_lastFolder = NoFolder;
    QString m_lastFolderPath;
    TSearchBound& m_bound;
    std::vector<TFolder> m_folders; // the drive's root first
};

} // namespace

QStringList RelinkCandidates(const QString& missingPath, const QString& drive)
{
    const TTails tails = TailsOf(missingPath);
    QStringList parts;
    for (const TName& part : tails.Parts)
        parts.append(part.Text.toString());
    QStringList candidates;
    for (qsizetype start = static_cast<qsizetype>(tails.First); start < parts.size(); ++start)
        candidates.append((TPath(drive) / parts.mid(start).join('/')).Text());
    return candidates;
}

TStoredPaths ExpandedStoredPaths(const QStringList& storedFileNames, const QString& removeDrive)
{
    TStoredPaths stored{storedFileNames, {}, removeDrive};
    stored.Paths.reserve(storedFileNames.size());
    for (const QString& fileName : storedFileNames)
        stored.Paths.append(ExpandedPath(fileName));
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
        if (!TPath(path).IsAbsolute())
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
