#include "uSettingsWords.h"

#include "uSystemWords.h"

#include <QFileInfo>

QString TSettingsWords::MachineSettingsFailure(TMachineSettingsFailure)
{
    // Every step that fails leaves the file as it was: the user has one thing to know.
    return tr("Failed to set data for 'min'");
}

QString TSettingsWords::AutostartFailure(const TAutostartFailure& failure)
{
    switch (failure.Refusal) {
    case TAutostartRefusal::ControlCharacter:
        return tr("Cannot start VELMO with the session from \"%1\": the path holds a line break "
                  "or another control character")
            .arg(failure.ProgramPath);
    case TAutostartRefusal::LinkMisread:
        return tr("Cannot start VELMO with the session from \"%1\": the session would misread a "
                  "%, \\, $, `, \" or ' in this path, and the folder for a link to it, \"%2\", "
                  "holds one too")
            .arg(failure.ProgramPath, failure.LinkPath);
    case TAutostartRefusal::NotWritten:
        break;
    }
    return tr("Failed to set data for 'velmo'");
}

QString TSettingsWords::EnvironmentFailure(const TEnvironmentFailure& failure)
{
    switch (failure.Refusal) {
    case TEnvironmentRefusal::ControlCharacter:
        return tr("Cannot keep %1 for the session: its value \"%2\" holds a line break or "
                  "another control character")
            .arg(failure.Name, failure.Value);
    case TEnvironmentRefusal::FolderNotMade:
        return tr("Failed to set data for '%1': the folder \"%2\" cannot be made")
            .arg(failure.Name, QFileInfo(failure.FilePath).absolutePath());
    case TEnvironmentRefusal::NotRead:
        return tr("Failed to set data for '%1': \"%2\" cannot be read; it is left as it was")
            .arg(failure.Name, failure.FilePath);
    case TEnvironmentRefusal::NotWritten:
        break;
    }
    return tr("Failed to set data for '%1': \"%2\" cannot be written (%3); it is left as it was")
        .arg(failure.Name, failure.FilePath, SystemWords(failure.Error));
}

QString TSettingsWords::RemoveDriveNotKept(const ERemoveDriveNotKept& notKept)
{
    return tr("%removedrive% is %1 for this run only. %2. Free space there or make the folder "
              "writable, then start VELMO again")
        .arg(notKept.Drive, EnvironmentFailure(notKept.Failure));
}

QString TSettingsWords::LastRunNotKept(const QString& filePath, const TReplaceFailure& failure)
{
    return tr("Cannot keep the drive of this run in %1: %2")
        .arg(filePath, SystemWords(failure.Error));
}
