#include "uRemovalFolder.h"

#include "uAtOrUnder.h"
#include "uCommon.h"
#include "uEnvironment.h"
#include "uPlatform.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folder as the messages show it: with one trailing "/", like the folder part of a path.
QString Shown(const QString& folder)
{
    return folder.endsWith('/') ? folder : folder + '/';
}

QString Refused(const QString& why)
{
    return why + "，不能物理删除！";
}

// The leading %NAME% of a stored path when it expands to nothing (undefined or empty).
QString EmptyLeadingReference(const QString& storedPath)
{
    const qsizetype close = storedPath.startsWith('%') ? storedPath.indexOf('%', 1) : -1;
    if (close < 0)
        return {};
    const QString reference = storedPath.left(close + 1);
    const QString value = Env->ExpandString(reference);
    return value == reference || value.isEmpty() ? reference : QString();
}

QString CanonicalOrClean(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(path) : canonical;
}

} // namespace

QString ProtectionOf(const QString& canonicalFolder)
{
    const QString shown = Shown(canonicalFolder);
    if (canonicalFolder == "/" || MountPointOfPath(canonicalFolder) == canonicalFolder)
        return Refused("目录[" + shown + "]是文件系统的根目录");
    if (IsAtOrUnder(CanonicalOrClean(QDir::homePath()), canonicalFolder))
        return Refused("目录[" + shown + "]是用户主目录或包含用户主目录");
    const QString program = CanonicalOrClean(ProgramFolder());
    if (IsAtOrUnder(program, canonicalFolder) ||
        canonicalFolder == CanonicalOrClean(program + "/data"))
        return Refused("目录[" + shown + "]包含VELMO程序或其数据");
    return {};
}

TRemovalFolder ResolveRemovalFolder(const QString& storedPath)
{
    const QString written = FolderPartOf(Env->ExpandPath(storedPath));
    const QString reference = EmptyLeadingReference(storedPath);
    if (!reference.isEmpty())
        return {{}, "环境变量" + reference + "未定义或为空，不能物理删除目录[" + written + "]！"};
    if (!written.startsWith('/'))
        return {{}, Refused("目录[" + written + "]不是绝对路径")};
    const QFileInfo folder(written);
    const QString canonical = folder.canonicalFilePath();
    if (canonical.isEmpty() || !folder.isDir()) {
        // "Apps/../VELMO/" names VELMO's folder even where Apps is missing: that is the reason.
        const QString protection = ProtectionOf(CanonicalOrClean(written));
        return {{}, protection.isEmpty() ? Refused("目录[" + written + "]不存在") : protection};
    }
    const QString drive = MountPointOfPath(written);
    if (MountPointOfPath(canonical) != drive)
        return {{},
                Refused("目录[" + written + "]实际是磁盘[" + drive + "]以外的目录[" +
                        Shown(canonical) + "]")};
    const QString protection = ProtectionOf(canonical);
    if (!protection.isEmpty())
        return {{}, protection};
    return {Shown(canonical), {}};
}
