/*
 * Recording fakes of the platform's services, plus the temporary drive that installs them. Each
 * fake appends its calls to a list and answers from fields the test sets. TTempDrive puts a fixed
 * mount table, a fixed program location, the launcher, the session bus, the global key and the
 * startup feedback into Platform(), and they stay there until its destructor calls ResetPlatform.
 */
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TOutcome<TLaunchFailure> TRecordingLauncher::StartDetached(const TLaunchOrder& order)
{
    // The launch is recorded before FailWith is checked, so a failed start is listed too.
    TRecordedLaunch launch{order, {}};
    QFile image;
    // A QFile opened on a descriptor leaves it open by default, and seek(0) reads the whole copy
    // whatever offset the descriptor had.
    if (order.ImageFd >= 0 && image.open(order.ImageFd, QIODevice::ReadOnly) && image.seek(0))
        launch.Image = image.readAll();
    Launches.append(launch);
    if (FailWith)
        return Failed(*FailWith);
    return TDone{};
}

void TRecordingSessionBus::AnnounceEnvironment(const QString& name, const QString& value)
{
    Announcements.append(name + '=' + value);
}

TStartupSign TRecordingStartupFeedback::Begin(const QString& name)
{
    Calls.append("Begin " + name);
    // Counts from 1: the first Begin returns "start-1" with DESKTOP_STARTUP_ID=start-1, and the
    // second returns "start-2".
    const QString id = QString("start-%1").arg(++m_begun);
    return {id, {"DESKTOP_STARTUP_ID=" + id}};
}

bool TRecordingStartupFeedback::Ended(const QString& id)
{
    // End does not touch EndedByProgram, so only the test decides this.
    return EndedByProgram.contains(id);
}

void TRecordingStartupFeedback::End(const QString& id)
{
    Calls.append("End " + id);
}

TUdisksLookup TRecordingUdisks::Lookup(const QString& devicePath) const
{
    Calls.append("Lookup " + devicePath);
    return Known;
}

TOutcome<TRemovalError> TRecordingUdisks::Unmount(const TUdisksStick& stick) const
{
    Calls.append("Unmount " + stick.BlockObject);
    return Unmounted;
}

TOutcome<TRemovalError> TRecordingUdisks::PowerOff(const TUdisksStick& stick) const
{
    Calls.append("PowerOff " + stick.DriveObject);
    return PoweredOff;
}

QString TRecordingMachineSettings::ReadMin() const
{
    Calls.append("ReadMin");
    return Min;
}

TOutcome<TMachineSettingsFailure> TRecordingMachineSettings::WriteMin(const QString& value) const
{
    Calls.append("WriteMin " + value);
    // On failure the call is still recorded, but Min keeps its old value.
    if (FailWith)
        return Failed(*FailWith);
    Min = value;
    return TDone{};
}

QString TRecordingMachineSettings::ReadLanguage() const
{
    return Language;
}

// Unlike Min, writes of the language, geometry and summon key are not recorded in Calls.
TOutcome<TMachineSettingsFailure>
TRecordingMachineSettings::WriteLanguage(const QString& value) const
{
    if (FailWith)
        return Failed(*FailWith);
    Language = value;
    return TDone{};
}

std::optional<QRect> TRecordingMachineSettings::ReadGeometry() const
{
    return Geometry;
}

TOutcome<TMachineSettingsFailure> TRecordingMachineSettings::WriteGeometry(const QRect& value) const
{
    if (FailWith)
        return Failed(*FailWith);
    Geometry = value;
    return TDone{};
}

QString TRecordingMachineSettings::ReadSummonKey() const
{
    return SummonKey;
}

TOutcome<TMachineSettingsFailure>
TRecordingMachineSettings::WriteSummonKey(const QString& value) const
{
    if (FailWith)
        return Failed(*FailWith);
    SummonKey = value;
    return TDone{};
}

TOutcome<TGlobalKeyRefusal> TRecordingGlobalShortcut::Bind(const QString& keyText)
{
    Calls.append("Bind " + keyText);
    return Outcome;
}

void TRecordingGlobalShortcut::Press() const
{
    // Does nothing until SetPressed has given a handler.
    if (m_pressed)
        m_pressed();
}

bool TRecordingAutostart::Exists() const
{
    Calls.append("Exists");
    return Present;
}

TOutcome<TAutostartFailure> TRecordingAutostart::Write(const QString& programPath) const
{
    Calls.append("Write " + programPath);
    // Present stays as it was when the write fails.
    if (FailWith)
        return Failed(TAutostartFailure{*FailWith, programPath, programPath + ".link"});
    Present = true;
    return TDone{};
}

void TRecordingAutostart::Remove() const
{
    Calls.append("Remove");
    Present = false;
}

// m_temp is declared before m_drive and m_home, so it is built first and its path exists here.
TTempDrive::TTempDrive()
    : m_drive(m_temp.path() + "/STICK")
    , m_home(m_temp.path() + "/home")
{
    QDir().mkpath(m_drive);
    for (const char* folder : {"config", "runtime", "data", "cache"})
        QDir().mkpath(m_home + '/' + folder);
    // Points HOME and the XDG folders into the temporary home, so settings written through these
    // variables land inside the temporary folder.
    qputenv("HOME", QFile::encodeName(m_home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home + "/config"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_home + "/runtime"));
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_home + "/data"));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_home + "/cache"));
    qunsetenv("removedrive");

    auto mounts = std::make_unique<TFixedMountTable>();
    // The drive is the second entry, so the program path <drive>/velmo lies on a vfat mount.
    mounts->Mounts = {{"/", "ext4", "/dev/vda1"}, {m_drive, "vfat", "/dev/sdb1"}};
    auto program = std::make_unique<TFixedProgramLocation>();
    program->Path = m_drive + "/velmo";
    // The raw pointers are taken before the unique_ptrs move into Platform(), and they stay valid
    // until ResetPlatform.
    Mounts = mounts.get();
    Program = program.get();
    auto launcher = std::make_unique<TRecordingLauncher>();
    auto bus = std::make_unique<TRecordingSessionBus>();
    Launcher = launcher.get();
    SessionBus = bus.get();
    Platform().Mounts = std::move(mounts);
    Platform().Program = std::move(program);
    Platform().Launcher = std::move(launcher);
    Platform().SessionBus = std::move(bus);
    GlobalShortcut = Install<TRecordingGlobalShortcut>(Platform().GlobalShortcut);
    Startup = Install<TRecordingStartupFeedback>(Platform().Startup);
}

TTempDrive::~TTempDrive()
{
    // Runs before the members are destroyed, so the services go before the temporary folder does.
    ResetPlatform();
    qunsetenv("removedrive");
}

QString TTempDrive::WriteFile(const QString& relativePath, const QByteArray& content) const
{
    const QString path = m_drive + '/' + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // The path is returned even when the file could not be opened.
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

QByteArray ReadBytes(const QString& path)
{
    QFile file(path);
    // An unreadable file and an empty one both give an empty array.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
