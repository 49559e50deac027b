#include "uBundledFiles.h"

#include "uPath.h"

#include <QCoreApplication>
#include <QDir>
#include <QFontDatabase>

void AddBundledPlugins(const QString& programFolder)
{
    const QString plugins = (TPath(programFolder) / u"plugins").Text();
    // Only these: the host's own Qt plugins, of another Qt perhaps, must never be loaded.
    if (QFileInfo(plugins).isDir())
        QCoreApplication::setLibraryPaths({plugins});
}

namespace {

// Fontconfig, which Qt has read already, knows the fonts of the desktop and the languages each
// covers.
bool DesktopFontsDrawChinese()
{
    return !QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty() &&
           !QFontDatabase::families(QFontDatabase::TraditionalChinese).isEmpty();
}

} // namespace

void AddBundledFonts(const QString& programFolder)
{
    // Reading the bundled font costs a slow stick a quarter of a second at every start.
    if (DesktopFontsDrawChinese())
        return;
    const QDir fonts((TPath(programFolder) / u"fonts").Text());
    // Qt hands a file on disk to fontconfig by its name, which reads its tables, not the whole
    // file; the stick's read-ahead may still bring in most of it.
    for (const QString& name : fonts.entryList({"*.ttc", "*.ttf", "*.otf"}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}
