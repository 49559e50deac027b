#include "uEnvironment.h"

#include "uEnvironmentFile.h"
#include "uPlatform.h"

#include <QProcessEnvironment>

TEnvironment* Env = nullptr;

namespace {

const QString RemoveDriveName = "removedrive";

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

} // namespace

QString TEnvironment::ExpandString(const QString& text) const
{
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QString result;
    qsizetype pos = 0;
    while (pos < text.size()) {
        const qsizetype open = text.indexOf('%', pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf('%', open + 1);
        if (close < 0) {
            result += text.mid(pos);
            break;
        }
        result += text.mid(pos, open - pos);
        const QString name = text.mid(open + 1, close - open - 1);
        const std::optional<QString> value =
            name.isEmpty() ? std::nullopt : LookUp(environment, name);
        result += value ? *value : text.mid(open, close - open + 1);
        pos = close + 1;
    }
    return result;
}

QString TEnvironment::ExpandPath(const QString& storedPath) const
{
    if (!storedPath.startsWith('%'))
        return storedPath;
    const qsizetype close = storedPath.indexOf('%', 1);
    if (close < 0)
        return storedPath;
    return ExpandString(storedPath.left(close + 1)) + storedPath.mid(close + 1);
}

QString TEnvironment::GetRemoveDrive()
{
    const QString reference = '%' + RemoveDriveName + '%';
    const QString value = ExpandString(reference);
    if (value != reference)
        return value;
    // A session that did not read environment.d (or VELMO started before the next login) still
    // has the kept value: it is the definition, not the drive VELMO happens to run from.
    if (const std::optional<QString> kept =
            TEnvironmentFile(TEnvironmentFile::UserFilePath()).Read(RemoveDriveName)) {
        DefineInProcess(RemoveDriveName, *kept);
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
    DefineInProcess(RemoveDriveName, drive);
    if (const auto kept = KeepForUser(RemoveDriveName, drive); !kept)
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
