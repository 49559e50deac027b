// Makes a program's picture as VELMO does, in a process of its own so that a test can measure
// what making it costs: writes the picture to a PNG file and its own peak memory, in bytes, to
// the standard output. Usage: icon_maker PROGRAM PICTURE.png

#include "MeasuredChild.h"
#include "uEnvironment.h"
#include "uShortCut.h"

#include <QFile>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: icon_maker PROGRAM PICTURE.png\n");
        return 2;
    }
    TQShortCut shortCut;
    shortCut.FileName = QFile::decodeName(argv[1]);
    shortCut.LoadIcon();
    if (!shortCut.Icon.save(QFile::decodeName(argv[2]), "PNG"))
        return 1;
    std::printf("%lld\n", OwnPeakMemory());
    return 0;
}
