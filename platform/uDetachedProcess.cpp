/*
 * Starts a program detached from this process. Everything the child needs is encoded before
 * forking, and a double fork leaves the program in its own session with no parent here.
 * StartDetachedProcess finds the program file and builds the arguments and environment. Start then
 * opens /dev/null and a close-on-exec report pipe. RunProgram, in the grandchild, either execs or
 * writes a TChildFailure to the pipe. Because the pipe closes on a successful exec, the parent's
 * read sees end-of-file on success and a full failure record when the folder or exec step failed.
 */
#include "uDetachedProcess.h"

#include "uDescriptor.h"

#include <QFile>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A list of strings as execve takes it: pointers into the kept bytes, ending in a null.
class TStringVector {
public:
    void Add(QByteArray text) { m_texts.push_back(std::move(text)); }
    // Called once, when every string is in.
    void Finish()
    {
        // Pointers are taken only once every string is in, so no later Add can move the strings
        // they point into.
        for (QByteArray& text : m_texts)
            m_pointers.push_back(text.data());
        m_pointers.push_back(nullptr);
    }
    char* const* Pointers() const { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_texts;
    std::vector<char*> m_pointers;
};

// What the started process reports back when it fails before the program runs.
struct TChildFailure {
    // The step decides the refusal: Folder for chdir, Execute for exec.
    enum EStep : int { Folder, Execute } Step;
    int Error;
};

// Everything the child needs, made before the fork: after it, only system calls are safe.
struct TPrepared {
    QByteArray ProgramFile;
    QByteArray Folder;
    TStringVector Arguments;
    TStringVector Environment;
    int ImageFd = -1;
};

QByteArray NameOf(const QString& variable)
{
    return QFile::encodeName(variable.section('=', 0, 0));
}

// Keeps each inherited variable whose name no addition sets, then appends the additions. For
// example, with PATH=/bin inherited and the addition PATH=/opt, only PATH=/opt is passed on.
TStringVector EnvironmentWith(const QStringList& additions)
{
    TStringVector environment;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const QByteArray variable(*entry);
        const QByteArray name = variable.left(variable.indexOf('='));
        const bool replaced =
            std::any_of(additions.begin(), additions.end(),
                        [&](const QString& addition) { return NameOf(addition) == name; });
        if (!replaced)
            environment.Add(variable);
    }
    for (const QString& addition : additions)
        environment.Add(QFile::encodeName(addition));
    return environment;
}

// Runs in the second child: never returns.
[[noreturn]] void RunProgram(const TPrepared& prepared, int devNull, int reportFd)
{
    // The forked child inherits the caller's signal mask and SIGPIPE disposition, and an ignored
    // signal stays ignored across exec. Both are reset so the program starts with the defaults.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    dup2(devNull, STDIN_FILENO);
    TChildFailure failure{TChildFailure::Folder, 0};
    // An empty folder means staying in the inherited working folder.
    if (prepared.Folder.isEmpty() || chdir(prepared.Folder.constData()) == 0) {
        failure.Step = TChildFailure::Execute;
        char* const* argv = prepared.Arguments.Pointers();
        char* const* envp = prepared.Environment.Pointers();
        // When the order gives a descriptor for the program image, that descriptor is run instead
        // of a path.
        if (prepared.ImageFd >= 0)
            fexecve(prepared.ImageFd, argv, envp);
        else
            execve(prepared.ProgramFile.constData(), argv, envp);
    }
    // Reached only when chdir or exec failed. errno is taken here, before write can change it.
    failure.Error = errno;
    [[maybe_unused]] const ssize_t written = write(reportFd, &failure, sizeof failure);
    // _exit skips the atexit handlers and stdio buffers copied from the parent.
    _exit(127);
}

TOutcome<TLaunchFailure> Refused(TLaunchRefusal refusal, const TLaunchOrder& order, int error)
{
    return Failed(TLaunchFailure{refusal, order.Program, order.WorkingFolder, error});
}

TOutcome<TLaunchFailure> Refused(const TChildFailure& failure, const TLaunchOrder& order)
{
    return Refused(failure.Step == TChildFailure::Folder ? TLaunchRefusal::FolderRefused
                                                         : TLaunchRefusal::RunRefused,
                   order, failure.Error);
}

// Forks twice so that the program is a child of no one here; the first child ends at once.
TOutcome<TLaunchFailure> Start(TPrepared& prepared, const TLaunchOrder& order)
{
    // Both are close-on-exec: the program keeps neither, and the pipe's write end closes by itself
    // on a successful exec.
    TDescriptor devNull(open("/dev/null", O_RDONLY | O_CLOEXEC));
    int report[2];
    if (devNull.Get() < 0 || pipe2(report, O_CLOEXEC) != 0)
        return Refused(TLaunchRefusal::NoProcess, order, errno);
    TDescriptor reading(report[0]);
    TDescriptor writing(report[1]);
    // Made before the fork, so the child allocates nothing.
    prepared.Arguments.Finish();
    prepared.Environment.Finish();
    const pid_t child = fork();
    if (child < 0)
        return Refused(TLaunchRefusal::NoProcess, order, errno);
    if (child == 0) {
        // The new session, which the grandchild inherits, keeps the program out of this process's
        // session and controlling terminal.
        setsid();
        const pid_t program = fork();
        if (program == 0)
            RunProgram(prepared, devNull.Get(), writing.Get());
        // The first child exits at once, so the program has no parent here. Exit status 1 reports
        // that the second fork failed.
        _exit(program < 0 ? 1 : 0);
    }
    // The parent's own write end must close, or the read below would block instead of seeing
    // end-of-file.
    writing = TDescriptor();
    int status = 0;
    // Reaping the first child leaves no zombie, and an interrupted wait is restarted.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return Refused(TLaunchRefusal::NoProcess, order, 0);
    TChildFailure failure{};
    ssize_t got = 0;
    do
        got = read(reading.Get(), &failure, sizeof failure);
    while (got < 0 && errno == EINTR);
    // A full record means the grandchild failed before the program ran. Zero bytes means exec
    // succeeded and closed the pipe.
    if (got == sizeof failure)
        return Refused(failure, order);
    return TDone{};
}

} // namespace

TOutcome<TLaunchFailure> StartDetachedProcess(const TLaunchOrder& order)
{
    TPrepared prepared;
    // Without an image descriptor, a name with a slash is used as it is, and any other name is
    // searched for on PATH.
    if (order.ImageFd < 0) {
        const QString file = order.Program.contains('/')
                                 ? order.Program
                                 : QStandardPaths::findExecutable(order.Program);
        if (file.isEmpty())
            return Refused(TLaunchRefusal::NotFound, order, 0);
        prepared.ProgramFile = QFile::encodeName(file);
    }
    prepared.ImageFd = order.ImageFd;
    prepared.Folder = QFile::encodeName(order.WorkingFolder);
    // argv[0] is the program name as the order gave it, not the file it resolved to.
    prepared.Arguments.Add(QFile::encodeName(order.Program));
    for (const QString& argument : order.Arguments)
        prepared.Arguments.Add(QFile::encodeName(argument));
    prepared.Environment = EnvironmentWith(order.Environment);
    return Start(prepared, order);
}
