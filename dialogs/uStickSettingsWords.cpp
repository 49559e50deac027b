/*
 * Builds the translated texts for keeping a program's settings on the stick: the option's label, a
 * tooltip for each program kind, and the messages for settings folders that cannot be made, cannot
 * be used or are left behind. NotMade and NotUsed share Why, which turns each settings problem
 * into a clause.
 */
#include "uStickSettingsWords.h"

#include "uShownText.h"
#include "uSystemWords.h"

QString TStickSettingsWords::Option()
{
    return tr("設定存在隨身碟上");
}

QString TStickSettingsWords::Explained(TStickSettingsKind kind)
{
    switch (kind) {
    case TStickSettingsKind::Linux:
        return tr("程式啟動時，把它的家目錄與設定放在它旁邊的「.home」與「.config」資料夾中，"
                  "讓設定跟著隨身碟走");
    case TStickSettingsKind::Wine:
        return tr("程式經由 Wine 啟動時，把 Wine 的設定（WINEPREFIX）放在它旁邊的「.wine」"
                  "資料夾中，讓設定跟著隨身碟走");
    case TStickSettingsKind::None:
        break;
    }
    return {};
}

QString TStickSettingsWords::NotMade(const TSettingsFailure& failure)
{
    //: %1 is the folder, %2 why it could not be made.
    return tr("無法建立資料夾 %1：%2").arg(failure.Folder, Why(failure));
}

QString TStickSettingsWords::NotUsed(const TSettingsFailure& failure)
{
    //: %1 is the folder, %2 why it cannot be used.
    return tr("它在隨身碟上的設定資料夾 %1 不能使用：%2")
        .arg(ShownAsQuotedName(failure.Folder), Why(failure));
}

QString TStickSettingsWords::FoldersKept(const QStringList& folders)
{
    //: %1 lists the folders, one a line.
    return tr("程式的設定資料夾沒有刪除，它們仍在：\n%1\n只要它們還在，程式啟動時就會使用它們；"
              "要停用，請自己移走或刪除它們。")
        .arg(folders.join('\n'));
}

QString TStickSettingsWords::Why(const TSettingsFailure& failure)
{
    // NotMade, and any value no case names, breaks out to the system error's words from
    // SystemWords.
    switch (failure.Problem) {
    case TSettingsProblem::NoSettings:
        return tr("這個檔案不是能把設定存在隨身碟上的程式");
    case TSettingsProblem::ReadOnly:
        return tr("隨身碟是唯讀的");
    case TSettingsProblem::Full:
        return tr("隨身碟已滿");
    case TSettingsProblem::NameTooLong:
        return tr("名稱比隨身碟允許的長；請把程式的檔案名稱改短");
    case TSettingsProblem::InTheWay:
        return tr("那裡已經有同名的檔案或連結，而它不是隨身碟上的資料夾");
    case TSettingsProblem::NoLinks:
        return tr("隨身碟的檔案系統（例如 FAT 或 exFAT）無法保存符號連結，而 Wine 的設定需要它們；"
                  "請把程式放在 ext4 或 btrfs 等格式的磁碟上");
    case TSettingsProblem::LeadsOffTheDrive:
        //: %1 is the name of a file, folder or link in the settings folder.
        return tr("其中的 %1 指向隨身碟以外或不存在的地方，程式可能經由它改寫這台電腦上的檔案；"
                  "請把它從資料夾中移走")
            .arg(ShownAsQuotedName(failure.Entry));
    case TSettingsProblem::TooManyEntries:
        // SettingsEntriesLookedAt fills %1 as the count past which the entries are not checked one
        // by one.
        return tr("它有超過 %1 個項目，太多而無法逐一檢查它們是否指向隨身碟以外")
            .arg(SettingsEntriesLookedAt);
    case TSettingsProblem::NotMade:
        break;
    }
    return SystemWords(failure.Error);
}
