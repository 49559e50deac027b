#include "uSettingsWords.h"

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
