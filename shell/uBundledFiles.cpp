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

void AddBundledFonts(const QString& programFolder)
{
    const QDir fonts((TPath(programFolder) / u"fonts").Text());
    // Qt hands a file on disk to fontconfig by its name and never reads it whole.
    for (const QString& name : fonts.entryList({"*.ttc", "*.ttf", "*.otf"}, QDir::Files))
        QFontDatabase::addApplicationFont(fonts.filePath(name));
}
