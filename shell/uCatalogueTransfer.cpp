/*
 * Exports the open catalogue to a file the user names, and merges another catalogue file into it,
 * turning each failure or result into the words the user reads. Both commands are QActions made in
 * the constructor, owned by the window and kept in menu order, and each trigger runs through
 * Guarded. A finished export is only reported through StatusChanged. A merge changes the
 * categories, so it reloads the view's tabs and then shows a summary box. The three static text
 * functions depend only on their arguments.
 */
#include "uCatalogueTransfer.h"

#include "uBackupFolder.h"
#include "uCatalogueView.h"
#include "uDataModule.h"
#include "uMessages.h"

#include <QAction>
#include <QDate>
#include <QDir>
#include <QStringList>

namespace {

QStringList CatalogueFilters()
{
    // The catalogue filter comes first, so it is the one selected at first; the second filter
    // matches any file.
    return {TCatalogueTransfer::tr("捷徑目錄 (*.db)"), "*.* (*)"};
}

// A size, in the unit the user reads sizes in.
qint64 MiB(qint64 bytes)
{
    // Integer division truncates: 1,572,864 bytes (1.5 MiB) reads as 1.
    return bytes / (1024 * 1024);
}

// Why another catalogue is not merged, naming what is missing or in the way.
QString RefusalReason(const TOtherCatalogueRefusal& refusal)
{
    // Each problem has its own reason; Detail fills the place of the file beside it or the missing
    // part where the message takes one. The return after the switch covers a Problem outside the
    // listed values by showing Detail as given.
    switch (refusal.Problem) {
    case TOtherCatalogueProblem::NotAFile:
        return TCatalogueTransfer::tr("它不是檔案：連結、資料夾及裝置不會被讀取");
    case TOtherCatalogueProblem::Unfinished:
        return TCatalogueTransfer::tr("它有一項變更尚未完成（%1 在它旁邊）。請先在它所在的隨身碟上"
                                      "啟動一次 VELMO")
            .arg(refusal.Detail);
    case TOtherCatalogueProblem::NotSqlite:
        return TCatalogueTransfer::tr("它不是 SQLite 資料庫");
    case TOtherCatalogueProblem::Damaged:
        return TCatalogueTransfer::tr("它已損壞");
    case TOtherCatalogueProblem::NotACatalogue:
        // An empty Detail drops the "missing %1" clause rather than leaving it blank.
        if (refusal.Detail.isEmpty())
            return TCatalogueTransfer::tr("它不是 VELMO 的捷徑目錄");
        return TCatalogueTransfer::tr("它不是 VELMO 的捷徑目錄：缺少 %1").arg(refusal.Detail);
    case TOtherCatalogueProblem::TooLarge:
        return TCatalogueTransfer::tr("它的分類超過 %1 個或捷徑超過 %2 個，不是 VELMO 的捷徑目錄")
            .arg(TOtherCatalogue::MostCategories)
            .arg(TOtherCatalogue::MostShortCuts);
    case TOtherCatalogueProblem::FileTooLarge:
        return TCatalogueTransfer::tr("它超過 %1 MiB，比一次合併能讀取的還大")
            .arg(MiB(TOtherCatalogue::LargestFileBytes));
    case TOtherCatalogueProblem::TooMuchToAdd:
        //: %1 is the most one merge adds, %2 the largest catalogue that is backed up, in MiB.
        return TCatalogueTransfer::tr("合併它會新增超過 %1 MiB，或使目前的捷徑目錄超過 %2 MiB")
            .arg(MiB(TOtherCatalogue::LargestFileBytes))
            .arg(MiB(LargestBackupBytes));
    case TOtherCatalogueProblem::OpenCatalogue:
        return TCatalogueTransfer::tr("它就是目前開啟的捷徑目錄");
    case TOtherCatalogueProblem::Unreadable:
        return TCatalogueTransfer::tr("無法讀取它：它所在的磁碟可能故障了");
    }
    return refusal.Detail;
}

} // namespace

TCatalogueTransfer::TCatalogueTransfer(Tdm& catalogue, TCatalogueView& view, QWidget* window)
    : QObject(window)
    , m_catalogue(catalogue)
    , m_view(view)
    , m_window(window)
{
    // The order of these calls is the order Actions returns: export, then merge.
    AddAction("ActionExport", tr("匯出目錄…"), &TCatalogueTransfer::ActionExportExecute);
    AddAction("ActionMerge", tr("合併目錄…"), &TCatalogueTransfer::ActionMergeExecute);
}

void TCatalogueTransfer::AddAction(const char* name, const QString& caption,
                                   void (TCatalogueTransfer::*command)())
{
    // The window owns each action; m_actions only keeps the pointers for Actions.
    auto* action = new QAction(caption, m_window);
    action->setObjectName(name);
    connect(action, &QAction::triggered, this,
            [this, command] { Guarded([this, command] { (this->*command)(); }); });
    m_actions.append(action);
}

QList<QAction*> TCatalogueTransfer::Actions() const
{
    return m_actions;
}

void TCatalogueTransfer::ActionExportExecute()
{
    // The suggested file lies in the home folder and is named with today's date in ISO form,
    // year-month-day.
    const QString preset = QDir::home().filePath(
        QString("velmo-%1.db").arg(QDate::currentDate().toString(Qt::ISODate)));
    const QString filePath = Messenger().SaveFile(preset, CatalogueFilters());
    // An empty path means the user cancelled the dialog.
    if (filePath.isEmpty())
        return;
    const TOutcome<TBackupFailure> exported = m_catalogue.ExportCatalogue(filePath);
    if (!exported) {
        ShowMessage(TMessageKind::Error, ExportFailureText(exported.Failure()));
        return;
    }
    emit StatusChanged(tr("已將捷徑目錄匯出到 %1").arg(filePath));
}

void TCatalogueTransfer::ActionMergeExecute()
{
    const QString filePath = Messenger().OpenFile({}, CatalogueFilters());
    if (filePath.isEmpty())
        return;
    const TResult<TMergeSummary, TOtherCatalogueRefusal> merged =
        m_catalogue.MergeCatalogue(filePath);
    // On a refusal only the warning is shown; the tabs are not reloaded.
    if (!merged) {
        ShowMessage(TMessageKind::Warning, MergeRefusalText(merged.Failure()));
        return;
    }
    // The tabs are reloaded before the summary box, so the added categories are already on screen
    // while the user reads it.
    m_view.LoadGroups();
    ShowMessage(TMessageKind::Information, MergeSummaryText(filePath, merged.Value()));
}

QString TCatalogueTransfer::ExportFailureText(const TBackupFailure& failure)
{
    // Three problems get advice of their own, and the rest fall through to the general text
    // carrying the system's Detail. Every value is listed with no default, so a compiler's switch
    // warning can flag a new one.
    switch (failure.Problem) {
    case TBackupProblem::ReadOnly:
        return tr("無法將捷徑目錄匯出到 %1：那個磁碟是唯讀的。請選擇其他位置。")
            .arg(failure.Target);
    case TBackupProblem::DriveFull:
        return tr("無法將捷徑目錄匯出到 %1：磁碟已滿。請騰出一些空間，或選擇其他位置。")
            .arg(failure.Target);
    case TBackupProblem::OntoSource:
        return tr("無法將捷徑目錄匯出到 %1：那就是捷徑目錄本身。請選擇其他位置。")
            .arg(failure.Target);
    case TBackupProblem::NotAllowed:
    case TBackupProblem::SourceInUse:
    case TBackupProblem::NotAFolder:
    case TBackupProblem::Unreadable:
    case TBackupProblem::TooLarge:         // a backup's bound: an export has none
    case TBackupProblem::NoRoomOnComputer: // a backup's bound: an export has none
    case TBackupProblem::EngineRefused:
        break;
    }
    //: %1 is the file chosen, %2 the system's own words for why it could not be written.
    return tr("無法將捷徑目錄匯出到 %1：%2").arg(failure.Target, failure.Detail);
}

QString TCatalogueTransfer::MergeRefusalText(const TOtherCatalogueRefusal& refusal)
{
    //: %1 is the other catalogue's file, %2 why it is not merged. Nothing was changed.
    return tr("無法合併 %1：%2。目前的捷徑目錄沒有任何變更。")
        .arg(refusal.FilePath, RefusalReason(refusal));
}

QString TCatalogueTransfer::MergeSummaryText(const QString& filePath, const TMergeSummary& summary)
{
    // The empty entry gives a blank line between the heading and the counts; %n picks the plural
    // form for each count.
    QStringList lines{tr("已合併 %1。").arg(filePath),
                      {},
                      tr("新增的分類：%n 個", nullptr, summary.CategoriesAdded),
                      tr("新增的捷徑：%n 個", nullptr, summary.ShortCutsAdded)};
    const std::pair<int, QString> skipped[] = {
        {summary.CategoriesPresent,
         tr("已經存在而略過的分類：%n 個", nullptr, summary.CategoriesPresent)},
        {summary.ShortCutsPresent,
         tr("已經存在而略過的捷徑：%n 個", nullptr, summary.ShortCutsPresent)},
        {summary.CategoriesUnreadable,
         tr("無法讀取而略過的分類：%n 個", nullptr, summary.CategoriesUnreadable)},
        {summary.ShortCutsUnreadable,
         tr("無法讀取而略過的捷徑：%n 個", nullptr, summary.ShortCutsUnreadable)}};
    // Skipped counts appear only when above zero and in the array's order. With 3 shortcuts
    // present and nothing unreadable, only the one line about the 3 present shortcuts is added.
    for (const auto& [count, line] : skipped) {
        if (count > 0)
            lines.append(line);
    }
    return lines.join('\n');
}
