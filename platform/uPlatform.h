#pragma once

#include "uMountTable.h"

#include <QString>
#include <QStringList>
#include <memory>

// The services of the operating system that VELMO stands on. Each is an interface so tests
// can give a fake mount table, put "the program" in a temporary folder and record launches.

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

class ILauncher {
public:
    virtual ~ILauncher() = default;
    // Starts the program on its own; returns the reason when it cannot be started.
    virtual QString StartDetached(const TLaunchOrder& order) = 0;
};

class ISessionBus {
public:
    virtual ~ISessionBus() = default;
    // Best effort: tells the session that programs it starts later see the variable.
    virtual void AnnounceEnvironment(const QString& name, const QString& value) = 0;
};

struct TPlatform {
    std::unique_ptr<IMountTable> Mounts;
    std::unique_ptr<IProgramLocation> Program;
    std::unique_ptr<ILauncher> Launcher;
    std::unique_ptr<ISessionBus> SessionBus;
};

// The process's services: the Linux ones unless a test has replaced them.
TPlatform& Platform();
void ResetPlatform();

// Convenience readers used everywhere. The program's path and folder raise
// UnstorableProgramPathMessage() when the program's path is not text: nothing may then be put
// beside "the program", as it would land in another folder.
QString ProgramFilePath();
QString ProgramFolder();
QString UnstorableProgramPathMessage();
QString MountPointOfPath(const QString& absolutePath);

// The folder beside the program that holds its catalogue and what it keeps between runs.
inline const QString DataFolderName = "data";
QString DataFolderOf(const QString& programFolder);
