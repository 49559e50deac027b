/*
 * Decides where catalogue backups go, writes them and lists them. There is always a backups folder
 * beside the catalogue on the stick, and there is also one on this computer when the catalogue has
 * an identity, named by the stick and that identity. Before a computer backup is written, older
 * computer backups are removed, oldest first, until the new one fits a share of the drive; the
 * newest backup in each stick's folder is never removed. The listings share one deadline across
 * all folders read. NewestSoundBackup takes this stick's listing, newest first, and returns the
 * first entry that passes the integrity check.
 */
#include "uBackupPlaces.h"

#include "uCatalogueIdentity.h"
#include "uDataModule.h"
#include "uPath.h"
#include "uPlatform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <sys/statvfs.h>

namespace {

constexpr qsizetype LongestFolderName = 64;
constexpr int MostStickFolders = 100;

QChar SafeCharacter(QChar c)
{
    // Only ASCII letters and digits, '-', '_' and '.' are kept; any other character, a slash or a
    // space included, becomes '_', so a stick's label can never add a path separator to the folder
    // name.
    const bool safe =
        (c.unicode() < 128 && c.isLetterOrNumber()) || c == '-' || c == '_' || c == '.';
    return safe ? c : QChar('_');
}

// The catalogue in dataDir as the stick it is on now and its identity.
struct TCatalogueOnStick {
    TStickIdentity Stick;
    QString Identity;
};

TCatalogueOnStick CatalogueOnStick(const QString& dataDir)
{
    return {StickIdentityOf(MountPointOfPath(dataDir)),
            IdentityOfFile((TPath(dataDir) / Tdm::DatabaseFileName()).Text())};
}

QList<TPlacedBackup> Placed(const QString& folder, TBackupPlace place, const QString& otherStick,
                            QDeadlineTimer deadline)
{
    QList<TPlacedBackup> placed;
    // Unreadable entries are kept as well, each tagged with its place and, for other sticks, the
    // folder it came from.
    for (const TBackupEntry& entry : ListBackups(folder, deadline))
        placed.append({entry, place, otherStick});
    return placed;
}

// A backup on this computer, as the share counts it.
struct TKeptBackup {
    QString FilePath;
    QString MadeAt; // its name, which sorts as its time
    qint64 Bytes = 0;
    bool NewestOfItsStick = false;
};

QList<TKeptBackup> ComputerBackups()
{
    QList<TKeptBackup> kept;
    const QStringList folders =
        QDir(ComputerBackupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& folder : folders) {
        bool newest = true;
        for (const QFileInfo& file : BackupFiles((TPath(ComputerBackupRoot()) / folder).Text())) {
            if (file.isSymLink() || !file.isFile())
                continue;
            kept.append({file.filePath(), file.fileName(), file.size(), newest});
            // BackupFiles gives newest first, so only the first regular file of each folder is
            // marked newest; a link skipped before it does not take the mark.
            newest = false;
        }
    }
    return kept;
}

// The room this computer's drive has for backups: its free space and what they take already.
// Asked of the drive itself (no mount table needed, as in a container); where it cannot be
// told, the total alone bounds them.
qint64 ComputerShare(qint64 taken)
{
    QString existing = ComputerBackupRoot();
    // The root may not exist yet, and statvfs needs a path that does, so this climbs to the
    // nearest parent that exists.
    while (!QFileInfo::exists(existing) && existing != "/")
        existing = QFileInfo(existing).absolutePath();
    struct statvfs drive {};
    if (statvfs(QFile::encodeName(existing).constData(), &drive) != 0)
        return MostComputerBackupBytes;
    const qint64 available = static_cast<qint64>(drive.f_bavail) * qint64(drive.f_frsize);
    // Space that backups already take counts toward their room: 900 MB free and 100 MB taken give
    // 1000 MB divided by ComputerShareDivisor, never more than MostComputerBackupBytes.
    return std::min(MostComputerBackupBytes, (available + taken) / ComputerShareDivisor);
}

// Older backups removed, oldest first, until one of `bytes` more fits the share; none removed
// when even all of them would not make room.
bool MakeRoomOnComputer(qint64 bytes)
{
    QList<TKeptBackup> backups = ComputerBackups();
    qint64 taken = 0;
    qint64 removable = 0;
    for (const TKeptBackup& backup : std::as_const(backups)) {
        taken += backup.Bytes;
        removable += backup.NewestOfItsStick ? 0 : backup.Bytes;
    }
    const qint64 share = ComputerShare(taken);
    // Decided before anything is deleted. Example: with 50 MB taken, 20 MB of it newest backups, a
    // 60 MB share and a 45 MB backup, 20 + 45 > 60, so the call fails and the older backups stay.
    if (taken - removable + bytes > share)
        return false;
    // The file names sort as their times, so this puts the oldest first.
    std::sort(backups.begin(), backups.end(),
              [](const TKeptBackup& a, const TKeptBackup& b) { return a.MadeAt < b.MadeAt; });
    for (const TKeptBackup& backup : std::as_const(backups)) {
        if (taken + bytes <= share)
            break;
        // A removal that fails leaves `taken` as it was, which is why the result is checked again
        // after the loop.
        if (!backup.NewestOfItsStick && QFile::remove(backup.FilePath))
            taken -= backup.Bytes;
    }
    return taken + bytes <= share;
}

} // namespace

QString ComputerBackupRoot()
{
    return (TPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)) /
            u"velmo" / u"backups")
        .Text();
}

QString StickFolderName(const TStickIdentity& stick)
{
    QString name = stick.Uuid;
    // A stick without a UUID is named by its label, or "stick", plus its size. For example, label
    // "My Stick" with size 16 becomes "My_Stick-16".
    if (name.isEmpty())
        name = (stick.Label.isEmpty() ? QString("stick") : stick.Label) + '-' +
               QString::number(stick.Size);
    // Each character is replaced one for one, so cutting first keeps the 64-character bound.
    name = name.left(LongestFolderName);
    for (QChar& c : name)
        c = SafeCharacter(c);
    // With the leading dot replaced, a name is never hidden, "." or "..".
    if (name.startsWith('.'))
        name[0] = '_';
    return name;
}

QString ComputerFolderName(const TStickIdentity& stick, const QString& identity)
{
    return StickFolderName(stick) + '-' + IdentityTag(identity);
}

QList<TBackupFolder> BackupFoldersOf(const QString& dataDir, const TStickIdentity& stick,
                                     const QString& identity)
{
    // The computer folder's name needs the identity's tag, so without an identity there is only
    // the stick folder.
    QList<TBackupFolder> folders{{TBackupPlace::Stick, (TPath(dataDir) / u"backups").Text()}};
    if (!identity.isEmpty())
        folders.append(
            {TBackupPlace::Computer,
             (TPath(ComputerBackupRoot()) / ComputerFolderName(stick, identity)).Text()});
    return folders;
}

QList<TBackupFolder> BackupFoldersOf(const QString& dataDir)
{
    const TCatalogueOnStick catalogue = CatalogueOnStick(dataDir);
    return BackupFoldersOf(dataDir, catalogue.Stick, catalogue.Identity);
}

TResult<QString, TBackupFailure> WriteBackupTo(sqlite3* database, const TBackupFolder& folder,
                                               const QDateTime& now)
{
    // A file too large is refused by the copy itself, before anything is made room for.
    if (const qint64 bytes = DatabaseFileBytes(database); folder.Place == TBackupPlace::Computer &&
                                                          bytes <= LargestBackupBytes &&
                                                          !MakeRoomOnComputer(bytes))
        return Failed(TBackupFailure{TBackupProblem::NoRoomOnComputer, folder.Path, {}});
    // A stick folder gets no share check; WriteBackup alone bounds the copy.
    return WriteBackup(database, folder.Path, now);
}

QStringList OtherSticksBackupFolders(const QString& ownFolderName)
{
    QStringList names =
        QDir(ComputerBackupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // When there is no identity, ownFolderName is empty, removes nothing, and every folder counts
    // as another stick's.
    names.removeAll(ownFolderName);
    // The names come sorted, so the first 100 by name are the ones listed.
    return names.mid(0, MostStickFolders);
}

QList<TPlacedBackup> BackupsOfThisStick(const QString& dataDir)
{
    const TCatalogueOnStick catalogue = CatalogueOnStick(dataDir);
    // A single deadline covers both folders, so together they take at most MostListingTime; files
    // still unread when it expires are listed as not readable.
    const QDeadlineTimer deadline(MostListingTime);
    QList<TPlacedBackup> backups;
    for (const TBackupFolder& folder :
         BackupFoldersOf(dataDir, catalogue.Stick, catalogue.Identity))
        backups += Placed(folder.Path, folder.Place, {}, deadline);
    // On this computer, a backup of another identity is another stick's, whatever its folder.
    backups.removeIf([&](const TPlacedBackup& backup) {
        // An unreadable entry has an empty identity, and a computer folder is read only when this
        // catalogue has one, so unreadable computer entries are always dropped.
        return backup.Place == TBackupPlace::Computer &&
               backup.Entry.Identity != catalogue.Identity;
    });
    // A stable sort keeps the stick's backup ahead of the computer's one when both have the same
    // time.
    std::stable_sort(backups.begin(), backups.end(),
                     [](const TPlacedBackup& a, const TPlacedBackup& b) {
                         return a.Entry.MadeAt > b.Entry.MadeAt;
                     });
    return backups;
}

QList<TPlacedBackup> BackupsOfOtherSticks(const QString& dataDir)
{
    const TCatalogueOnStick catalogue = CatalogueOnStick(dataDir);
    const QString ownFolder = catalogue.Identity.isEmpty()
                                  ? QString()
                                  : ComputerFolderName(catalogue.Stick, catalogue.Identity);
    const QDeadlineTimer deadline(MostListingTime);
    QList<TPlacedBackup> backups;
    for (const QString& stick : OtherSticksBackupFolders(ownFolder))
        backups += Placed((TPath(ComputerBackupRoot()) / stick).Text(), TBackupPlace::Computer,
                          stick, deadline);
    return backups;
}

std::optional<TPlacedBackup> NewestSoundBackup(const QString& dataDir)
{
    // PassesIntegrityCheck runs only for readable entries, each within its own time bound; if no
    // entry passes, the result is nullopt.
    for (const TPlacedBackup& backup : BackupsOfThisStick(dataDir)) {
        if (backup.Entry.Readable && PassesIntegrityCheck(backup.Entry.FilePath))
            return backup;
    }
    return std::nullopt;
}
