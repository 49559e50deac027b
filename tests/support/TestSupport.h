#pragma once

#include "uPlatform.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <optional>

// A build under the sanitizers (VELMO_SANITIZE) runs several times slower and spends memory of
// its own on every allocation: there, what a program costs and what a time bound cuts short say
// nothing of VELMO, and are not compared.
#ifdef VELMO_SANITIZED
constexpr bool UnderSanitizers = true;
#else
constexpr bool UnderSanitizers = false;
#endif

// A launch the recording launcher was asked for, with the content of the file it would run in
// place of Program's file (the copy in memory that ImageFd names), read while it was open.
struct TRecordedLaunch : TLaunchOrder {
    QByteArray Image;
};

class TRecordingLauncher : public ILauncher {
public:
    TOutcome<TLaunchFailure> StartDetached(const TLaunchOrder& order) override;
    QList<TRecordedLaunch> Launches;
    std::optional<TLaunchFailure> FailWith; // when set, every start fails with it
};

class TRecordingSessionBus : public ISessionBus {
public:
    void AnnounceEnvironment(const QString& name, const QString& value) override;
    QStringList Announcements; // "name=value"
};

// The desktop's sign of a start, held in memory: each start gets the id "start-<n>" (from 1)
// and DESKTOP_STARTUP_ID for it; calls recorded as "Begin <name>", "End <id>". A test ends a
// sign as the program would by putting its id in EndedByProgram.
class TRecordingStartupFeedback : public IStartupFeedback {
public:
    TStartupSign Begin(const QString& name) override;
    bool Ended(const QString& id) override;
    void End(const QString& id) override;

    QStringList EndedByProgram;
    QStringList Calls;

private:
    int m_begun = 0;
};

// udisks2 as a test scripts it: it knows one stick, or misses it as Lookup says, and each step
// ends as scripted. Every call is recorded as "Lookup <device>", "Unmount <block object>" or
// "PowerOff <drive object>".
class TRecordingUdisks : public IUdisks {
public:
    TUdisksLookup Lookup(const QString& devicePath) const override;
    TOutcome<TRemovalError> Unmount(const TUdisksStick& stick) const override;
    TOutcome<TRemovalError> PowerOff(const TUdisksStick& stick) const override;

    TUdisksLookup Known; // the answer to every lookup
    TOutcome<TRemovalError> Unmounted = TDone{};
    TOutcome<TRemovalError> PoweredOff = TDone{};
    mutable QStringList Calls;
};

// This machine's settings held in memory; calls recorded as "ReadMin" and "WriteMin <value>".
class TRecordingMachineSettings : public IMachineSettings {
public:
    QString ReadMin() const override;
    TOutcome<TMachineSettingsFailure> WriteMin(const QString& value) const override;
    QString ReadLanguage() const override;
    TOutcome<TMachineSettingsFailure> WriteLanguage(const QString& value) const override;
    std::optional<QRect> ReadGeometry() const override;
    TOutcome<TMachineSettingsFailure> WriteGeometry(const QRect& value) const override;

    mutable QString Min;
    mutable QString Language;
    QString ReadSummonKey() const override;
    TOutcome<TMachineSettingsFailure> WriteSummonKey(const QString& value) const override;

    mutable std::optional<QRect> Geometry;
    mutable QString SummonKey = DefaultSummonKey;
    std::optional<TMachineSettingsFailure> FailWith; // when set, every write fails with it
    mutable QStringList Calls;                       // the reads and writes of Min
};

// The autostart entry held in memory; calls recorded as "Exists", "Write <path>" and "Remove".
class TRecordingAutostart : public IAutostart {
public:
    bool Exists() const override;
    TOutcome<TAutostartFailure> Write(const QString& programPath) const override;
    void Remove() const override;

    mutable bool Present = false;
    // When set, every write fails with it; a link it refuses is named "<path>.link".
    std::optional<TAutostartRefusal> FailWith;
    mutable QStringList Calls;
};

// A global key as a test scripts it: every Bind is recorded as "Bind <key>" and ends as
// scripted; Press calls the key's handler as the desktop would.
class TRecordingGlobalShortcut : public IGlobalShortcut {
public:
    void SetPressed(const QString& description, std::function<void()> pressed) override
    {
        Description = description;
        m_pressed = std::move(pressed);
    }
    TOutcome<TGlobalKeyRefusal> Bind(const QString& keyText) override;
    TOutcome<TGlobalKeyRefusal> Bound() const override { return Outcome; }
    void Press() const;

    TOutcome<TGlobalKeyRefusal> Outcome = TDone{}; // of every Bind, and the state before one
    QStringList Calls;
    QString Description;

private:
    std::function<void()> m_pressed;
};

// Puts a recording service in the platform's place (until ResetPlatform, as at the end of a
// TTempDrive) and returns it: Install<TRecordingUdisks>(Platform().Udisks).
template <typename TRecording, typename TService>
TRecording* Install(std::unique_ptr<TService>& service)
{
    auto recording = std::make_unique<TRecording>();
    TRecording* installed = recording.get();
    service = std::move(recording);
    return installed;
}

// The whole of a file, or nothing when it cannot be read.
QByteArray ReadBytes(const QString& path);

class TFixedMountTable : public IMountTable {
public:
    QList<TMountEntry> Entries() const override { return Mounts; }
    QList<TMountEntry> Mounts;
};

class TFixedProgramLocation : public IProgramLocation {
public:
    QString FilePath() const override { return Path; }
    QString Path;
};

// A temporary removable drive: its own folder, mounted as a drive in a fake mount table, with
// "the program" at <drive>/velmo and the user's HOME and XDG folders inside a sibling folder.
// Launches, announcements, global keys and starts told to the desktop are recorded; removedrive
// starts undefined.
class TTempDrive {
public:
    TTempDrive();
    ~TTempDrive();
    TTempDrive(const TTempDrive&) = delete;
    TTempDrive& operator=(const TTempDrive&) = delete;

    QString Root() const { return m_drive; } // the drive's mount point
    QString ConfigHome() const { return m_home + "/config"; }
    QString ProgramPath() const { return m_drive + "/velmo"; }
    QString DataDir() const { return m_drive + "/data"; }

    // Moves "the program" to another file inside the drive.
    void SetProgramPath(const QString& path) { Program->Path = path; }

    // Writes a file (its folders made) and returns its path.
    QString WriteFile(const QString& relativePath, const QByteArray& content = "x") const;

    TFixedMountTable* Mounts;
    TFixedProgramLocation* Program;
    TRecordingLauncher* Launcher;
    TRecordingSessionBus* SessionBus;
    TRecordingGlobalShortcut* GlobalShortcut;
    TRecordingStartupFeedback* Startup;

private:
    QTemporaryDir m_temp;
    QString m_drive;
    QString m_home;
};
