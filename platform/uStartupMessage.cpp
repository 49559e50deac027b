/*
 * Writes and reads the text of startup notification messages. StartupMessage joins the kind, a ':'
 * and one KEY="value" per field. ParseStartupMessage splits such text back: the kind up to the
 * first ':', then each key up to the next '=', with ValueFrom undoing what Quoted added.
 */
#include "uStartupMessage.h"

namespace {

QString Quoted(QString value)
{
    // Backslashes are doubled before quotes are escaped, so the backslash added for a '"' is not
    // doubled again: a"b becomes "a\"b".
    value.replace('\\', "\\\\").replace('"', "\\\"");
    return '"' + value + '"';
}

// Reads one value from `at`, quoted in parts or not, up to an unquoted blank.
QString ValueFrom(const QString& text, qsizetype& at)
{
    QString value;
    bool quoted = false;
    for (; at < text.size(); ++at) {
        const QChar c = text[at];
        // A backslash keeps the next character as it is, even a '"' or a blank; a backslash at the
        // very end is kept itself.
        if (c == '\\' && at + 1 < text.size())
            value += text[++at];
        else if (c == '"')
            quoted = !quoted;
        else if (c == ' ' && !quoted)
            break;
        else
            value += c;
    }
    return value;
}

} // namespace

QByteArray StartupMessage(const QString& kind, const TStartupFields& fields)
{
    QString text = kind + ':';
    for (const auto& [key, value] : fields)
        text += ' ' + key + '=' + Quoted(value);
    return text.toUtf8();
}

QString TParsedStartupMessage::Field(const QString& key) const
{
    for (const auto& [name, value] : Fields)
        if (name == key)
            return value;
    return {};
}

TParsedStartupMessage ParseStartupMessage(const QByteArray& bytes)
{
    const QString text = QString::fromUtf8(bytes);
    const qsizetype colon = text.indexOf(':');
    if (colon < 0)
        return {};
    TParsedStartupMessage message{text.left(colon), {}};
    qsizetype at = colon + 1;
    while (at < text.size()) {
        if (text[at] == ' ') {
            ++at;
            continue;
        }
        const qsizetype equals = text.indexOf('=', at);
        // Text after the last field with no '=' ends parsing and is dropped.
        if (equals < 0)
            break;
        const QString key = text.mid(at, equals - at);
        at = equals + 1;
        message.Fields.append({key, ValueFrom(text, at)});
    }
    return message;
}
