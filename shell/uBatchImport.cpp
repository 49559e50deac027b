#include "uBatchImport.h"

#include "uCatalogueView.h"
#include "uDataModule.h"
#include "uDriveReference.h"
#include "uEnvironment.h"
#include "uFrmSearch.h"
#include "uFrmShortcut.h"
#include "uMessages.h"
#include "uProgramIcon.h"
#include "uSearch.h"

#include <QGuiApplication>
#include <algorithm>

namespace {

// A search's report, with how many names it left out because no stored text names them again.
QString WithSkippedNames(const QString& text, int skipped)
{
    if (skipped == 0)
        return text;
    return text + '\n' +
           TBatchImport::tr("另有%n個檔案或資料夾的名稱無法儲存，已略過。", nullptr, skipped);
}

QString PortableOption()
{
    //: The check box under the question whether to import the programs found: programs on
    //: VELMO's own drive are stored with %removedrive% in place of the drive, and follow it.
    return TBatchImport::tr("以 %removedrive% 路徑儲存本磁碟上的程式");
}

} // namespace

void AddShortCutOnce(Tdm& catalogue, const TQShortCut& shortCut)
{
    if (catalogue.ShortCutExists(shortCut.FileName))
        ShowMessage(TMessageKind::Warning, TBatchImport::tr("已经存在的应用程序！"));
    else if (!shortCut.IsEmpty())
        catalogue.AddShortCut(shortCut);
}

TBatchImport::TBatchImport(Tdm& catalogue, TEnvironment& environment, const TCatalogueView& view,
                           QWidget* window)
    : QObject(window)
    , m_catalogue(catalogue)
    , m_environment(environment)
    , m_view(view)
    , m_window(window)
{
}

void TBatchImport::ActionSearchScExecute()
{
    TSearchInfo searchInfo;
    {
        TfrmSearch dialog(m_window);
        if (dialog.exec() != QDialog::Accepted)
            return;
        searchInfo = dialog.SearchInfo;
    }
    QStringList found;
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const int skipped = SearchFiles(searchInfo, found);
    QGuiApplication::restoreOverrideCursor();
    if (found.isEmpty()) {
        ShowMessage(TMessageKind::Information,
                    WithSkippedNames(tr("没有搜索到可执行文件"), skipped));
        return;
    }
    QString portableDrive;
    if (ImportAsked(found, skipped, portableDrive))
        ImportFoundFiles(found, portableDrive);
}

bool TBatchImport::ImportAsked(const QStringList& found, int skipped, QString& portableDrive)
{
    const QString question = WithSkippedNames(
        tr("找到%n个可执行文件，要进行分类么？", nullptr, int(found.size())), skipped);
    // Programs on VELMO's own drive may be stored so that they follow the drive.
    const QString ownDrive = OwnDrive();
    const QString removeDrive = m_environment.GetRemoveDrive();
    const bool onOwnDrive = std::any_of(found.cbegin(), found.cend(), [&](const QString& path) {
        return !ReferencePathOn(path, ownDrive, removeDrive).isEmpty();
    });
    if (!onOwnDrive)
        return ShowMessage(TMessageKind::Confirmation, question);
    bool portable = true;
    const bool accepted = ConfirmWithOption(question, PortableOption(), portable);
    if (portable)
        portableDrive = ownDrive;
    return accepted;
}

void TBatchImport::ImportFoundFiles(const QStringList& found, const QString& portableDrive)
{
    // The category chosen in one editor is offered in the next, even after a cancel.
    QString category = m_view.GetCurrentGroupName();
    const QString removeDrive = m_environment.GetRemoveDrive();
    for (qsizetype i = 0; i < found.size(); ++i) {
        TQShortCut proposal;
        proposal.GroupName = category;
        const QString reference = portableDrive.isEmpty()
                                      ? QString()
                                      : ReferencePathOn(found[i], portableDrive, removeDrive);
        proposal.FileName = reference.isEmpty() ? found[i] : reference;
        proposal.SCText = ProposedProgramName(found[i]);
        TfrmShortCut editor(m_catalogue, m_environment);
        editor.SetMode(0);
        editor.SetShortCut(proposal);
        const bool accepted = editor.exec() == QDialog::Accepted;
        const TQShortCut result = editor.GetShortCut();
        category = result.GroupName;
        if (accepted)
            AddShortCutOnce(m_catalogue, result);
        //: Progress of the import: %1 is the program being offered, %n how many were found.
        emit StatusChanged(tr("正在处理%1/%n个文件", nullptr, int(found.size())).arg(i + 1));
    }
    emit StatusChanged(tr("批量处理文件结束。"));
}
