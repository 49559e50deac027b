#include "uFileKind.h"

namespace {

struct TKindByExtension {
    const char* Extension;
    TFileKind Kind;
};

constexpr TKindByExtension WindowsKinds[] = {
    {".exe", TFileKind::Program}, {".com", TFileKind::Command}, {".bat", TFileKind::Batch}};

// From the last "." of the file-name part, dot included; empty when there is none.
QStringView ExtensionOf(const QString& path)
{
    const QStringView name = QStringView(path).mid(path.lastIndexOf('/') + 1);
    const qsizetype dot = name.lastIndexOf('.');
    return dot < 0 ? QStringView() : name.mid(dot);
}

} // namespace

TFileKind FileKindOfName(const QString& path)
{
    const QStringView extension = ExtensionOf(path);
    for (const TKindByExtension& known : WindowsKinds) {
        if (extension.compare(QLatin1String(known.Extension), Qt::CaseInsensitive) == 0)
            return known.Kind;
    }
    return TFileKind::Other;
}

TFileKind FileKindOf(bool exists, const QString& path)
{
    return exists ? FileKindOfName(path) : TFileKind::Missing;
}

bool IsWindowsProgramName(const QString& path)
{
    return FileKindOfName(path) != TFileKind::Other;
}

QString WindowsProgramPatterns()
{
    QStringList patterns;
    for (const TKindByExtension& known : WindowsKinds)
        patterns.append(QString("*") + known.Extension);
    return patterns.join(' ');
}
