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
    QStringList lines = engineText.split('\n', Qt::SkipEmptyParts);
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
    const QString unused = TCatalogueWords::tr(
        "VELMO does not open it, so that nothing outside the drive is changed. Move it away to "
        "start a new catalogue");
    switch (place) {
    case TCataloguePlace::DataFolderIsLink:
        return TCatalogueWords::tr("The folder %1 is a link to another place. %2")
            .arg(where.DataDir, unused);
    case TCataloguePlace::CatalogueIsLink:
        return TCatalogueWords::tr("The catalogue %1 is a link to another file. %2")
            .arg(where.FilePath, unused);
    case TCataloguePlace::CatalogueIsNotAFile:
        return TCatalogueWords::tr(
                   "The catalogue %1 is not a file. VELMO cannot open it: move it away")
            .arg(where.FilePath);
    case TCataloguePlace::ForeignDatabase:
        return TCatalogueWords::tr("The file %1 is the database of another program. VELMO "
                                   "leaves it as it is: move it away to start a new catalogue")
            .arg(where.FilePath);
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
        return TCatalogueWords::tr("The drive %1 is no longer there. Put it back and start "
                                   "VELMO again: the change was not saved")
            .arg(where.Drive);
    case TCatalogueProblem::ReadOnly:
        return TCatalogueWords::tr("The catalogue on %1 is read-only: VELMO can show and start "
                                   "programs but not change them")
            .arg(where.Drive);
    case TCatalogueProblem::DriveFull:
        return TCatalogueWords::tr("The drive %1 is full: the change was not saved. Free some "
                                   "space on it and try again")
            .arg(where.Drive);
    case TCatalogueProblem::Damaged:
        return TCatalogueWords::tr("The catalogue %1 is damaged. VELMO leaves it as it is: move "
                                   "it away to start a new catalogue, or repair a copy of it "
                                   "with an SQLite tool")
            .arg(where.FilePath);
    case TCatalogueProblem::InUse:
        return TCatalogueWords::tr("The catalogue %1 is in use by another program. Close that "
                                   "program and try again")
            .arg(where.FilePath);
    case TCatalogueProblem::Unreadable:
        return TCatalogueWords::tr("The catalogue %1 could not be read or written: the drive %2 "
                                   "may be failing. Copy what you need from it and check the "
                                   "drive")
            .arg(where.FilePath, where.Drive);
    default:
        break;
    }
    return {};
}

} // namespace

QString TCatalogueWords::Failure(const TCatalogueFailure& failure)
{
    const TCatalogueLocation& where = failure.Where;
    switch (failure.Problem) {
    case TCatalogueProblem::DriveGone:
    case TCatalogueProblem::ReadOnly:
    case TCatalogueProblem::DriveFull:
    case TCatalogueProblem::Damaged:
    case TCatalogueProblem::InUse:
    case TCatalogueProblem::Unreadable:
        return tr("%1.\n\nDetails: %2")
            .arg(SituationText(failure.Problem, where), ShortDetail(failure.Detail));
    case TCatalogueProblem::NotOpened:
        return tr("The catalogue has not been opened");
    case TCatalogueProblem::ClosedForRemoval:
        return tr("The catalogue is closed: its drive is being removed");
    case TCatalogueProblem::CannotCreateFolder:
        return tr("Cannot create %1").arg(where.DataDir);
    case TCatalogueProblem::PlaceRefused:
        return PlaceText(failure.Place, where);
    case TCatalogueProblem::CannotOpen:
        return tr("Cannot open the catalogue %1: %2").arg(where.FilePath, failure.Detail);
    case TCatalogueProblem::NotOneRow:
        return tr("Update failed");
    case TCatalogueProblem::PictureNotKept:
        return tr("Cannot store the picture of %1").arg(failure.Subject);
    case TCatalogueProblem::NoProgramFolder:
        return TStartWords::ProgramPathNotText();
    case TCatalogueProblem::EngineRefused:
        break;
    }
    return failure.Detail; // the system's or the engine's own words
}
