// Writes the AppImage reader fuzzer's seed corpus: small AppImages whose icon is found each
// way, compressed and not (so that changed bytes reach the file system's own structures), and
// AppImages whose icon is an SVG that costs much to draw, as a hostile stick may hold them.
#include "AppImageFixture.h"
#include "HostileSvg.h"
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

// The SVG icons of the hostile seeds; compressed by mksquashfs, each seed stays within the
// fuzzer's longest input.
QList<QByteArray> HostileIcons()
{
    return {SvgOfShapes(4 * 1024 * 1024), NestedSvg(100000), GradientSvg(300, 4, 100),
            UseBombSvg(24, 2), EntityBombSvg()};
}

// An AppImage of the folder as the next seed; false, saying why, when it cannot be written.
bool WriteSeed(const QString& corpus, int seed, const QString& folder, bool made,
               const QStringList& options)
{
    QString why;
    const QByteArray image = made ? SquashFsImageOf(folder, &why, options) : QByteArray();
    const QString path = QString("%1/seed%2.AppImage").arg(corpus).arg(seed);
    if (!image.isEmpty() && WriteAppImage(path, image))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(why));
    return false;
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
            const QString folder = work.filePath("AppDir");
            if (!WriteSeed(argv[1], ++seed, folder, MakeAppDir(folder, dirIcon), options))
                return 1;
        }
    }
    for (const QByteArray& svg : HostileIcons()) {
        QTemporaryDir work;
        const QString folder = work.filePath("AppDir");
        const bool made = MakeAppDir(folder, "none") && Write(folder + "/.DirIcon", svg);
        if (!WriteSeed(argv[1], ++seed, folder, made, {}))
            return 1;
    }
    return 0;
}
