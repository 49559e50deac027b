#include "uAutorunScript.h"

#include "uPath.h"

namespace {

// Single quotes keep every character as it is; a quote itself is closed, escaped and reopened.
QString ShellQuoted(QString text)
{
    return '\'' + text.replace('\'', "'\\''") + '\'';
}

} // namespace

QByteArray AutorunScriptText(const QString& programFolder)
{
    const QString startScript = (TPath(".") / programFolder / StartScriptName).Text();
    return QString("#!/bin/sh\n"
                   "# Written by VELMO: starts VELMO from this drive. The desktop asks before it "
                   "runs this file.\n"
                   "case $0 in */*) cd -- \"${0%/*}\" || exit 1 ;; esac\n"
                   "exec sh %1 \"$@\"\n")
        .arg(ShellQuoted(startScript))
        .toUtf8();
}
