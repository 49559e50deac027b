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
    return text + "\n另有" + QString::number(skipped) + "个文件或目录的名称无法保存，已跳过。";
}

const QString PortableOption = "以 %removedrive% 路徑儲存本磁碟上的程式";

} // namespace

void AddShortCutOnce(Tdm& catalogue, const TQShortCut& shortCut)
{
    if (catalogue.ShortCutExists(shortCut.FileName))
        ShowMessage(TMessageKind::Warning, "已经存在的应用程序！");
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
        ShowMessage(TMessageKind::Information, WithSkippedNames("没有搜索到可执行文件", skipped));
        return;
    }
    QString portableDrive;
    if (ImportAsked(found, skipped, portableDrive))
        ImportFoundFiles(found, portableDrive);
}

bool TBatchImport::ImportAsked(const QStringList& found, int skipped, QString& portableDrive)
{
    const QString count = QString::number(found.size());
    const QString question =
        WithSkippedNames("找到" + count + "个可执行文件，要进行分类么？", skipped);
    // Programs on VELMO's own drive may be stored so that they follow the drive.
    const QString ownDrive = OwnDrive();
    const QString removeDrive = m_environment.GetRemoveDrive();
    const bool onOwnDrive = std::any_of(found.cbegin(), found.cend(), [&](const QString& path) {
        return !ReferencePathOn(path, ownDrive, removeDrive).isEmpty();
    });
    if (!onOwnDrive)
        return ShowMessage(TMessageKind::Confirmation, question);
    bool portable = true;
    const bool accepted = ConfirmWithOption(question, PortableOption, portable);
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
        emit StatusChanged(QString("正在处理%1/%2个文件").arg(i + 1).arg(found.size()));
    }
    emit StatusChanged("批量处理文件结束。");
}
