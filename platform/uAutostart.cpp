#include "uAutostart.h"

#include "uFileReplace.h"
#include "uPathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Characters the session's starters read against the Desktop Entry rules in Exec's program
// word: GLib looks for the file before it undoes "%%" and systemd never undoes it there;
// systemd's generator undoes C escapes once more, passes "$" and "`" on with escapes its own
// unit parser does not know, and refuses quotes in a program's name.
bool StartersMisread(const QString& path)
{
    for (const QChar c : path)
        if (c == '%' || c == '\\' || c == '$' || c == '`' || c == '"' || c == '\'')
            return true;
    return false;
}

QString LinkFolder()
{
    return QFileInfo(TAutostartEntry::LinkPath()).absolutePath();
}

TOutcome<TAutostartFailure> Refused(TAutostartRefusal refusal, const QString& programPath,
                                    const QString& linkPath = {})
{
    return Failed(TAutostartFailure{refusal, programPath, linkPath});
}

// Points the link at the program, replacing an older link in one step.
TOutcome<TAutostartFailure> MakeLink(const QString& programPath)
{
    const QString link = TAutostartEntry::LinkPath();
    if (StartersMisread(link) || HasControlCharacter(link))
        return Refused(TAutostartRefusal::LinkMisread, programPath, link);
    const QByteArray folder = QFile::encodeName(LinkFolder());
    QDir().mkpath(QFileInfo(LinkFolder()).absolutePath());
    const QByteArray fresh = QFile::encodeName(link + ".new");
    unlink(fresh.constData());
    const bool made = (mkdir(folder.constData(), 0700) == 0 || errno == EEXIST) &&
                      symlink(QFile::encodeName(programPath).constData(), fresh.constData()) == 0 &&
                      rename(fresh.constData(), QFile::encodeName(link).constData()) == 0;
    if (!made)
        return Refused(TAutostartRefusal::NotWritten, programPath);
    return TDone{};
}

void RemoveLink()
{
    unlink(QFile::encodeName(TAutostartEntry::LinkPath()).constData());
}

// The escapes every string value of a desktop entry has; readers undo them first.
QString EscapeString(const QString& value)
{
    QString text;
    for (const QChar c : value) {
        if (c == '\\')
            text += "\\\\";
        else if (c == '\n')
            text += "\\n";
        else if (c == '\t')
            text += "\\t";
        else if (c == '\r')
            text += "\\r";
        else
            text += c;
    }
    return text;
}

// One argument of an Exec command line, so that blanks and shell characters stay literal;
// "%" would otherwise start a field code.
QString QuoteArgument(const QString& argument)
{
    QString text = "\"";
    for (const QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            text += '\\';
        else if (c == '%')
            text += '%';
        text += c;
    }
    return text + '"';
}

QString EntryText(const QString& programPath)
{
    // TryExec lets a session that does not have the drive skip the entry silently. The name is
    // the same in every language VELMO speaks; the localized keys say so to a desktop that looks.
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=VELMO\n"
           "Name[zh_TW]=VELMO\n"
           "Name[zh_CN]=VELMO\n"
           "Exec=" +
           TAutostartEntry::ExecValue(programPath) + "\nTryExec=" + EscapeString(programPath) +
           '\n';
}

} // namespace

QString TAutostartEntry::LinkPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           "/velmo/autostart/velmo";
}

QString TAutostartEntry::FilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/autostart/velmo.desktop";
}

bool TAutostartEntry::Exists() const
{
    return QFileInfo::exists(FilePath());
}

QString TAutostartEntry::ExecValue(const QString& programPath)
{
    return EscapeString(QuoteArgument(programPath));
}

TOutcome<TAutostartFailure> TAutostartEntry::Write(const QString& programPath) const
{
    // The entry is read line by line: a line break would add keys of its own.
    if (HasControlCharacter(programPath))
        return Refused(TAutostartRefusal::ControlCharacter, programPath);
    // A path that a starter would misread is started through a link that VELMO keeps in the
    // user's own data folder; without the drive the link dangles and TryExec skips the entry.
    const bool throughLink = StartersMisread(programPath);
    if (throughLink) {
        if (auto linked = MakeLink(programPath); !linked)
            return linked;
    }
    QDir().mkpath(QFileInfo(FilePath()).absolutePath());
    const QString startedPath = throughLink ? LinkPath() : programPath;
    if (!ReplaceFileContent(FilePath(), EntryText(startedPath).toUtf8()))
        return Refused(TAutostartRefusal::NotWritten, programPath);
    if (!throughLink)
        RemoveLink();
    return TDone{};
}

void TAutostartEntry::Remove() const
{
    QFile::remove(FilePath());
    RemoveLink();
}
