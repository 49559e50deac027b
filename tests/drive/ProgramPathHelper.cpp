// Stands in for VELMO where its own path matters: prints the path VELMO takes for its own, or
// the reason it refuses to run from there.
#include "uMessages.h"
#include "uPlatform.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    try {
        const QByteArray path = QFile::encodeName(ProgramFilePath());
        std::fwrite(path.constData(), 1, path.size(), stdout);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", ErrorText(error).toUtf8().constData());
        return 1;
    }
    return 0;
}
