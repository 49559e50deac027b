/*
 * Builds the message for a lock that could not be taken: the lock path, then a reason chosen by
 * refusal kind.
 */
#include "uLockWords.h"

namespace {

// Folder refusals name the folder; SystemRefused, or any value not listed, falls through to Qt's
// text for the error code.
QString Reason(const TLockFailure& failure)
{
    switch (failure.Refusal) {
    case TLockRefusal::FolderNotMade:
        return TLockWords::tr("無法建立 %1：%2")
            .arg(failure.Folder, qt_error_string(failure.Error));
    case TLockRefusal::FolderNotPrivate:
        return TLockWords::tr("%1 必須是您自己的資料夾，而且其他人都不能開啟").arg(failure.Folder);
    case TLockRefusal::NotAFile:
        return TLockWords::tr("它不是一般檔案");
    case TLockRefusal::SystemRefused:
        break;
    }
    return qt_error_string(failure.Error);
}

} // namespace

QString TLockWords::Failure(const TLockFailure& failure)
{
    return tr("無法鎖定 %1：%2").arg(failure.LockPath, Reason(failure));
}
