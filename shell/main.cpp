#include "uBundledFiles.h"
#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uFrmMain.h"
#include "uLaterWholeFileCheck.h"
#include "uLockWords.h"
#include "uMessages.h"
#include "uPlatform.h"
#include "uSayWhy.h"
#include "uSingleInstance.h"
#include "uStartRequest.h"
#include "uSummonBus.h"
#include "uTranslations.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[])
{
    try {
        AddBundledPlugins(ProgramFolder());
    } catch (const std::exception&) {
        // Told in a message box below, once there is an application to show it.
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(ApplicationTitle);
    QApplication::setWindowIcon(QIcon(":/pictures/velmo.svg"));
    // Only closing the main window ends VELMO: a box or dialog closed while the window waits
    // in the tray must not.
    QApplication::setQuitOnLastWindowClosed(false);
    InstallTranslations(ChosenLanguage());
    const TStartRequest request = StartRequestOf(QApplication::arguments().mid(1));

    TSingleInstanceLock lock;
    const auto held = lock.Acquire();
    if (!held) {
        ShowStandardError(TLockWords::Failure(held.Failure()));
        return 1;
    }
    if (held.Value() == TLockHolder::AnotherCopy) {
        // Best effort: a copy that cannot be reached is no reason to bother the user.
        if (request.Show)
            AskRunningCopyToShow(request.FindText);
        return 0;
    }
    try {
        // VELMO keeps everything beside itself: from a path that is not text it could only
        // guess, so it refuses to start there. Its fonts sit there too.
        AddBundledFonts(ProgramFolder());
    } catch (const std::exception& error) {
        ShowStandardError(error);
        return 1;
    }

    Tdm dataModule;
    TEnvironment environment;
    // The first window reads the categories alone: the rest of the file is checked after it.
    OpenCatalogueOrSayWhy(dataModule, TWholeFileCheck::Later);

    int exitCode = 0;
    {
        TfrmMain frmMain(dataModule, environment);
        TSummonService summon;
        QObject::connect(&summon, &TSummonService::ShowAsked, &frmMain, &TfrmMain::Summon);
        summon.Offer();
        if (request.Show)
            frmMain.Summon(request.FindText);
        else if (frmMain.ShowMainForm())
            frmMain.show();
        TLaterWholeFileCheck::Begin(dataModule, frmMain, frmMain.isVisible());
        exitCode = QApplication::exec();
    }
    return exitCode;
}
