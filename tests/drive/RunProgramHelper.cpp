// Stands in for VELMO in the test that starts a real program: starts the stored program with
// the stored parameters given on its command line, then ends at once.
#include "uEnvironment.h"
#include "uRunProgram.h"
#include "uStartWords.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3) {
        std::fputs("usage: run_program_helper FILENAME PARAMETERS\n", stderr);
        return 2;
    }
    const auto started = RunProgram(arguments[1], arguments[2]);
    if (!started) {
        std::fprintf(stderr, "%s\n",
                     TStartWords::CannotStart(started.Failure()).toUtf8().constData());
        return 1;
    }
    return 0;
}
