/*
 * Turns a backup failure into words for the user. Reason gives one sentence per problem, and the
 * two public methods wrap that sentence with the place that was skipped or with the target file.
 */
#include "uBackupWords.h"

namespace {

QString Reason(const TBackupFailure& failure)
{
    // ReadOnly and NotAllowed share a single wording, because both mean the target cannot be
    // written.
    switch (failure.Problem) {
    case TBackupProblem::ReadOnly:
    case TBackupProblem::NotAllowed:
        return TBackupWords::tr("無法寫入");
    case TBackupProblem::DriveFull:
        return TBackupWords::tr("磁碟已滿");
    case TBackupProblem::SourceInUse:
        return TBackupWords::tr("捷徑目錄正由其他程式寫入");
    case TBackupProblem::NotAFolder:
        return TBackupWords::tr("備份資料夾不是資料夾");
    case TBackupProblem::OntoSource:
        return TBackupWords::tr("那就是被複製的捷徑目錄本身");
    case TBackupProblem::Unreadable:
        return TBackupWords::tr("無法讀取備份");
    case TBackupProblem::TooLarge:
        return TBackupWords::tr("捷徑目錄比 VELMO 會寫出的任何捷徑目錄都大，不做備份");
    case TBackupProblem::NoRoomOnComputer:
        return TBackupWords::tr("這台電腦留給備份的空間不夠，只備份在隨身碟上");
    case TBackupProblem::EngineRefused:
        // EngineRefused gets no wording of its own. It falls through to the failure's Detail, and
        // so does any value not listed above.
        break;
    }
    return failure.Detail;
}

} // namespace

QString TBackupWords::Place(TBackupPlace place)
{
    // Any place other than Stick is worded as this computer.
    return place == TBackupPlace::Stick ? tr("隨身碟") : tr("這台電腦");
}

QString TBackupWords::Skipped(TBackupPlace place, const TBackupFailure& failure)
{
    //: %1 is where the backup was meant to go (the stick or this computer), %2 why it failed.
    return tr("捷徑目錄沒有備份到%1：%2").arg(Place(place), Reason(failure));
}

QString TBackupWords::Failure(const TBackupFailure& failure)
{
    //: %1 is the file, %2 why it could not be written.
    return tr("無法寫入 %1：%2").arg(failure.Target, Reason(failure));
}
