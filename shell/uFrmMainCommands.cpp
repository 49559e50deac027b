// The main window's commands that change the catalogue or act on a shown program.
#include "About.h"
#include "uDataModule.h"
#include "uDeleteTree.h"
#include "uDriveReference.h"
#include "uEnvironment.h"
#include "uFrmCrShortCutG.h"
#include "uFrmMain.h"
#include "uFrmOption.h"
#include "uFrmSearch.h"
#include "uFrmShortcut.h"
#include "uMessages.h"
#include "uPath.h"
#include "uProgramIcon.h"
#include "uRemovalFolder.h"
#include "uRemovalWords.h"
#include "uRunProgram.h"
#include "uSearch.h"
#include "uShownText.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <algorithm>

namespace {

// A search's report, with how many names it left out because no stored text names them again.
QString WithSkippedNames(const QString& text, int skipped)
{
    // With no names skipped the report stays as it is; otherwise the count goes on a second line,
    // so a skipped count of 3 adds one line naming 3 files or folders.
    if (skipped == 0)
        return text;
    return text + "\n另有" + QString::number(skipped) + "个文件或目录的名称无法保存，已跳过。";
}

// The text of the check box that ActionSearchScExecute offers only when a found program lies on
// VELMO's own drive; when it stays ticked, the found paths are stored as references on that drive.
const QString PortableOption = "以 %removedrive% 路徑儲存本磁碟上的程式";

// The wait cursor is set only for the length of the deletion and is restored before the result is
// returned, so each override is undone exactly once.
bool DeleteTreeUnderHourglass(const QString& folder)
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const bool deleted = DeleteTree(folder);
    QGuiApplication::restoreOverrideCursor();
    return deleted;
}

} // namespace

// The braces end the dialog's life before the categories and the tray menu are read again, so both
// show what the dialog stored.
void TfrmMain::ActionNewGroupExecute()
{
    {
        TfrmCrShortCutG dialog(this); // centred on the main window, and kept in front of it
        dialog.exec();
    }
    LoadGroups();
    BuildTrayMenu();
}

void TfrmMain::ActionDelGroupExecute()
{
    // Any tab shown can be removed, a blank one too (a category stored without a name).
    const std::optional<TQShortCutGroup> group = CurrentGroup();
    // With no tab shown, or when the confirmation is declined, nothing is deleted or reloaded.
    if (!group)
        return;
    if (!ShowMessage(TMessageKind::Confirmation, "确定要删除分类[" + group->GroupName + "]"))
        return;
    dm->DeleteShortCutGroup(*group);
    LoadGroups();
    BuildTrayMenu();
}

// The list and the tray menu are refreshed even after a cancel. A program whose FileName is
// already stored is refused with a warning, and an empty shortcut is dropped without a word.
void TfrmMain::ActionAddScExecute()
{
    {
        TfrmShortCut dialog;
        dialog.SetMode(0);
        dialog.SelectGroup(GetCurrentGroupName());
        if (dialog.exec() == QDialog::Accepted) {
            const TQShortCut shortCut = dialog.GetShortCut();
            if (dm->ShortCutExists(shortCut.FileName))
                ShowMessage(TMessageKind::Warning, "已经存在的应用程序！");
            else if (!shortCut.IsEmpty())
                dm->AddShortCut(shortCut);
        }
    }
    RefreshShortCuts();
    BuildTrayMenu();
}

void TfrmMain::ActionUpdateScExecute()
{
    // Only the first selected shortcut is edited, and its stored copy tells UpdateShortCut which
    // row to replace.
    const QList<TQShortCut> selected = SelectedShortCuts();
    if (selected.isEmpty())
        return;
    const TQShortCut stored = selected.first();
    {
        TfrmShortCut dialog;
        dialog.SetMode(1);
        dialog.SetShortCut(stored);
        if (dialog.exec() == QDialog::Accepted)
            dm->UpdateShortCut(stored, dialog.GetShortCut());
    }
    RefreshShortCuts();
    BuildTrayMenu();
}

void TfrmMain::ActionDelScExecute()
{
    const QList<TQShortCut> selected = SelectedShortCuts();
    if (selected.isEmpty())
        return;
    if (ShowMessage(TMessageKind::Confirmation, " 确定删除选中的快速启动项目？")) {
        dm->DeleteShortCuts(selected);
    }
    // The list and the tray menu are refreshed even when the deletion is declined.
    RefreshShortCuts();
    BuildTrayMenu();
}

void TfrmMain::ActionDeltreeExecute()
{
    const QList<TQShortCut> selected = SelectedShortCuts();
    if (selected.isEmpty())
        return;
    if (ShowMessage(TMessageKind::Confirmation,
                    " 确定物理删除选中的快速启动项目？物理删除将删除应用程序所在目录所有文件！")) {
        for (const TQShortCut& shortCut : selected) {
            // A folder that is refused keeps its catalogue row and is skipped with the reason.
            // Otherwise the row is deleted before the folder is asked about, so declining the
            // second question leaves the folder on disk and the row gone.
            const TRemovalFolder folder = ResolveRemovalFolder(shortCut.FileName);
            if (folder.Refusal != TRemovalRefusal::None) {
                ShowMessage(TMessageKind::Warning, TRemovalWords::FolderRefusal(folder));
                continue;
            }
            // The catalogue row goes first, whatever the answer about the folder.
            dm->DeleteShortCut(shortCut);
            // The && makes DeleteTreeUnderHourglass run only after the folder is confirmed, and
            // the error appears only when that deletion fails.
            if (ShowMessage(TMessageKind::Confirmation,
                            "确定删除目录" + ShownAsQuotedName(folder.Path) + "?") &&
                !DeleteTreeUnderHourglass(folder.Path))
                ShowMessage(TMessageKind::Error,
                            "删除目录[" + ShownAsQuotedName(folder.Path) + "]失败！");
        }
    }
    RefreshShortCuts();
    BuildTrayMenu();
}

void TfrmMain::ActionOpenFolderExecute()
{
    const QList<TQShortCut> selected = SelectedShortCuts();
    if (selected.isEmpty())
        return;
    // The stored path is expanded first, so a path kept as a drive reference opens on the drive
    // where it is now. The folder is opened only if it exists; otherwise nothing happens.
    const QString folder = TPath(Env->ExpandPath(selected.first().FileName)).FolderPart();
    if (QFileInfo(folder).isDir())
        RunProgram(folder, {});
}

void TfrmMain::ActionSearchScExecute()
{
    TSearchInfo searchInfo;
    {
        TfrmSearch dialog(this);
        // A cancelled dialog returns before any files are searched.
        if (dialog.exec() != QDialog::Accepted)
            return;
        searchInfo = dialog.SearchInfo;
    }
    QStringList found;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int skipped = SearchFiles(searchInfo, found);
    QGuiApplication::restoreOverrideCursor();
    if (found.isEmpty()) {
        ShowMessage(TMessageKind::Information, WithSkippedNames("没有搜索到可执行文件", skipped));
        return;
    }
    const QString count = QString::number(found.size());
    const QString question =
        WithSkippedNames("找到" + count + "个可执行文件，要进行分类么？", skipped);
    // Programs on VELMO's own drive may be stored so that they follow the drive.
    const QString ownDrive = OwnDrive();
    // The box starts ticked when at least one found path has a reference on the own drive: with 5
    // files found and 1 of them on that drive, the option is offered and ticked.
    const bool onOwnDrive = std::any_of(found.cbegin(), found.cend(), [&](const QString& path) {
        return !ReferencePathOn(path, ownDrive).isEmpty();
    });
    bool portable = onOwnDrive;
    const bool accepted = onOwnDrive ? ConfirmWithOption(question, PortableOption, portable)
                                     : ShowMessage(TMessageKind::Confirmation, question);
    if (!accepted)
        return;
    // An empty drive tells ImportFoundFiles to store every found path as it was found.
    ImportFoundFiles(found, portable ? ownDrive : QString());
}

void TfrmMain::ImportFoundFiles(const QStringList& found, const QString& portableDrive)
{
    // The category chosen in one editor is offered in the next, even after a cancel.
    QString category = GetCurrentGroupName();
    // Each found file opens its own editor, so the number of files found is the number of editors
    // shown. The category is carried over from the result even when the editor is cancelled.
    for (qsizetype i = 0; i < found.size(); ++i) {
        TQShortCut proposal;
        proposal.GroupName = category;
        const QString reference =
            portableDrive.isEmpty() ? QString() : ReferencePathOn(found[i], portableDrive);
        // A file that is not on the drive has an empty reference, so its plain path is kept.
        proposal.FileName = reference.isEmpty() ? found[i] : reference;
        proposal.SCText = ProposedProgramName(found[i]);
        TfrmShortCut editor;
        editor.SetMode(0);
        editor.SetShortCut(proposal);
        const bool accepted = editor.exec() == QDialog::Accepted;
        const TQShortCut result = editor.GetShortCut();
        category = result.GroupName;
        if (accepted) {
            if (dm->ShortCutExists(result.FileName))
                ShowMessage(TMessageKind::Warning, "已经存在的应用程序！");
            else if (!result.IsEmpty())
                dm->AddShortCut(result);
        }
        // The progress shows as a count, for example "正在处理2/5个文件" after the second of five files.
        ShowStatus(QString("正在处理%1/%2个文件").arg(i + 1).arg(found.size()));
    }
    ShowStatus("批量处理文件结束。");
    BuildTrayMenu();
}

void TfrmMain::ActionOptionExecute()
{
    TfrmOption dialog(this);
    dialog.exec();
}

void TfrmMain::ActionAboutExecute()
{
    TAboutBox box(this);
    box.exec();
}
