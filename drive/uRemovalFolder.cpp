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
    return value == reference || value.isEmpty() ? reference : QString();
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

TRemovalFolder ResolveRemovalFolder(const QString& storedPath)
{
    const QString written = TPath(ExpandedPath(storedPath)).FolderPart();
    const QString reference = EmptyLeadingReference(storedPath);
    if (!reference.isEmpty()) {
        TRemovalFolder folder = Refused(TRemovalRefusal::EmptyReference, written);
        folder.Reference = reference;
        return folder;
    }
    if (!TPath(written).IsAbsolute())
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
