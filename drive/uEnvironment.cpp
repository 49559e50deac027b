#include "uEnvironment.h"

#include "uEnvironmentFile.h"
#include "uPlatform.h"
#include "uStoredPath.h"

#include <QProcessEnvironment>

namespace {

// Windows looks variables up without regard to case; an exact match wins.
std::optional<QString> LookUp(const QProcessEnvironment& environment, const QString& name)
{
    if (environment.contains(name))
        return environment.value(name);
    const QStringList names = environment.keys();
    for (const QString& key : names) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return environment.value(key);
    }
    return std::nullopt;
}

void DefineInProcess(const QString& name, const QString& value)
{
    qputenv(name.toLocal8Bit().constData(), value.toLocal8Bit());
}

// A variable of the process as it is now.
std::optional<QString> ProcessVariable(const QString& name)
{
    return LookUp(QProcessEnvironment::systemEnvironment(), name);
}

} // namespace

QString ExpandedString(const QString& text)
{
    return ExpandReferences(text, ProcessVariable);
}

QString ExpandedPath(const QString& storedPath)
{
    return TStoredPath(storedPath).Expanded(ProcessVariable);
}

QString TEnvironment::GetRemoveDrive()
{
    const QString value = ExpandedString(DriveReference);
    if (value != DriveReference)
        return value;
    // A session that did not read environment.d (or VELMO started before the next login) still
    // has the kept value: it is the definition, not the drive VELMO happens to run from.
    if (const std::optional<QString> kept =
            TEnvironmentFile(TEnvironmentFile::UserFilePath()).Read(DriveVariable)) {
        DefineInProcess(DriveVariable, *kept);
        return *kept;
    }
    const QString drive = MountPointOfPath(ProgramFilePath());
    DefineRemoveDrive(drive);
    return drive;
}

void TEnvironment::DefineRemoveDrive(const QString& drive)
{
    // Defined in the process first, so a value that cannot be kept is told once, not at every
    // later need.
    DefineInProcess(DriveVariable, drive);
    if (const auto kept = KeepForUser(DriveVariable, drive); !kept)
        throw ERemoveDriveNotKept(drive, kept.Failure());
}

TOutcome<TEnvironmentFailure> TEnvironment::KeepForUser(const QString& name, const QString& value)
{
    return SetVariable(name, value, true);
}

TOutcome<TEnvironmentFailure> TEnvironment::SetVariable(const QString& name, const QString& value,
                                                        bool userScope)
{
    const TEnvironmentFile file(userScope ? TEnvironmentFile::UserFilePath()
                                          : TEnvironmentFile::MachineFilePath());
    if (auto written = file.Write(name, value); !written)
        return written;
    DefineInProcess(name, value);
    Platform().SessionBus->AnnounceEnvironment(name, value);
    return TDone{};
}
