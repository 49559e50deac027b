/*
 * Works out which folder physically removing a stored program would delete, or why none may be.
 * The checks run in order: empty reference, relative path, missing folder, folder on another
 * drive, protected folder. The first check that fails names the refusal.
 */
#include "uRemovalFolder.h"

#include "uEnvironment.h"
#include "uPath.h"
#include "uPlatform.h"
#include "uStoredPath.h"

#include <QFileInfo>

namespace {

// The folder as the messages show it: with one trailing "/", like the folder part of a path.
QString Shown(const QString& folder)
{
    return TPath(folder).WithTrailingSlash().Text();
}

// The leading %NAME% of a stored path when it expands to nothing (undefined or empty).
QString EmptyLeadingReference(const QString& storedPath)
{
    const QString reference = TStoredPath(storedPath).LeadingReference();
    if (reference.isEmpty())
        return {};
    const QString value = ExpandedString(reference);
    // Unchanged text means the variable is undefined. In that case and for an empty value, the
    // reference itself is returned, so the refusal can name it.
    return value == reference || value.isEmpty() ? reference : QString();
}

TRemovalFolderRefusal Refusal(TRemovalRefusal refusal, const QString& named)
{
    TRemovalFolderRefusal refused;
    refused.Refusal = refusal;
    refused.Named = named;
    return refused;
}

TFailed<TRemovalFolderRefusal> Refused(TRemovalRefusal refusal, const QString& named)
{
    return Failed(Refusal(refusal, named));
}

TFailed<TRemovalFolderRefusal> Protected(TFolderProtection protection,
                                         const QString& canonicalFolder)
{
    TRemovalFolderRefusal refused = Refusal(TRemovalRefusal::Protected, Shown(canonicalFolder));
    refused.Protection = protection;
    return Failed(refused);
}

} // namespace

TResult<QString, TRemovalFolderRefusal> ResolveRemovalFolder(const QString& storedPath)
{
    // The folder is worked out before the reference check, so an EmptyReference refusal can still
    // name it.
    const QString written = TPath(ExpandedPath(storedPath)).FolderPart();
    const QString reference = EmptyLeadingReference(storedPath);
    if (!reference.isEmpty()) {
        TRemovalFolderRefusal refused = Refusal(TRemovalRefusal::EmptyReference, written);
        refused.Reference = reference;
        return Failed(refused);
    }
    if (!TPath(written).IsAbsolute())
        return Refused(TRemovalRefusal::NotAbsolute, written);
    const QFileInfo folder(written);
    const QString canonical = folder.canonicalFilePath();
    if (canonical.isEmpty() || !folder.isDir()) {
        // "Apps/../VELMO/" names VELMO's folder even where Apps is missing: that is the reason.
        const QString cleaned = CanonicalOrClean(written);
        // A folder that does not resolve is still checked, once cleaned, against the protected
        // folders. A protected one is then reported as Protected, not Missing.
        const TFolderProtection protection = ProtectionOf(cleaned);
        return protection == TFolderProtection::None ? Refused(TRemovalRefusal::Missing, written)
                                                     : Protected(protection, cleaned);
    }
    const QString drive = MountPointOfPath(written);
    // The drive comes from the path as written and is compared with the resolved folder's drive.
    // So a folder that resolves through a link onto another mount point is refused, e.g.
    // /media/STICK/Apps leading into /home.
    if (MountPointOfPath(canonical) != drive) {
        TRemovalFolderRefusal offDrive = Refusal(TRemovalRefusal::OffDrive, written);
        offDrive.Drive = drive;
        offDrive.Resolved = Shown(canonical);
        return Failed(offDrive);
    }
    const TFolderProtection protection = ProtectionOf(canonical);
    if (protection != TFolderProtection::None)
        return Protected(protection, canonical);
    return Shown(canonical);
}
