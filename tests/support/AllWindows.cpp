/*
 * Builds each of the program's windows over a catalogue of one category with one shortcut, shows
 * them all, and finds them again by object name. The Catalogue member is declared before Main, so
 * it already points TestCatalogue() at its data when the windows read it, and it outlives Main.
 * Main owns the main window; the destructor deletes every other window in Shown.
 */
#include "AllWindows.h"

#include "About.h"
#include "TestCatalogue.h"
#include "uFrmCrShortCutG.h"
#include "uFrmMain.h"
#include "uFrmOption.h"
#include "uFrmRelink.h"
#include "uFrmSearch.h"
#include "uFrmShortcut.h"
#include "uFrmStickHolders.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>

namespace {

QWidget* Named(QWidget* window, const char* name)
{
    window->setObjectName(name);
    return window;
}

} // namespace

TAllWindows::TAllWindows()
{
    // With the names "7" and "8", the shortcut's file is "7/8" on the fixture's drive, filed under
    // category "7".
    const QStringList names = CatalogueNames();
    Catalogue.AddCategory(names[0]);
    Catalogue.AddProgram(names[0], names[0] + '/' + names[1]);
    Main = std::make_unique<TfrmMain>(*TestCatalogue(), TestEnvironment());
    Main->LoadGroups();
    Main->resize(800, 600);
    Shown.append(Main.get());
    auto* editor = new TfrmShortCut(*TestCatalogue(), TestEnvironment());
    editor->SelectGroup(names[0]);
    Shown.append(editor);
    Shown.append(new TfrmCrShortCutG(*TestCatalogue()));
    Shown.append(new TfrmOption(TestEnvironment()));
    Shown.append(new TfrmSearch);
    Shown.append(new TAboutBox);
    TRelinkPlan plan;
    // One proposed and one skipped entry, so both of the relink window's lists have a row.
    plan.Proposed.append({0, "/a/7/8", "%removedrive%/7/8"});
    plan.Skipped.append({1, "/a/7/9", "%removedrive%/7/8"});
    Shown.append(new TfrmRelink(plan));
    TStickHolders holders;
    TStickHolder wineserver;
    wineserver.Pid = 42;
    wineserver.Name = "wineserver";
    wineserver.ServesWindowsPrograms = true;
    holders.push_back(std::move(wineserver));
    Shown.append(new TfrmStickHolders(holders));
    Shown.append(Named(
        new QMessageBox(QMessageBox::Question, "VELMO", "?",
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Ok | QMessageBox::Cancel),
        "MessageBox"));
    auto* chooser = new QFileDialog;
    chooser->setOption(QFileDialog::DontUseNativeDialog);
    Shown.append(Named(chooser, "FileDialog"));
    auto* field = new QLineEdit;
    // The field takes the standard context menu's actions as its own.
    field->addActions(field->createStandardContextMenu()->actions());
    Shown.append(Named(field, "field"));
    for (QWidget* window : Shown)
        window->show();
}

TAllWindows::~TAllWindows()
{
    // The first entry is the main window, which Main owns and deletes.
    for (QWidget* window : Shown.mid(1))
        delete window;
}

QStringList TAllWindows::Names()
{
    return {"frmMain",   "frmShortCut",     "frmCrShortCutG", "frmOption",  "frmSearch", "AboutBox",
            "frmRelink", "frmStickHolders", "MessageBox",     "FileDialog", "field"};
}

QStringList TAllWindows::CatalogueNames()
{
    return {"7", "8"};
}

QWidget* TAllWindows::Window(const QString& name) const
{
    for (QWidget* window : Shown) {
        // The lookup is by objectName, so each name in Names() has to be the objectName of one
        // window in Shown.
        if (window->objectName() == name)
            return window;
    }
    // qFatal ends the run on an unknown name, so a caller always gets a window back.
    qFatal("No window is named %s", qPrintable(name));
}
