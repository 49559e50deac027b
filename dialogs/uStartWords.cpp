/*
 * Builds the translated messages for why VELMO itself or a stored program does not start.
 * CannotStart joins the file with the clause from Why, which turns each start problem into a
 * clause. Three problems about running from a memory copy or an old AppImage get copy advice
 * appended. Settings and launch problems are worded by TStickSettingsWords and TLaunchWords.
 * ProgramFileUnknown and ProgramPathNotText are fixed texts about VELMO's own start.
 */
#include "uStartWords.h"

#include "uLaunchWords.h"
#include "uStickSettingsWords.h"
#include "uSystemWords.h"

namespace {

QString CopyFailureText(const TCopyFailure& failure)
{
    // EndsEarly gets its own words; every other refusal is worded from failure.Error through
    // SystemWords.
    if (failure.Refusal == TCopyRefusal::EndsEarly)
        return TStartWords::tr("檔案比預期的短");
    return SystemWords(failure.Error);
}

// A program that cannot run from the drive may run from a copy on this computer.
QString WithCopyAdvice(const QString& why)
{
    //: %1 is why the program cannot run from the drive.
    return TStartWords::tr("%1；請把它複製到這部電腦上，並允許它在那裡執行").arg(why);
}

} // namespace

QString TStartWords::ProgramFileUnknown(const EProgramFileUnknown&)
{
    // The argument is not read; ProgramFileVariable fills %1 as the variable that did not name the
    // program file.
    return tr("VELMO 無法得知自己是從哪個檔案啟動的：它經由動態載入器執行，而 %1 沒有指出它的程式"
              "檔案。請用它資料夾中的 velmo.sh 啟動 VELMO")
        .arg(ProgramFileVariable);
}

QString TStartWords::ProgramPathNotText()
{
    return tr("VELMO 無法在這個資料夾中執行：它的資料夾或檔案名稱不是有效的文字（UTF-8），所以 "
              "VELMO 會找不回它的捷徑目錄。請重新命名，或把 VELMO 移到名稱有效的資料夾");
}

QString TStartWords::CannotStart(const TStartFailure& failure)
{
    return tr("無法啟動 %1：%2").arg(failure.File, Why(failure));
}

QString TStartWords::Why(const TStartFailure& failure)
{
    // FirstLineTooLong and TooLargeToCopy insert failure.Limit, the first in bytes and the second
    // in MiB. LaunchFailed, and any value no case names, breaks out to TLaunchWords::Failure.
    switch (failure.Problem) {
    case TStartProblem::FileMissing:
        return tr("檔案不存在");
    case TStartProblem::UnclosedQuote:
        return tr("參數中有一個引號沒有關閉");
    case TStartProblem::NoFolderOpener:
        return tr("沒有安裝 xdg-open（它用來開啟資料夾）");
    case TStartProblem::NoDocumentOpener:
        return tr("沒有安裝 xdg-open（它用來開啟文件）");
    case TStartProblem::NoWine:
        return tr("它是 Windows 程式，而這部電腦沒有安裝用來啟動 Windows 程式的 Wine");
    case TStartProblem::Noexec:
        return tr("磁碟掛載時沒有執行程式的權限（noexec）；請不用「noexec」重新掛載它，才能從它啟動"
                  "程式");
    case TStartProblem::Unreadable:
        return tr("它不是可以讀取的檔案");
    case TStartProblem::FirstLineTooLong:
        return tr("它的第一行超過「#!」行可以有的 %1 位元組").arg(failure.Limit);
    case TStartProblem::FirstLineNamesNothing:
        return tr("它的第一行（「#!」）沒有指出要用哪個程式執行它");
    case TStartProblem::FirstLineNotText:
        return tr("它的第一行（「#!」）不是文字（UTF-8）");
    case TStartProblem::InterpreterMissing:
        return tr("它的第一行指出的程式 %1 沒有安裝，或不允許執行").arg(failure.Detail);
    case TStartProblem::TooLargeToCopy:
        // WithCopyAdvice puts the clause first and the advice to copy the program to this computer
        // after a semicolon.
        return WithCopyAdvice(
            tr("它太大，無法從記憶體中的副本執行（超過 %1 MiB）").arg(failure.Limit));
    case TStartProblem::CannotCopy:
        return WithCopyAdvice(
            tr("無法把它複製到記憶體中來執行（%1）").arg(CopyFailureText(failure.Copy)));
    case TStartProblem::OldAppImage:
        return WithCopyAdvice(tr("它是舊式的 AppImage（ISO 9660），沒有執行權限位元就無法啟動"));
    case TStartProblem::DamagedAppImage:
        return tr("它是損壞的 AppImage：它的映像不是從 runtime 結束的地方開始");
    case TStartProblem::NotRunnable:
        return tr("它已損壞，或不是這部電腦能執行的程式");
    case TStartProblem::LoaderMissing:
        return tr("這部電腦上沒有它需要的載入器 %1（這個程式可能是為另一種電腦製作的）")
            .arg(failure.Detail);
    case TStartProblem::SettingsNotUsed:
        // The whole clause comes from TStickSettingsWords::NotUsed, which names the settings
        // folder on the stick, quoted.
        return TStickSettingsWords::NotUsed(failure.Settings);
    case TStartProblem::LaunchFailed:
        break;
    }
    return TLaunchWords::Failure(failure.Launch);
}
