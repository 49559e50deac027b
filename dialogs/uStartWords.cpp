#include "uStartWords.h"

#include "uLaunchWords.h"
#include "uSystemWords.h"

namespace {

QString CopyFailureText(const TCopyFailure& failure)
{
    if (failure.Refusal == TCopyRefusal::EndsEarly)
        return TStartWords::tr("the file ends early");
    return SystemWords(failure.Error);
}

} // namespace

QString TStartWords::ProgramFileUnknown(const EProgramFileUnknown&)
{
    return tr("VELMO cannot tell which file it was started from: it runs through the dynamic "
              "loader, and %1 does not name its program file. Start VELMO with velmo.sh in its "
              "folder")
        .arg(ProgramFileVariable);
}

QString TStartWords::ProgramPathNotText()
{
    return tr("VELMO cannot run from this folder: the name of its folder or file is not valid "
              "text (UTF-8), so VELMO could not find its catalogue again. Rename it or move "
              "VELMO to a folder with a valid name");
}

QString TStartWords::CannotStart(const TStartFailure& failure)
{
    return tr("Cannot start %1: %2").arg(failure.File, Why(failure));
}

QString TStartWords::Why(const TStartFailure& failure)
{
    const QString copyAdvice = tr("; copy it to this computer and allow it to run there");
    switch (failure.Problem) {
    case TStartProblem::FileMissing:
        return tr("the file does not exist");
    case TStartProblem::UnclosedQuote:
        return tr("a quote in the parameters is never closed");
    case TStartProblem::NoFolderOpener:
        return tr("xdg-open is not installed (it opens folders)");
    case TStartProblem::NoDocumentOpener:
        return tr("xdg-open is not installed (it opens documents)");
    case TStartProblem::NoWine:
        return tr("it is a Windows program, and Wine, which starts Windows programs, is not "
                  "installed on this computer");
    case TStartProblem::Noexec:
        return tr("the drive is mounted without permission to run programs (noexec); mount it "
                  "again without \"noexec\" to start programs from it");
    case TStartProblem::Unreadable:
        return tr("it is not a file that can be read");
    case TStartProblem::FirstLineTooLong:
        return tr("its first line is longer than the %1 bytes a \"#!\" line may have")
            .arg(failure.Limit);
    case TStartProblem::FirstLineNamesNothing:
        return tr("its first line (\"#!\") names no program to run it");
    case TStartProblem::FirstLineNotText:
        return tr("its first line (\"#!\") is not text (UTF-8)");
    case TStartProblem::InterpreterMissing:
        return tr("the program its first line names, %1, is not installed or may not be run")
            .arg(failure.Detail);
    case TStartProblem::TooLargeToCopy:
        return tr("it is too large to be run from a copy in memory (more than %1 MiB)")
                   .arg(failure.Limit) +
               copyAdvice;
    case TStartProblem::CannotCopy:
        return tr("it cannot be copied into memory to run from there (%1)")
                   .arg(CopyFailureText(failure.Copy)) +
               copyAdvice;
    case TStartProblem::OldAppImage:
        return tr("it is an AppImage of the old kind (ISO 9660), which cannot start without the "
                  "execute bit") +
               copyAdvice;
    case TStartProblem::DamagedAppImage:
        return tr("it is a damaged AppImage: its image does not start where its runtime ends");
    case TStartProblem::NotRunnable:
        return tr("it is damaged, or no program this computer can run");
    case TStartProblem::LoaderMissing:
        return tr("the loader it needs, %1, is not on this computer (the program may be made "
                  "for another kind of computer)")
            .arg(failure.Detail);
    case TStartProblem::LaunchFailed:
        break;
    }
    return TLaunchWords::Failure(failure.Launch);
}
