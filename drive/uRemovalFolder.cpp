#include "uRemovalFolder.h"

#include "uAtOrUnder.h"
#include "uCommon.h"
#include "uEnvironment.h"
#include "uPlatform.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder as the messages show it: with one trailing "/", like the folder part of a path.
QString Shown(const QString& folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

// The leading %NAME% of a stored path when it expands to nothing (undefined or empty).
QString EmptyLeadingReference(const QString& storedPath)
{
    const qsizetype close = storedPath.startsWith('%') ? storedPath.indexOf('%', 1) : -1;
    if (close < 0)
        return {};
    const QString reference = storedPath.left(close + 1);
    const QString value = Env->ExpandString(reference);
    return value == reference || value.isEmpty() ? reference : QString();
}

QString CanonicalOrClean(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

TRemovalFolder Refused(TRemovalRefusal refusal, const QString& named)
{
    TRemovalFolder folder;
    folder.Refusal = refusal;
    folder.Named = named;
    return folder;
}

TRemovalFolder Protected(TFolderProtection protection, const QString& canonicalFolder)
{
    TRemovalFolder folder = Refused(TRemovalRefusal::Protected, Shown(canonicalFolder));
    folder.Protection = protection;
    return folder;
}

} // namespace

TFolderProtection ProtectionOf(const QString& canonicalFolder)
{
    if (canonicalFolder == "/" || MountPointOfPath(canonicalFolder) == canonicalFolder)
        return TFolderProtection::FilesystemRoot;
    if (IsAtOrUnder(CanonicalOrClean(QDir::homePath()), canonicalFolder))
        return TFolderProtection::HomeFolder;
    const QString program = CanonicalOrClean(ProgramFolder());
    if (IsAtOrUnder(program, canonicalFolder) ||
        canonicalFolder == CanonicalOrClean(program + "/data"))
        return TFolderProtection::HoldsVelmo;
    return TFolderProtection::None;
}

TRemovalFolder ResolveRemovalFolder(const QString& storedPath)
{
    const QString written = FolderPartOf(Env->ExpandPath(storedPath));
    const QString reference = EmptyLeadingReference(storedPath);
    if (!reference.isEmpty()) {
        TRemovalFolder folder = Refused(TRemovalRefusal::EmptyReference, written);
        folder.Reference = reference;
        return folder;
    }
    if (!written.startsWith('/'))
        return Refused(TRemovalRefusal::NotAbsolute, written);
    const QFileInfo folder(written);
    const QString canonical = folder.canonicalFilePath();
    if (canonical.isEmpty() || !folder.isDir()) {
        // "Apps/../VELMO/" names VELMO's folder even where Apps is missing: that is the reason.
        const QString cleaned = CanonicalOrClean(written);
        const TFolderProtection protection = ProtectionOf(cleaned);
        return protection == TFolderProtection::None ? Refused(TRemovalRefusal::Missing, written)
                                                     : Protected(protection, cleaned);
    }
    const QString drive = MountPointOfPath(written);
    if (MountPointOfPath(canonical) != drive) {
        TRemovalFolder offDrive = Refused(TRemovalRefusal::OffDrive, written);
        offDrive.Drive = drive;
        offDrive.Resolved = Shown(canonical);
        return offDrive;
    }
    const TFolderProtection protection = ProtectionOf(canonical);
    if (protection != TFolderProtection::None)
        return Protected(protection, canonical);
    TRemovalFolder resolved;
    resolved.Path = Shown(canonical);
    return resolved;
}
