/*
 * Turns a launch failure into the user's message, choosing the wording by refusal kind and adding
 * the system's text for the error code.
 */
#include "uLaunchWords.h"

#include "uSystemWords.h"

QString TLaunchWords::Failure(const TLaunchFailure& failure)
{
    const QString error = SystemWords(failure.Error);
    switch (failure.Refusal) {
    case TLaunchRefusal::NotFound:
        return tr("找不到 %1").arg(failure.Program);
    case TLaunchRefusal::NoProcess:
        // An error code of zero has no system text, so the message goes without it.
        if (failure.Error == 0)
            return tr("無法建立新的程序");
        return tr("無法建立新的程序（%1）").arg(error);
    case TLaunchRefusal::FolderRefused:
        return tr("無法進入它的資料夾 %1（%2）").arg(failure.Folder, error);
    case TLaunchRefusal::RunRefused:
        break;
    }
    return tr("系統拒絕執行它（%1）").arg(error);
}
