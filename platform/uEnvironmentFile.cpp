#include "uEnvironmentFile.h"

#include "uError.h"
#include "uPathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

// Every line but the variable's own, byte for byte, each ended by a line break.
QByteArray OtherLines(const QByteArray& text, const QByteArray& prefix)
{
    QByteArray kept;
    for (qsizetype start = 0; start < text.size();) {
        const qsizetype lineBreak = text.indexOf('\n', start);
        const qsizetype end = lineBreak < 0 ? text.size() : lineBreak;
        const QByteArray line = text.mid(start, end - start);
        if (!line.startsWith(prefix))
            kept += line + '\n';
        start = end + 1;
    }
    return kept;
}

} // namespace

TEnvironmentFile::TEnvironmentFile(QString filePath)
    : m_filePath(std::move(filePath))
{
}

QString TEnvironmentFile::UserFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/environment.d/60-velmo.conf";
}

QString TEnvironmentFile::MachineFilePath()
{
    return "/etc/environment.d/60-velmo.conf";
}

QString TEnvironmentFile::Escape(const QString& value)
{
    QString text = "\"";
    for (const QChar c : value) {
        if (c == '\\' || c == '"' || c == '`')
            text += '\\';
        else if (c == '$')
            text += '$';
        text += c;
    }
    return text + '"';
}

bool TEnvironmentFile::Write(const QString& name, const QString& value) const
{
    // A line break would end the line early and let the rest of the value define variables of
    // its own; the session drops a value with any other control character.
    if (HasControlCharacter(value))
        throw EVelmoError(QString("Cannot keep %1 for the session: its value \"%2\" holds a line "
                                  "break or another control character")
                              .arg(name, value));
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return false;

    QByteArray text;
    QFile current(m_filePath);
    if (current.open(QIODevice::ReadOnly))
        text = current.readAll();
    const QByteArray line = (name + '=' + Escape(value) + '\n').toUtf8();
    const QByteArray content = OtherLines(text, (name + '=').toUtf8()) + line;

    QSaveFile file(m_filePath);
    const bool written =
        file.open(QIODevice::WriteOnly) && file.write(content) >= 0 && file.commit();
    if (!written)
        throw EVelmoError(QString("Failed to set data for '%1'").arg(name));
    return true;
}
