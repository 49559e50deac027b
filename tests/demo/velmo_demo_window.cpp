// Not a test: shows one of VELMO's dialogs on the catalogue beside it, in the language VELMO
// would choose, for the screenshots of each language (scripts/screenshot.sh). Usage:
//   velmo_demo_window <editor|options|category|search|message>
#include "OpenCatalogue.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uFrmCrShortCutG.h"
#include "uFrmOption.h"
#include "uFrmSearch.h"
#include "uFrmShortcut.h"
#include "uMessages.h"
#include "uPlatform.h"
#include "uStartWords.h"
#include "uTranslations.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

std::unique_ptr<QDialog> Dialog(const QString& name, Tdm& catalogue, TEnvironment& environment)
{
    if (name == "editor") {
        auto editor = std::make_unique<TfrmShortCut>(catalogue, environment);
        editor->SetShortCut(
            catalogue.GetShortCuts(catalogue.GetShortCutGroups().value(0).GroupName).value(0));
        return editor;
    }
    if (name == "options") {
        // As in VELMO, the key is bound before Options show whether it works.
        static_cast<void>(Platform().GlobalShortcut->Bind(Platform().Settings->ReadSummonKey()));
        return std::make_unique<TfrmOption>(environment, nullptr, &catalogue);
    }
    if (name == "category")
        return std::make_unique<TfrmCrShortCutG>(catalogue);
    if (name == "search")
        return std::make_unique<TfrmSearch>();
    return nullptr;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: velmo_demo_window <editor|options|category|search|message>\n", stderr);
        return 2;
    }
    InstallTranslations(ChosenLanguage());
    Tdm catalogue;
    OpenCatalogue(catalogue);
    TEnvironment environment;
    const QString window = argv[1];
    if (window == "message") {
        TStartFailure failure;
        failure.Problem = TStartProblem::NoWine;
        failure.File = ExpandedPath("%removedrive%/Windows/notepad.exe");
        ShowMessage(TMessageKind::Error, TStartWords::CannotStart(failure));
        return 0;
    }
    const auto dialog = Dialog(window, catalogue, environment);
    if (!dialog)
        return 2;
    return dialog->exec();
}
