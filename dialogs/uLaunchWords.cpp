#include "uLaunchWords.h"

#include "uSystemWords.h"

QString TLaunchWords::Failure(const TLaunchFailure& failure)
{
    const QString error = SystemWords(failure.Error);
    switch (failure.Refusal) {
    case TLaunchRefusal::NotFound:
        return tr("%1: not found").arg(failure.Program);
    case TLaunchRefusal::NoProcess:
        if (failure.Error == 0)
            return tr("no process can be made");
        return tr("no process can be made (%1)").arg(error);
    case TLaunchRefusal::FolderRefused:
        return tr("its folder %1 cannot be entered (%2)").arg(failure.Folder, error);
    case TLaunchRefusal::RunRefused:
        break;
    }
    return tr("the system refuses to run it (%1)").arg(error);
}
