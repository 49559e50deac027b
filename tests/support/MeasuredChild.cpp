/*
 * Runs a program as a forked child under a CPU-time limit, reads its standard output through a
 * pipe, and takes its exit code and CPU time from wait4's resource account. It also reads the
 * calling process's own memory figures from /proc/self/status.
 */
#include "MeasuredChild.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

double Seconds(const timeval& time)
{
    // Microseconds become a fraction of a second: 2 s and 500000 µs give 2.5.
    return static_cast<double>(time.tv_sec) + static_cast<double>(time.tv_usec) / 1e6;
}

QByteArray ReadAll(int descriptor)
{
    QByteArray bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(descriptor, buffer, sizeof buffer);
        if (got > 0)
            bytes.append(buffer, got);
        else if (got == 0 || errno != EINTR)
            return bytes;
    }
}

// A figure of the calling process's memory in /proc/self/status, as "<field>: <n> kB".
qint64 OwnMemoryFigure(const QByteArray& field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        // The colon stops a longer field name with the same start from matching. The first number
        // after it is in kB and is multiplied by 1024: "VmRSS:  2048 kB" gives 2097152.
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
}

} // namespace

std::optional<TMeasuredChild> RunMeasured(const QString& program, const QStringList& arguments,
                                          int cpuLimitSeconds)
{
    // words owns the argument bytes and argv only points into them, so words must outlive execv.
    std::vector<QByteArray> words{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        words.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);
    int output[2];
    // O_CLOEXEC keeps both pipe ends out of the executed program; dup2 gives it a standard output
    // without that flag.
    if (pipe2(output, O_CLOEXEC) != 0)
        return {};
    const pid_t child = fork();
    if (child < 0) {
        close(output[0]);
        close(output[1]);
        return {};
    }
    if (child == 0) {
        // Soft and hard limits are the same, so the kernel ends the child once it has used that
        // many CPU seconds.
        const rlimit cpu{static_cast<rlim_t>(cpuLimitSeconds),
                         static_cast<rlim_t>(cpuLimitSeconds)};
        setrlimit(RLIMIT_CPU, &cpu);
        dup2(output[1], STDOUT_FILENO);
        execv(argv[0], argv.data());
        // 127 is the exit code when execv fails.
        _exit(127);
    }
    // The parent must close its write end, or ReadAll would never see end of file.
    close(output[1]);
    TMeasuredChild measured;
    // Output is read fully before waiting, so a child that fills the pipe is never left blocked
    // while the parent waits for it.
    measured.Output = ReadAll(output[0]);
    close(output[0]);
    int status = 0;
    rusage usage{};
    pid_t waited = -1;
    // wait4 is retried when a signal interrupts it, and it fills usage with the child's user and
    // system times.
    do
        waited = wait4(child, &status, 0, &usage);
    while (waited < 0 && errno == EINTR);
    if (waited != child)
        return {};
    // A child ended by a signal, such as one stopped at the CPU limit, reports -1.
    measured.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    measured.CpuSeconds = Seconds(usage.ru_utime) + Seconds(usage.ru_stime);
    return measured;
}

qint64 OwnPeakMemory()
{
    return OwnMemoryFigure("VmHWM");
}

qint64 OwnResidentMemory()
{
    return OwnMemoryFigure("VmRSS");
}
