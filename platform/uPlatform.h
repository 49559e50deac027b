#pragma once

#include "uMountTable.h"
#include "uResult.h"
#include "uUdisksStick.h"

#include <QRect>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

// The services of the operating system that VELMO stands on. Each is an interface so tests
// can give a fake mount table, put "the program" in a temporary folder, and record launches,
// udisks2's steps, what the settings and the autostart entry are told and the starts the
// desktop is told of.

class IMountTable {
public:
    virtual ~IMountTable() = default;
    virtual QList<TMountEntry> Entries() const = 0;
};

class IProgramLocation {
public:
    virtual ~IProgramLocation() = default;
    // The absolute path of the program file; empty when its bytes are not text (UTF-8), since
    // no text would name that file again.
    virtual QString FilePath() const = 0;
};

// What to start: the program gets Program as its own name (argv[0]) and then the arguments,
// none of them ever seen by a shell.
struct TLaunchOrder {
    QString Program; // found on the PATH when it holds no "/"
    QStringList Arguments;
    QString WorkingFolder;   // empty: VELMO's own
    QStringList Environment; // "NAME=value", on top of VELMO's own environment
    // When not -1, an open file whose content is run in place of Program's file.
    int ImageFd = -1;
};

// Why a program did not start.
enum class TLaunchRefusal {
    NotFound,      // no such program on the PATH
    NoProcess,     // no process can be made (Error, when the system gave one)
    FolderRefused, // its working folder cannot be entered (Error)
    RunRefused,    // the system refuses to run it (Error)
};

struct TLaunchFailure {
    TLaunchRefusal Refusal = TLaunchRefusal::RunRefused;
    QString Program; // as ordered
    QString Folder;  // the working folder, as ordered
    int Error = 0;   // the system's error number; 0 for none

    bool operator==(const TLaunchFailure&) const = default;
};

class ILauncher {
public:
    virtual ~ILauncher() = default;
    // Starts the program on its own.
    virtual TOutcome<TLaunchFailure> StartDetached(const TLaunchOrder& order) = 0;
};

class ISessionBus {
public:
    virtual ~ISessionBus() = default;
    // Best effort: tells the session that programs it starts later see the variable.
    virtual void AnnounceEnvironment(const QString& name, const QString& value) = 0;
};

// udisks2, which releases a stick: unmounts its filesystem and powers off its drive.
class IUdisks {
public:
    virtual ~IUdisks() = default;
    // The stick whose block device is the path (/dev/sdb1), or why udisks2 gives none.
    virtual TUdisksLookup Lookup(const QString& devicePath) const = 0;
    virtual TOutcome<TRemovalError> Unmount(const TUdisksStick& stick) const = 0;
    virtual TOutcome<TRemovalError> PowerOff(const TUdisksStick& stick) const = 0;

    // The stick without the reason: none when udisks2 cannot be reached or does not know it.
    std::optional<TUdisksStick> StickOf(const QString& devicePath) const
    {
        return Lookup(devicePath).Stick;
    }
};

// Why this machine's settings were not written; the file keeps its old content.
enum class TMachineSettingsFailure {
    CannotCopy,    // the old file cannot be copied to be changed
    CannotWrite,   // the changed copy cannot be written
    CannotReplace, // the changed copy cannot take the old file's place
};

// This machine's settings for VELMO.
class IMachineSettings {
public:
    virtual ~IMachineSettings() = default;
    virtual QString ReadMin() const = 0; // empty when the setting is absent
    virtual TOutcome<TMachineSettingsFailure> WriteMin(const QString& value) const = 0;
    // The language chosen in the options, as LanguageChoiceKey writes it; empty when absent.
    virtual QString ReadLanguage() const = 0;
    virtual TOutcome<TMachineSettingsFailure> WriteLanguage(const QString& value) const = 0;
    // The main window's place (its frame's top left) and size (inside the frame) when it last
    // closed; none when absent or not a rectangle.
    virtual std::optional<QRect> ReadGeometry() const = 0;
    virtual TOutcome<TMachineSettingsFailure> WriteGeometry(const QRect& value) const = 0;
    // The key that brings VELMO forward, as Qt's portable text; empty for none, and the default
    // (Super+Alt+Space) when absent.
    virtual QString ReadSummonKey() const = 0;
    virtual TOutcome<TMachineSettingsFailure> WriteSummonKey(const QString& value) const = 0;
};

inline const QString DefaultSummonKey = "Meta+Alt+Space";

// Why VELMO cannot be started with the session from a program path.
enum class TAutostartRefusal {
    ControlCharacter, // the path holds a line break or another control character
    LinkMisread,      // the session would misread the path, and the folder for a link to it too
    NotWritten,       // the entry or its link cannot be written
};

struct TAutostartFailure {
    TAutostartRefusal Refusal = TAutostartRefusal::NotWritten;
    QString ProgramPath;
    QString LinkPath; // for LinkMisread

    bool operator==(const TAutostartFailure&) const = default;
};

// Whether the session starts VELMO when the user logs in.
class IAutostart {
public:
    virtual ~IAutostart() = default;
    virtual bool Exists() const = 0;
    // Starts the program at the path with the session from now on.
    virtual TOutcome<TAutostartFailure> Write(const QString& programPath) const = 0;
    // An entry that is already absent is no error.
    virtual void Remove() const = 0;
};

// Why the desktop does not pass a global key on to VELMO.
enum class TGlobalKeyRefusal {
    NoWay,      // the session offers no way that works: no X11 session to grab it in
    KeyUnknown, // not one key with modifiers, or no key of the keyboard gives it
    KeyTaken,   // another program holds it
    Declined,   // the desktop asked the user, who did not accept it
};

// A key that brings VELMO forward wherever the focus is.
class IGlobalShortcut {
public:
    virtual ~IGlobalShortcut() = default;
    // What a press of the bound key calls, from the event loop; the desktop may show the
    // description where the user confirms or changes the key.
    virtual void SetPressed(const QString& description, std::function<void()> pressed) = 0;
    // Binds the key in place of the one bound before. The key is Qt's portable text of a key
    // sequence ("Meta+Alt+Space"); an empty text binds none.
    virtual TOutcome<TGlobalKeyRefusal> Bind(const QString& keyText) = 0;
    // The outcome of the latest Bind; NoWay before the first.
    virtual TOutcome<TGlobalKeyRefusal> Bound() const = 0;
};

// A start the desktop shows as under way (the freedesktop startup notification on X11: a busy
// cursor, and the focus for the program's first window), until the program says its first
// window is there or VELMO ends the sign.
struct TStartupSign {
    QString Id;              // empty: this session shows no sign
    QStringList Environment; // "NAME=value" for the program, through which it ends the sign
};

class IStartupFeedback {
public:
    virtual ~IStartupFeedback() = default;
    // Tells the desktop that the program of that name starts now.
    virtual TStartupSign Begin(const QString& name) = 0;
    // Whether the program has said its first window is there (it ends the sign itself).
    virtual bool Ended(const QString& id) = 0;
    // Ends the sign, for a program that never says so or did not start.
    virtual void End(const QString& id) = 0;
};

struct TPlatform {
    std::unique_ptr<IMountTable> Mounts;
    std::unique_ptr<IProgramLocation> Program;
    std::unique_ptr<ILauncher> Launcher;
    std::unique_ptr<ISessionBus> SessionBus;
    std::unique_ptr<IUdisks> Udisks;
    std::unique_ptr<IMachineSettings> Settings;
    std::unique_ptr<IAutostart> Autostart;
    std::unique_ptr<IGlobalShortcut> GlobalShortcut;
    std::unique_ptr<IStartupFeedback> Startup;
};

// The process's services: the Linux ones unless a test has replaced them.
TPlatform& Platform();
void ResetPlatform();

// What the program's path and folder raise when the program's path is not text: nothing may
// then be put beside "the program", as it would land in another folder.
struct EProgramPathNotText : std::exception {
    const char* what() const noexcept override { return "the program's path is not text"; }
};

// Convenience readers used everywhere; they raise EProgramPathNotText.
QString ProgramFilePath();
QString ProgramFolder();
QString MountPointOfPath(const QString& absolutePath);

// The folder beside the program that holds its catalogue and what it keeps between runs.
inline const QString DataFolderName = "data";
QString DataFolderOf(const QString& programFolder);
