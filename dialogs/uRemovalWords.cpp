/*
 * Builds the translated messages for removing the stick and for refusing to delete a program's
 * folder, each as a static function over an error or refusal value. Failure turns each removal
 * failure into a sentence. For Busy and Refused it reuses the texts HandOff returns, so the
 * hand-off and the failure use the same wording. FolderRefusal builds a reason clause and wraps it
 * in one closing sentence, taking the clause for protected folders from ProtectionText. Mount
 * points and folder names pass through ShownAsQuotedName before they are inserted.
 */
#include "uRemovalWords.h"

#include "uShownText.h"

QString TRemovalWords::StickRemoved()
{
    return tr("可以安全移除隨身碟");
}

QString TRemovalWords::Failure(const TRemovalError& error, const QString& mountPoint)
{
    // Any failure value that no case names reaches the empty string after the switch.
    switch (error.Failure) {
    case TRemovalFailure::Busy:
        return HandOff().Busy;
    case TRemovalFailure::NotAuthorized:
        return tr("沒有移除隨身碟的權限。");
    case TRemovalFailure::Unreachable:
        return tr("無法連線到 udisks2，無法移除隨身碟。");
    case TRemovalFailure::Refused:
        // The detail goes straight after HandOff's FailedStart text, which already ends in a
        // full-width colon, so no separator is added here.
        return HandOff().FailedStart + error.Detail;
    case TRemovalFailure::StickUnreadable:
        return tr("無法讀取隨身碟 %1：%2").arg(ShownAsQuotedName(mountPoint), error.Detail);
    case TRemovalFailure::NoSystemGdbus:
        return tr("找不到系統的 gdbus，無法移除隨身碟。");
    case TRemovalFailure::CannotLeaveStick:
        return tr("無法離開隨身碟：%1").arg(error.Detail);
    case TRemovalFailure::CannotCloseFiles:
        return tr("無法關閉隨身碟上的檔案：%1").arg(error.Detail);
    case TRemovalFailure::CannotStartShell:
        return tr("無法啟動系統的 sh：%1").arg(error.Detail);
    }
    return {};
}

THandOffTexts TRemovalWords::HandOff()
{
    // The three texts fill THandOffTexts in its declaration order, so reordering its fields
    // changes which text lands in Busy and FailedStart.
    return {StickRemoved(), tr("隨身碟仍有其他程式在使用，無法移除。"), tr("無法移除隨身碟：")};
}

namespace {

// Gives the reason clause for a protected folder, with the already quoted name in the brackets;
// None yields an empty string.
QString ProtectionText(TFolderProtection protection, const QString& named)
{
    switch (protection) {
    case TFolderProtection::FilesystemRoot:
        return TRemovalWords::tr("資料夾[%1]是檔案系統的根目錄").arg(named);
    case TFolderProtection::HomeFolder:
        return TRemovalWords::tr("資料夾[%1]是使用者的個人資料夾，或包含使用者的個人資料夾")
            .arg(named);
    case TFolderProtection::HoldsVelmo:
        return TRemovalWords::tr("資料夾[%1]包含VELMO程式或它的資料").arg(named);
    case TFolderProtection::None:
        break;
    }
    return {};
}

} // namespace

QString TRemovalWords::FolderRefusal(const TRemovalFolderRefusal& folder)
{
    const QString named = ShownAsQuotedName(folder.Named);
    QString why;
    // EmptyReference returns a whole sentence of its own, naming the variable and the folder.
    // Every other refusal sets why and breaks out to the one closing sentence.
    switch (folder.Refusal) {
    case TRemovalRefusal::EmptyReference:
        return tr("環境變數%1未定義或是空的，不能物理刪除資料夾[%2]！")
            .arg(ShownAsQuotedName(folder.Reference), named);
    case TRemovalRefusal::NotAbsolute:
        why = tr("資料夾[%1]不是絕對路徑").arg(named);
        break;
    case TRemovalRefusal::Missing:
        why = tr("資料夾[%1]不存在").arg(named);
        break;
    case TRemovalRefusal::OffDrive:
        // OffDrive quotes three names: the folder as given, the drive, and the resolved path it
        // actually leads to.
        why = tr("資料夾[%1]實際上是磁碟[%2]以外的資料夾[%3]")
                  .arg(named, ShownAsQuotedName(folder.Drive), ShownAsQuotedName(folder.Resolved));
        break;
    case TRemovalRefusal::Protected:
        why = ProtectionText(folder.Protection, named);
        break;
    }
    return tr("%1，不能物理刪除！").arg(why);
}
