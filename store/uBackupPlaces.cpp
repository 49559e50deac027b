#include "uBackupPlaces.h"

#include "uPath.h"
#include "uPlatform.h"

#include <QDir>
#include <QStandardPaths>

namespace {

constexpr qsizetype LongestFolderName = 64;
constexpr int MostStickFolders = 100;

QChar SafeCharacter(QChar c)
{
    const bool safe =
        (c.unicode() < 128 && c.isLetterOrNumber()) || c == '-' || c == '_' || c == '.';
    return safe ? c : QChar('_');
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
    if (name.isEmpty())
        name = (stick.Label.isEmpty() ? QString("stick") : stick.Label) + '-' +
               QString::number(stick.Size);
    name = name.left(LongestFolderName);
    for (QChar& c : name)
        c = SafeCharacter(c);
    if (name.startsWith('.'))
        name[0] = '_';
    return name;
}

QList<TBackupFolder> BackupFoldersOf(const QString& dataDir, const TStickIdentity& stick)
{
    return {
        {TBackupPlace::Stick, (TPath(dataDir) / u"backups").Text()},
        {TBackupPlace::Computer, (TPath(ComputerBackupRoot()) / StickFolderName(stick)).Text()}};
}

QList<TBackupFolder> BackupFoldersOf(const QString& dataDir)
{
    return BackupFoldersOf(dataDir, StickIdentityOf(MountPointOfPath(dataDir)));
}

QString StickFolderNameOf(const QString& dataDir)
{
    return StickFolderName(StickIdentityOf(MountPointOfPath(dataDir)));
}

QStringList OtherSticksBackupFolders(const QString& ownFolderName)
{
    QStringList names =
        QDir(ComputerBackupRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    names.removeAll(ownFolderName);
    return names.mid(0, MostStickFolders);
}

namespace {

QList<TPlacedBackup> Placed(const QString& folder, TBackupPlace place, const QString& otherStick)
{
    QList<TPlacedBackup> placed;
    for (const TBackupEntry& entry : ListBackups(folder))
        placed.append({entry, place, otherStick});
    return placed;
}

} // namespace

QList<TPlacedBackup> BackupsOfThisStick(const QString& dataDir)
{
    QList<TPlacedBackup> backups;
    for (const TBackupFolder& folder : BackupFoldersOf(dataDir))
        backups += Placed(folder.Path, folder.Place, {});
    std::stable_sort(backups.begin(), backups.end(),
                     [](const TPlacedBackup& a, const TPlacedBackup& b) {
                         return a.Entry.MadeAt > b.Entry.MadeAt;
                     });
    return backups;
}

QList<TPlacedBackup> BackupsOfOtherSticks(const QString& dataDir)
{
    QList<TPlacedBackup> backups;
    for (const QString& stick : OtherSticksBackupFolders(StickFolderNameOf(dataDir)))
        backups +=
            Placed((TPath(ComputerBackupRoot()) / stick).Text(), TBackupPlace::Computer, stick);
    return backups;
}

std::optional<TPlacedBackup> NewestSoundBackup(const QString& dataDir)
{
    for (const TPlacedBackup& backup : BackupsOfThisStick(dataDir)) {
        if (backup.Entry.Readable && PassesIntegrityCheck(backup.Entry.FilePath))
            return backup;
    }
    return std::nullopt;
}
