// Makes the writer steps from a given one on, endlessly, and prints each step's number once
// the operation has returned. The test kills it at random moments.

#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "catalogue_writer_steps.h"
#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uError.h"

#include <QGuiApplication>
#include <algorithm>
#include <cstdio>

namespace {

void Apply(Tdm& store, const TWriterStep& step)
{
    switch (step.Kind) {
    case TWriterStep::AddShortCut:
        store.AddShortCut(WriterShortCut(step.Number, false));
        break;
    case TWriterStep::UpdateShortCut:
        store.UpdateShortCut(WriterFileName(step.Number), WriterShortCut(step.Number, true));
        break;
    case TWriterStep::AddShortCutGroup:
        store.AddShortCutGroup(WriterGroup(step.Number));
        break;
    case TWriterStep::DeleteShortCut:
        store.DeleteShortCut(WriterShortCut(step.Number, true));
        break;
    }
}

// The categories turned round, all in one operation.
void Reverse(Tdm& store)
{
    QList<TQShortCutGroup> groups = store.GetShortCutGroups();
    std::reverse(groups.begin(), groups.end());
    store.SetShortCutGroupOrder(groups);
}

// All of the batch's shortcuts removed in one operation, or put back from the spare copy with
// one statement (which the engine stores whole).
void RemoveOrRestore(Tdm& store, TSqliteDatabase& spare, int step)
{
    if (step % 2 == 0)
        store.DeleteShortCuts(store.GetShortCuts(BatchGroup));
    else
        spare.Execute("INSERT INTO t_sc SELECT * FROM t_spare");
}

// All of the batch's program paths changed in one operation, to the other form.
void Relink(Tdm& store, int step)
{
    QList<std::pair<TQShortCut, QString>> changes;
    const QList<TQShortCut> shortCuts = store.GetShortCuts(BatchGroup);
    for (qsizetype i = 0; i < shortCuts.size(); ++i)
        changes.append({shortCuts[i], BatchFileName(static_cast<int>(i), !RelinkedAfter(step))});
    store.SetShortCutFileNames(changes);
}

// The catalogue replaced by one of the two backups the test made beside the drive's folder, in
// turn: the categories reversed after even steps, in order after odd ones. Keeping, the file
// replaced is kept beside it by the step's KeptCatalogueName.
void RestoreBackup(Tdm& store, const QString& drive, int step, bool keeping)
{
    const QString keep = keeping ? store.DataDir + '/' + KeptCatalogueName(step) : QString();
    if (!store.Restore(drive + '/' + RestoredBackupName(ReversedAfter(step + 1)), keep))
        throw EVelmoError("the restore failed");
}

} // namespace

// Arguments: the drive folder (the program is <drive>/velmo), the first step to make, and
// the series: "changes" (the default), "reorder", "remove", "relink", "starts", "restore" or
// "restore-keeping".
int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 3 && arguments.size() != 4) {
        std::fputs("usage: catalogue_writer <drive> <first step>"
                   " [changes|reorder|remove|relink|starts|restore|restore-keeping]\n",
                   stderr);
        return 2;
    }
    const QString series = arguments.value(3, "changes");
    auto program = std::make_unique<TFixedProgramLocation>();
    program->Path = arguments.at(1) + "/velmo";
    Platform().Program = std::move(program);
    Tdm store;
    // Bounded, so a writer whose test has died does not run on for ever.
    const int first = arguments.at(2).toInt();
    try {
        OpenCatalogue(store);
        TSqliteDatabase spare(store.DataDir + '/' + Tdm::DatabaseFileName());
        for (int step = first; step < first + 100000; ++step) {
            if (series == "reorder")
                Reverse(store);
            else if (series == "remove")
                RemoveOrRestore(store, spare, step);
            else if (series == "relink")
                Relink(store, step);
            else if (series == "restore" || series == "restore-keeping")
                RestoreBackup(store, arguments.at(1), step, series == "restore-keeping");
            else if (series == "starts")
                store.RecordStart(BatchFileName(step % StartedPrograms), step);
            else
                Apply(store, WriterStep(step));
            std::fputs(QByteArray::number(step).append('\n').constData(), stdout);
            std::fflush(stdout);
        }
    } catch (const ECatalogueFailure& failure) {
        std::fputs(qPrintable(TCatalogueWords::Failure(failure.Reason())), stderr);
        return 1;
    } catch (const EVelmoError& error) { // the spare connection's engine failures
        std::fputs(error.what(), stderr);
        return 1;
    }
    return 0;
}
