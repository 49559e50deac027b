/*
 * Carries out the main window's catalogue commands: each asks the user through a dialog or a
 * confirmation, changes the catalogue through Tdm, then reloads the view. Category commands reload
 * the tabs and shortcut commands reload the list, even when the user cancelled or nothing changed.
 * Removing a program's folder goes through ResolveRemovalFolder, which may refuse the path, and
 * DeleteTree runs under a wait cursor. The object is a Qt child of the window it is given, and it
 * keeps references to the catalogue, environment and view, which must outlive it.
 */
#include "uCatalogueCommands.h"

#include "About.h"
#include "uBatchImport.h"
#include "uCatalogueView.h"
#include "uDataModule.h"
#include "uDeleteTree.h"
#include "uEnvironment.h"
#include "uFrmCrShortCutG.h"
#include "uFrmOption.h"
#include "uFrmShortcut.h"
#include "uMessages.h"
#include "uPath.h"
#include "uRemovalFolder.h"
#include "uRemovalWords.h"
#include "uSayWhy.h"
#include "uShownText.h"

#include <QFileInfo>
#include <QGuiApplication>

namespace {

// The wait cursor covers only the deletion, and DeleteTree's result is passed back unchanged so
// the caller can report a failure.
bool DeleteTreeUnderHourglass(const QString& folder)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool deleted = DeleteTree(folder);
    QGuiApplication::restoreOverrideCursor();
    return deleted;
}

// Removes the shortcut's row, then the folder of its program when the user says so.
void DeleteShortCutAndFolder(Tdm& catalogue, const TQShortCut& shortCut)
{
    // A folder that cannot be resolved is refused with a warning before anything is deleted, so
    // the shortcut's row also stays in the catalogue.
    const auto folder = ResolveRemovalFolder(shortCut.FileName);
    if (!folder) {
        ShowMessage(TMessageKind::Warning, TRemovalWords::FolderRefusal(folder.Failure()));
        return;
    }
    // The catalogue row goes first, whatever the answer about the folder.
    catalogue.DeleteShortCut(shortCut);
    const QString shownFolder = ShownAsQuotedName(folder.Value());
    // The && short-circuits, so DeleteTree runs only after a yes, and the error shows only when it
    // ran and failed; a no leaves the folder while the row is already gone.
    if (ShowMessage(TMessageKind::Confirmation,
                    TCatalogueCommands::tr("确定删除目录%1?").arg(shownFolder)) &&
        !DeleteTreeUnderHourglass(folder.Value()))
        ShowMessage(TMessageKind::Error,
                    TCatalogueCommands::tr("删除目录[%1]失败！").arg(shownFolder));
}

} // namespace

TCatalogueCommands::TCatalogueCommands(Tdm& catalogue, TEnvironment& environment,
                                       TCatalogueView& view, QWidget* window)
    : QObject(window)
    , m_catalogue(catalogue)
    , m_environment(environment)
    , m_view(view)
    , m_window(window)
{
}

void TCatalogueCommands::ActionNewGroupExecute()
{
    {
        // The inner block destroys the dialog before the tabs are reloaded; LoadGroups runs
        // whatever exec returned.
        TfrmCrShortCutG dialog(m_catalogue,
                               m_window); // centred on the main window, and kept in front of it
        dialog.exec();
    }
    m_view.LoadGroups();
}

void TCatalogueCommands::ActionDelGroupExecute()
{
    // Any tab shown can be removed, a blank one too (a category stored without a name).
    const std::optional<TQShortCutGroup> group = m_view.CurrentGroup();
    // CurrentGroup is empty when no tab is selected, and then nothing is asked.
    if (!group)
        return;
    if (!ShowMessage(TMessageKind::Confirmation, tr("确定要删除分类[%1]").arg(group->GroupName)))
        return;
    m_catalogue.DeleteShortCutGroup(*group);
    m_view.LoadGroups();
}

void TCatalogueCommands::ActionAddScExecute()
{
    {
        TfrmShortCut dialog(m_catalogue, m_environment);
        dialog.SetMode(0);
        // The current tab's category name is preselected; it is an empty string when no tab is
        // selected.
        dialog.SelectGroup(m_view.GetCurrentGroupName());
        if (dialog.exec() == QDialog::Accepted)
            AddShortCutOnce(m_catalogue, dialog.GetShortCut());
    }
    m_view.RefreshShortCuts();
}

void TCatalogueCommands::ActionUpdateScExecute()
{
    const QList<TQShortCut> selected = m_view.SelectedShortCuts();
    if (selected.isEmpty())
        return;
    // Only the first selected item is edited, the one with the lowest row; both its stored record
    // and the dialog's result go to UpdateShortCut.
    const TQShortCut stored = selected.first();
    {
        TfrmShortCut dialog(m_catalogue, m_environment);
        dialog.SetMode(1);
        dialog.SetShortCut(stored);
        if (dialog.exec() == QDialog::Accepted)
            m_catalogue.UpdateShortCut(stored, dialog.GetShortCut());
    }
    m_view.RefreshShortCuts();
}

void TCatalogueCommands::ActionDelScExecute()
{
    const QList<TQShortCut> selected = m_view.SelectedShortCuts();
    if (selected.isEmpty())
        return;
    // One confirmation covers every selected item; the list is refreshed whether or not the user
    // agreed.
    if (ShowMessage(TMessageKind::Confirmation, tr(" 确定删除选中的快速启动项目？")))
        m_catalogue.DeleteShortCuts(selected);
    m_view.RefreshShortCuts();
}

void TCatalogueCommands::ActionDeltreeExecute()
{
    const QList<TQShortCut> selected = m_view.SelectedShortCuts();
    if (selected.isEmpty())
        return;
    if (ShowMessage(
            TMessageKind::Confirmation,
            tr(" 确定物理删除选中的快速启动项目？物理删除将删除应用程序所在目录所有文件！"))) {
        // After this one confirmation, each shortcut still gets its own question about its folder
        // inside DeleteShortCutAndFolder.
        for (const TQShortCut& shortCut : selected)
            DeleteShortCutAndFolder(m_catalogue, shortCut);
    }
    m_view.RefreshShortCuts();
}

void TCatalogueCommands::ActionOpenFolderExecute()
{
    const QList<TQShortCut> selected = m_view.SelectedShortCuts();
    if (selected.isEmpty())
        return;
    // The folder part of the first selected shortcut's expanded path is opened with no parameters;
    // nothing happens when it is not an existing directory.
    const QString folder = TPath(ExpandedPath(selected.first().FileName)).FolderPart();
    if (QFileInfo(folder).isDir())
        RunProgramOrSayWhy(folder, {});
}

void TCatalogueCommands::ActionOptionExecute()
{
    TfrmOption dialog(m_environment, m_window, &m_catalogue);
    dialog.exec();
}

void TCatalogueCommands::ActionAboutExecute()
{
    TAboutBox box(m_window);
    box.exec();
}
