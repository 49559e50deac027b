// Writes the AppImage reader fuzzer's seed corpus: small AppImages whose icon is found each
// way, compressed and not (so that changed bytes reach the file system's own structures).
#include "AppImageFixture.h"
#include "PngBytes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <cstdio>

namespace {

QByteArray TinyPng()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    return PngBytes(image);
}

bool Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// An AppDir with a desktop entry and an icon, and .DirIcon as a file, a link, or not at all.
bool MakeAppDir(const QString& folder, const QString& dirIcon)
{
    QDir().mkpath(folder + "/usr/share");
    const bool written =
        Write(folder + "/AppRun", "#!/bin/sh\n") &&
        Write(folder + "/app.desktop", "[Desktop Entry]\nType=Application\nName=Seed\n"
                                       "Name[de]=Saat\nExec=AppRun\nIcon=app\n") &&
        Write(folder + "/usr/share/app.png", TinyPng()) &&
        QFile::link("usr/share/app.png", folder + "/app.png");
    if (dirIcon == "file")
        return written && Write(folder + "/.DirIcon", TinyPng());
    if (dirIcon == "link")
        return written && QFile::link("app.png", folder + "/.DirIcon");
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_appimage_seeds FOLDER\n");
        return 2;
    }
    const QStringList uncompressed{"-noI", "-noD", "-noF", "-noX"};
    int seed = 0;
    for (const QString dirIcon : {"file", "link", "none"}) {
        for (const QStringList& options : {QStringList(), uncompressed}) {
            QTemporaryDir work;
            QString why;
            const QString folder = work.filePath("AppDir");
            const QByteArray image =
                MakeAppDir(folder, dirIcon) ? SquashFsImageOf(folder, &why, options) : QByteArray();
            const QString path = QString("%1/seed%2.AppImage").arg(argv[1]).arg(++seed);
            if (image.isEmpty() || !WriteAppImage(path, image)) {
                std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(why));
                return 1;
            }
        }
    }
    return 0;
}
