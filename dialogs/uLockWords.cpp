#include "uLockWords.h"

namespace {

QString Reason(const TLockFailure& failure)
{
    switch (failure.Refusal) {
    case TLockRefusal::FolderNotMade:
        return TLockWords::tr("cannot create %1: %2")
            .arg(failure.Folder, qt_error_string(failure.Error));
    case TLockRefusal::FolderNotPrivate:
        return TLockWords::tr("%1 must be a folder of your own that no one else may open")
            .arg(failure.Folder);
    case TLockRefusal::NotAFile:
        return TLockWords::tr("it is not a regular file");
    case TLockRefusal::SystemRefused:
        break;
    }
    return qt_error_string(failure.Error);
}

} // namespace

QString TLockWords::Failure(const TLockFailure& failure)
{
    return tr("Cannot lock %1: %2").arg(failure.LockPath, Reason(failure));
}
