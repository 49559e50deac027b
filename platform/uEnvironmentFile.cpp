#include "uEnvironmentFile.h"

#include "uFileReplace.h"
#include "uPathText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

// The file's bytes, empty when it does not exist; nothing when it exists but cannot be read.
std::optional<QByteArray> Content(const QString& filePath)
{
    QFile file(filePath);
    if (file.open(QIODevice::ReadOnly))
        return file.readAll();
    return file.exists() ? std::nullopt : std::optional<QByteArray>(QByteArray());
}

// The reverse of TEnvironmentFile::Escape; a value without quotes takes the same escapes.
QString Unescape(const QString& text)
{
    const bool quoted = text.size() >= 2 && text.startsWith('"') && text.endsWith('"');
    const QString inner = quoted ? text.mid(1, text.size() - 2) : text;
    QString value;
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const bool escaped = inner[i] == '\\' || (inner[i] == '$' && inner.mid(i + 1, 1) == "$");
        if (escaped && i + 1 < inner.size())
            ++i;
        value += inner[i];
    }
    return value;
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

std::optional<QString> TEnvironmentFile::Read(const QString& name) const
{
    const QByteArray prefix = (name + '=').toUtf8();
    std::optional<QString> value;
    for (const QByteArray& line : Content(m_filePath).value_or(QByteArray()).split('\n')) {
        if (line.startsWith(prefix))
            value = Unescape(QString::fromUtf8(line.mid(prefix.size())));
    }
    return value;
}

TOutcome<TEnvironmentFailure> TEnvironmentFile::Write(const QString& name,
                                                      const QString& value) const
{
    const auto refused = [&](TEnvironmentRefusal refusal, int error = 0) {
        return Failed(TEnvironmentFailure{refusal, name, value, m_filePath, error});
    };
    // A line break would end the line early and let the rest of the value define variables of
    // its own; the session drops a value with any other control character.
    if (HasControlCharacter(value))
        return refused(TEnvironmentRefusal::ControlCharacter);
    const QString folder = QFileInfo(m_filePath).absolutePath();
    if (!QDir().mkpath(folder))
        return refused(TEnvironmentRefusal::FolderNotMade);

    // Writing without the old lines would drop them.
    const std::optional<QByteArray> old = Content(m_filePath);
    if (!old)
        return refused(TEnvironmentRefusal::NotRead);
    const QByteArray line = (name + '=' + Escape(value) + '\n').toUtf8();
    const auto written =
        ReplaceFileContent(m_filePath, OtherLines(*old, (name + '=').toUtf8()) + line);
    if (!written)
        return refused(TEnvironmentRefusal::NotWritten, written.Failure().Error);
    return TDone{};
}
