#include "uRunProgram.h"

#include "uEnvironment.h"
#include "uFileKind.h"
#include "uPath.h"
#include "uPlatform.h"
#include "uShellWords.h"
#include "uStickSettings.h"
#include "uWithoutExecuteBit.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <optional>

namespace {

TStartResult Started(const QString& program, const QStringList& arguments)
{
    TProgramStart start;
    start.Order.Program = program;
    start.Order.Arguments = arguments;
    return start;
}

// A program of this computer given the arguments; `missing` says why the file cannot start
// without it.
TStartResult Installed(const QString& tool, const QStringList& arguments, TStartProblem missing)
{
    const QString path = QStandardPaths::findExecutable(tool);
    if (path.isEmpty())
        return StartRefused(missing);
    return Started(path, arguments);
}

TStartResult LaunchFor(const QString& file, const QString& parameters)
{
    const QFileInfo info(file);
    if (!info.exists())
        return StartRefused(TStartProblem::FileMissing);
    // A folder and a document take no parameters: the desktop's "open" is given just the path.
    if (info.isDir())
        return Installed("xdg-open", {file}, TStartProblem::NoFolderOpener);
    // By content, not by the execute bit: exFAT and NTFS drives give every file that bit.
    const bool windowsProgram = IsWindowsProgramName(file);
    if (!windowsProgram && LinuxProgramOf(file) == TLinuxProgram::None)
        return Installed("xdg-open", {file}, TStartProblem::NoDocumentOpener);
    const QString wine = windowsProgram ? QStandardPaths::findExecutable("wine") : QString();
    if (windowsProgram && wine.isEmpty())
        return StartRefused(TStartProblem::NoWine);
    const std::optional<QStringList> arguments = SplitShellWords(ExpandedPath(parameters));
    if (!arguments)
        return StartRefused(TStartProblem::UnclosedQuote);
    if (windowsProgram)
        return Started(wine, QStringList{file} + *arguments);
    // Asks the kernel, which also refuses every file on a drive mounted "noexec".
    if (info.isExecutable())
        return Started(file, *arguments);
    return StartWithoutExecuteBit(file, *arguments);
}

// The start in the program's folder, with its settings folders on the stick.
TStartResult StartFor(const QString& file, const QString& parameters)
{
    TStartResult start = LaunchFor(file, parameters);
    if (!start)
        return start;
    const auto settings = StickSettingsEnvironment(file);
    if (!settings) {
        TStartFailure failure;
        failure.Problem = TStartProblem::SettingsNotUsed;
        failure.Settings = settings.Failure();
        return Failed(failure);
    }
    start.Value().Order.WorkingFolder = TPath(file).FolderPart();
    start.Value().Order.Environment += settings.Value();
    return start;
}

} // namespace

TOutcome<TStartFailure> RunProgram(const QString& fileName, const QString& parameters,
                                   const QStringList& environment)
{
    const QString file = ExpandedPath(fileName);
    TStartResult start = StartFor(file, parameters);
    TStartFailure failure;
    if (start) {
        start.Value().Order.Environment += environment;
        const auto started = Platform().Launcher->StartDetached(start.Value().Order);
        if (started)
            return TDone{};
        failure.Problem = TStartProblem::LaunchFailed;
        failure.Launch = started.Failure();
    } else {
        failure = start.Failure();
    }
    failure.File = file;
    return Failed(failure);
}
