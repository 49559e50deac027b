/*
 * Builds the user's message for a catalogue failure. Failure chooses by problem. The six drive and
 * file situations get SituationText's sentence followed by a shortened engine detail. A refused
 * place gets PlaceText's sentence. The remaining problems get a fixed sentence, or the failure's
 * Detail as it stands. Each helper returns empty text for any case it does not word.
 */
#include "uCatalogueWords.h"

#include "uStartWords.h"

#include "uDataModule.h"

#include <QStringList>

namespace {

constexpr int DetailLines = 3;
constexpr int DetailLineLength = 200;

// A damaged file can make the engine report hundreds of lines: a few tell enough.
QString ShortDetail(const QString& engineText)
{
    // Empty lines are dropped first, so blank lines the engine prints use up none of the three
    // kept lines.
    QStringList lines = engineText.split('\n', Qt::SkipEmptyParts);
    // The test runs before mid, because afterwards the list never holds more than three lines. For
    // example, five lines become the first three plus a line holding only "…", and a 250-character
    // line is cut to 200 characters plus "…".
    const bool cut = lines.size() > DetailLines;
    lines = lines.mid(0, DetailLines);
    for (QString& line : lines) {
        if (line.size() > DetailLineLength)
            line = line.left(DetailLineLength) + "…";
    }
    if (cut)
        lines.append("…");
    return lines.join('\n');
}

// Why the catalogue's place is not used, naming what the user would move away.
QString PlaceText(TCataloguePlace place, const TCatalogueLocation& where)
{
    // Both link cases end with this shared sentence as %2.
    const QString unused = TCatalogueWords::tr(
        "VELMO 不會開啟它，以免更動磁碟以外的任何東西。請把它移走，以建立新的捷徑目錄");
    switch (place) {
    case TCataloguePlace::DataFolderIsLink:
        return TCatalogueWords::tr("資料夾 %1 是指向其他位置的連結。%2").arg(where.DataDir, unused);
    case TCataloguePlace::CatalogueIsLink:
        return TCatalogueWords::tr("捷徑目錄 %1 是指向其他檔案的連結。%2")
            .arg(where.FilePath, unused);
    case TCataloguePlace::CatalogueIsNotAFile:
        return TCatalogueWords::tr("捷徑目錄 %1 不是檔案。VELMO 無法開啟它：請把它移走")
            .arg(where.FilePath);
    case TCataloguePlace::ForeignDatabase:
        return TCatalogueWords::tr("檔案 %1 是其他程式的資料庫。VELMO 不會更動它：請把它移走，"
                                   "以建立新的捷徑目錄")
            .arg(where.FilePath);
    // Usable gives empty text; this helper has no message for a place that is fine.
    case TCataloguePlace::Usable:
        break;
    }
    return {};
}

// What an engine failure means for the user.
QString SituationText(TCatalogueProblem problem, const TCatalogueLocation& where)
{
    switch (problem) {
    case TCatalogueProblem::DriveGone:
        return TCatalogueWords::tr("磁碟 %1 已經不在了。請把它接回去，再重新啟動 VELMO：這次的"
                                   "變更沒有儲存")
            .arg(where.Drive);
    case TCatalogueProblem::ReadOnly:
        return TCatalogueWords::tr("%1 上的捷徑目錄是唯讀的：VELMO 可以顯示及啟動程式，但不能"
                                   "變更它們")
            .arg(where.Drive);
    case TCatalogueProblem::DriveFull:
        return TCatalogueWords::tr("磁碟 %1 已滿：這次的變更沒有儲存。請騰出一些空間後再試一次")
            .arg(where.Drive);
    case TCatalogueProblem::Damaged:
        return TCatalogueWords::tr("捷徑目錄 %1 已損壞。VELMO 不會更動它：請把它移走，以建立新的"
                                   "捷徑目錄，或用 SQLite 工具修復它的副本")
            .arg(where.FilePath);
    case TCatalogueProblem::InUse:
        return TCatalogueWords::tr("捷徑目錄 %1 正由其他程式使用中。請關閉那個程式後再試一次")
            .arg(where.FilePath);
    case TCatalogueProblem::Unreadable:
        return TCatalogueWords::tr("無法讀取或寫入捷徑目錄 %1：磁碟 %2 可能故障了。請從中複製您"
                                   "需要的資料，並檢查這個磁碟")
            .arg(where.FilePath, where.Drive);
    // Problems outside the six worded here give empty text. Failure calls this helper only for
    // those six.
    default:
        break;
    }
    return {};
}

} // namespace

QString TCatalogueWords::Failure(const TCatalogueFailure& failure)
{
    // Where supplies the drive, data folder and file path that the messages name.
    const TCatalogueLocation& where = failure.Where;
    switch (failure.Problem) {
    case TCatalogueProblem::DriveGone:
    case TCatalogueProblem::ReadOnly:
    case TCatalogueProblem::DriveFull:
    case TCatalogueProblem::Damaged:
    case TCatalogueProblem::InUse:
    // These six cases share one form: the situation, a blank line, then at most three lines of the
    // engine's text.
    case TCatalogueProblem::Unreadable:
        //: %1 is what happened, %2 a few lines of the database engine's own words.
        return tr("%1。\n\n詳細資料：%2")
            .arg(SituationText(failure.Problem, where), ShortDetail(failure.Detail));
    case TCatalogueProblem::NotOpened:
        return tr("捷徑目錄尚未開啟");
    case TCatalogueProblem::ClosedForRemoval:
        return tr("捷徑目錄已關閉：它所在的隨身碟正在移除");
    case TCatalogueProblem::CannotCreateFolder:
        // Names the data folder that could not be made, not the catalogue file.
        return tr("Cannot create %1").arg(where.DataDir);
    case TCatalogueProblem::PlaceRefused:
        // The wording depends only on failure.Place; a place of Usable would give an empty
        // message.
        return PlaceText(failure.Place, where);
    case TCatalogueProblem::CannotOpen:
        return tr("無法開啟捷徑目錄 %1：%2").arg(where.FilePath, failure.Detail);
    case TCatalogueProblem::NotOneRow:
        return tr("Update failed");
    case TCatalogueProblem::PictureNotKept:
        return tr("無法儲存 %1 的圖示").arg(failure.Subject);
    case TCatalogueProblem::NoProgramFolder:
        return TStartWords::ProgramPathNotText();
    case TCatalogueProblem::EngineRefused:
        break;
    }
    // Unlike the six situations above, this detail is returned in full, without ShortDetail's cut.
    // The same happens for any value not listed.
    return failure.Detail; // the system's or the engine's own words
}
