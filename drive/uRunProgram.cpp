#include "uRunProgram.h"

#include "uEnvironment.h"
#include "uError.h"
#include "uFileKind.h"
#include "uPath.h"
#include "uPlatform.h"
#include "uShellWords.h"
#include "uWithoutExecuteBit.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {

EVelmoError CannotStart(const QString& file, const QString& reason)
{
    return EVelmoError(QString("Cannot start %1: %2").arg(file, reason));
}

// The path of a program of this computer; `missing` says why the file cannot start without it.
QString Installed(const QString& program, const QString& file, const QString& missing)
{
    const QString path = QStandardPaths::findExecutable(program);
    if (path.isEmpty())
        throw CannotStart(file, missing);
    return path;
}

QStringList ArgumentsFor(const QString& file, const QString& parameters)
{
    const std::optional<QStringList> words = SplitShellWords(ExpandedPath(parameters));
    if (!words)
        throw CannotStart(file, "a quote in the parameters is never closed");
    return *words;
}

TProgramStart Started(const QString& program, const QStringList& arguments)
{
    TProgramStart start;
    start.Order.Program = program;
    start.Order.Arguments = arguments;
    return start;
}

TProgramStart LaunchFor(const QString& file, const QString& parameters)
{
    const QFileInfo info(file);
    if (!info.exists())
        throw CannotStart(file, "the file does not exist");
    // A folder and a document take no parameters: the desktop's "open" is given just the path.
    if (info.isDir())
        return Started(Installed("xdg-open", file, "xdg-open is not installed (it opens folders)"),
                       {file});
    if (IsWindowsProgramName(file))
        return Started(Installed("wine", file,
                                 "it is a Windows program, and Wine, which starts Windows "
                                 "programs, is not installed on this computer"),
                       QStringList{file} + ArgumentsFor(file, parameters));
    // By content, not by the execute bit: exFAT and NTFS drives give every file that bit.
    if (LinuxProgramOf(file) == TLinuxProgram::None)
        return Started(
            Installed("xdg-open", file, "xdg-open is not installed (it opens documents)"), {file});
    // Asks the kernel, which also refuses every file on a drive mounted "noexec".
    if (info.isExecutable())
        return Started(file, ArgumentsFor(file, parameters));
    TProgramStart start = StartWithoutExecuteBit(file, ArgumentsFor(file, parameters));
    if (!start.Refusal.isEmpty())
        throw CannotStart(file, start.Refusal);
    return start;
}

} // namespace

void RunProgram(const QString& fileName, const QString& parameters)
{
    const QString file = ExpandedPath(fileName);
    TProgramStart start = LaunchFor(file, parameters);
    start.Order.WorkingFolder = TPath(file).FolderPart();
    if (const auto started = Platform().Launcher->StartDetached(start.Order); !started)
        throw ELaunchFailed(file, started.Failure());
}
