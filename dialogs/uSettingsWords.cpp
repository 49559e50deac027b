/*
 * Builds the translated messages for machine and session settings that could not be stored, and
 * for a summon key the desktop will not take. Each is a static function over a failure value.
 * Several ignore that value and give one fixed text, naming the settings file's path from
 * TMachineSettings. EnvironmentFailure is used directly and also nested inside RemoveDriveNotKept.
 * System error codes are worded by SystemWords.
 */
#include "uSettingsWords.h"

#include "uMachineSettings.h"

#include "uSystemWords.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// As a shell reads it, which is what the desktops' keyboard settings run a command with: in
// single quotes unless the path has nothing a shell would read otherwise.
QString ShowCommand(const QString& programPath)
{
    // Only letters, digits and / . _ + - pass unquoted; anything else, a space included, makes the
    // path single-quoted. For example, /opt/my app/velmo gives '/opt/my app/velmo' --show, and
    // /a/it's gives '/a/it'\''s' --show.
    static const QRegularExpression plain("^[A-Za-z0-9/._+-]+$");
    const QString program = plain.match(programPath).hasMatch()
                                ? programPath
                                : '\'' + QString(programPath).replace("'", "'\\''") + '\'';
    return program + " --show";
}

} // namespace

QString TSettingsWords::MachineSettingsFailure(TMachineSettingsFailure)
{
    // Every step that fails leaves the file as it was: the user has one thing to know.
    return tr("Failed to set data for '%1'").arg("min");
}

QString TSettingsWords::LanguageNotKept(TMachineSettingsFailure)
{
    return tr("無法記住選擇的語言：本機的設定檔 %1 無法寫入").arg(TMachineSettings::FilePath());
}

QString TSettingsWords::SummonKeyNotKept(TMachineSettingsFailure)
{
    // Like LanguageNotKept, this ignores the failure kind and names the settings file's path, the
    // file that could not be written.
    return tr("無法記住喚出 VELMO 的按鍵：本機的設定檔 %1 無法寫入")
        .arg(TMachineSettings::FilePath());
}

QString TSettingsWords::SummonKeyRefused(TGlobalKeyRefusal refusal, const QString& programPath)
{
    // KeyUnknown, KeyTaken and Declined return at once. NoWay, and any value no case names, gets
    // the closing text, which gives the command to bind in the desktop's keyboard settings.
    switch (refusal) {
    case TGlobalKeyRefusal::KeyUnknown:
        return tr("這個按鍵無法喚出 VELMO：請選一個按鍵加上 Ctrl、Alt、Shift 或 Super");
    case TGlobalKeyRefusal::KeyTaken:
        return tr("這個按鍵已由其他程式使用，請選另一個");
    case TGlobalKeyRefusal::Declined:
        return tr("桌面沒有接受這個按鍵：請在桌面的設定中允許它，或選另一個");
    case TGlobalKeyRefusal::NoWay:
        break;
    }
    //: %1 is the command that brings VELMO forward, for the desktop's keyboard settings.
    return tr("這個桌面不讓 VELMO 自己接收按鍵。請在桌面的鍵盤設定中，把按鍵指定給這個指令：%1")
        .arg(ShowCommand(programPath));
}

QString TSettingsWords::AutostartFailure(const TAutostartFailure& failure)
{
    // ControlCharacter names only the program path. LinkMisread also names the folder where the
    // link would be placed, which the message says holds one of the misread characters. NotWritten
    // falls to a generic text.
    switch (failure.Refusal) {
    case TAutostartRefusal::ControlCharacter:
        return tr("無法在登入時從「%1」啟動 VELMO：這個路徑含有換行或其他控制字元")
            .arg(failure.ProgramPath);
    case TAutostartRefusal::LinkMisread:
        return tr("無法在登入時從「%1」啟動 VELMO：登入工作階段會誤讀這個路徑中的 %、\\、$、`、\" "
                  "或 '，而要放置指向它的連結的資料夾「%2」也含有其中一個")
            .arg(failure.ProgramPath, failure.LinkPath);
    case TAutostartRefusal::NotWritten:
        break;
    }
    return tr("Failed to set data for '%1'").arg("velmo");
}

QString TSettingsWords::EnvironmentFailure(const TEnvironmentFailure& failure)
{
    // Only NotWritten, through the closing text, shows the system error. FolderNotMade names the
    // folder of the file rather than the file: /home/u/.config/x.conf gives /home/u/.config.
    switch (failure.Refusal) {
    case TEnvironmentRefusal::ControlCharacter:
        return tr("無法為登入工作階段保存 %1：它的值「%2」含有換行或其他控制字元")
            .arg(failure.Name, failure.Value);
    case TEnvironmentRefusal::FolderNotMade:
        return tr("Failed to set data for '%1': the folder \"%2\" cannot be made")
            .arg(failure.Name, QFileInfo(failure.FilePath).absolutePath());
    case TEnvironmentRefusal::NotRead:
        return tr("Failed to set data for '%1': \"%2\" cannot be read; it is left as it was")
            .arg(failure.Name, failure.FilePath);
    case TEnvironmentRefusal::NotWritten:
        break;
    }
    return tr("Failed to set data for '%1': \"%2\" cannot be written (%3); it is left as it was")
        .arg(failure.Name, failure.FilePath, SystemWords(failure.Error));
}

QString TSettingsWords::RemoveDriveNotKept(const ERemoveDriveNotKept& notKept)
{
    // %removedrive% stays literal, because arg fills only numbered markers. %1 is the drive and %2
    // the whole EnvironmentFailure sentence nested inside this one.
    return tr("%removedrive% 只有這次執行時是 %1。%2。請在那裡騰出空間，或讓資料夾可以寫入，然後"
              "重新啟動 VELMO")
        .arg(notKept.Drive, EnvironmentFailure(notKept.Failure));
}

QString TSettingsWords::LastRunNotKept(const QString& filePath, const TReplaceFailure& failure)
{
    // Shows only the replace failure's system error, worded by SystemWords, next to the file path.
    return tr("無法把這次執行的磁碟記在 %1：%2").arg(filePath, SystemWords(failure.Error));
}
