#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// A program run as a child process and what it cost, from the kernel's account of it.
struct TMeasuredChild {
    int ExitCode = -1;     // -1 when a signal ended it
    double CpuSeconds = 0; // user and system time
    QByteArray Output;     // what it wrote to its standard output
};

// Runs the program with the arguments and waits for it; past `cpuLimitSeconds` of CPU time the
// kernel ends it. Nothing when it cannot be started.
std::optional<TMeasuredChild> RunMeasured(const QString& program, const QStringList& arguments,
                                          int cpuLimitSeconds);

// The peak resident memory of the calling process (VmHWM), in bytes; -1 when unknown.
qint64 OwnPeakMemory();
// The resident memory of the calling process now (VmRSS), in bytes; -1 when unknown.
qint64 OwnResidentMemory();
