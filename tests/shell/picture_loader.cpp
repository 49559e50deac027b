// Opens the catalogue of a drive as VELMO does, shows the category "G" and builds the tray
// menu, then prints the process's peak memory (VmHWM, in kB). tst_catalogue_trouble compares
// a catalogue of picture bombs with the same one without pictures.

#include "MainWindowProbe.h"
#include "OpenCatalogue.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uDataModule.h"
#include "uFrmMain.h"

#include <QApplication>
#include <QFile>
#include <QRegularExpression>
#include <cstdio>

namespace {

QByteArray PeakMemory()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return {};
    const QRegularExpression peak("^VmHWM:\\s*(\\d+) kB$", QRegularExpression::MultilineOption);
    return peak.match(QString::fromLatin1(status.readAll())).captured(1).toLatin1();
}

} // namespace

// Argument: the drive folder (the program is <drive>/velmo).
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    if (application.arguments().size() != 2) {
        std::fputs("usage: picture_loader <drive>\n", stderr);
        return 2;
    }
    auto program = std::make_unique<TFixedProgramLocation>();
    program->Path = application.arguments().at(1) + "/velmo";
    Platform().Program = std::move(program);
    TMessengerScope messages; // a box would wait for nobody
    Tdm store;
    OpenCatalogue(store);
    TestCatalogue() = &store;
    {
        TfrmMain window{*TestCatalogue(), TestEnvironment()};
        View(window)->LoadShortCuts("G");
        TrayMenu(window)->BuildTrayMenu();
        if (List(window)->model()->rowCount() == 0 || !messages.Messenger->Shown.isEmpty())
            return 1;
    }
    TestCatalogue() = nullptr;
    std::fputs(PeakMemory().append('\n').constData(), stdout);
    return 0;
}
