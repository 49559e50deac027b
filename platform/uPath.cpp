/*
 * Text operations on file-system paths that work only on the characters of the stored string. No
 * call touches the disk; the only byte conversion is through QFile's name encoding, in FromBytes
 * and Bytes.
 */
#include "uPath.h"

#include <QFile>

TPath::TPath(QString text)
    : m_text(std::move(text))
{
}

std::optional<TPath> TPath::FromBytes(const QByteArray& bytes)
{
    QString text = QFile::decodeName(bytes);
    // Bytes that are not valid in the encoding decode to other characters. Those encode to
    // different bytes, so the round trip fails.
    if (QFile::encodeName(text) != bytes)
        return std::nullopt;
    return TPath(std::move(text));
}

QByteArray TPath::Bytes() const
{
    return QFile::encodeName(m_text);
}

QString TPath::FileName() const
{
    // With no "/", lastIndexOf gives -1 and the whole text is the name. For "a.tar.gz" the title
    // is "a.tar" and the extension ".gz".
    return m_text.mid(m_text.lastIndexOf('/') + 1);
}

QString TPath::Title() const
{
    const QString name = FileName();
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? name : name.left(dot);
}

QString TPath::Extension() const
{
    const QString name = FileName();
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QString() : name.mid(dot);
}

QString TPath::FolderPart() const
{
    return m_text.left(m_text.lastIndexOf('/') + 1);
}

TPath TPath::Folder() const
{
    const qsizetype slash = m_text.lastIndexOf('/');
    // "/x" gives "/", "/a/b" gives "/a", and "x" (slash at -1, clamped to 0) gives an empty path.
    return TPath(slash == 0 ? QStringLiteral("/") : m_text.left(std::max<qsizetype>(slash, 0)));
}

TPath TPath::WithoutTrailingSlash() const
{
    QString text = m_text;
    // "size() > 1" keeps the root: "///" becomes "/".
    while (text.size() > 1 && text.endsWith('/'))
        text.chop(1);
    return TPath(text);
}

TPath TPath::WithTrailingSlash() const
{
    return m_text.isEmpty() || m_text.endsWith('/') ? *this : TPath(m_text + '/');
}

QString TPath::Below(const TPath& folder) const
{
    const QString& base = folder.m_text;
    // "/media/ab" starts with "/media/a", but the next character is 'b', not '/', so it is not
    // below. A base ending in "/" needs no such check.
    if (!m_text.startsWith(base) ||
        (base.size() < m_text.size() && !base.endsWith('/') && m_text[base.size()] != '/'))
        return {};
    QString rest = m_text.mid(base.size());
    if (rest.startsWith('/'))
        rest.remove(0, 1);
    return rest;
}

TPath TPath::operator/(QStringView name) const
{
    if (name.isEmpty())
        return *this;
    if (m_text.isEmpty())
        return TPath(name.toString());
    QString joined = m_text;
    if (!joined.endsWith('/'))
        joined += '/';
    joined += name;
    return TPath(joined);
}

bool TPath::IsAtOrUnder(const TPath& folder) const
{
    const QString& path = m_text;
    const QString& base = folder.m_text;
    // "/media/a/x" against "/media/a": it is longer, starts with the base, and has '/' at index 8.
    return path == base ||
           (path.size() > base.size() && path.startsWith(base) && path[base.size()] == '/');
}

bool TPath::IsUnder(const TPath& folder) const
{
    return *this != folder && IsAtOrUnder(folder);
}

bool TPath::IsStepName(QStringView name)
{
    return name == u"." || name == u"..";
}

bool TPath::IsStepName(QByteArrayView name)
{
    return name == "." || name == "..";
}
