#pragma once

#include "uShortCut.h"

#include <QString>

// The endless, deterministic series of changes the catalogue writer makes; the test that kills
// it replays the same series on a model to know what the catalogue must hold.
struct TWriterStep {
    enum TKind { AddShortCut, UpdateShortCut, AddShortCutGroup, DeleteShortCut };
    TKind Kind;
    int Number; // the shortcut or category the step works on
};

inline TWriterStep WriterStep(int step)
{
    const int number = step / 3;
    switch (step % 3) {
    case 0:
        return {TWriterStep::AddShortCut, number};
    case 1:
        return {TWriterStep::UpdateShortCut, number};
    default:
        // Every other round a category is added, else the previous round's shortcut goes.
        return number % 2 == 0 ? TWriterStep{TWriterStep::AddShortCutGroup, number}
                               : TWriterStep{TWriterStep::DeleteShortCut, number - 1};
    }
}

// Programs of even number are ".exe" files and so carry a picture.
inline QString WriterFileName(int number)
{
    return QString("/apps/'prog %1%2").arg(number).arg(number % 2 == 0 ? ".exe" : ".com");
}

inline TQShortCut WriterShortCut(int number, bool updated)
{
    TQShortCut shortCut;
    shortCut.FileName = WriterFileName(number);
    shortCut.GroupName =
        updated ? QString::fromUtf8("\xe6\x94\xb9") : QString::fromUtf8("\xe7\xb5\x84");
    shortCut.SCText =
        QString::fromUtf8("\xe7\xa8\x8b\xe5\xba\x8f %1").arg(number) + (updated ? "'" : "");
    shortCut.Parameters = updated ? QString("-n %1 --'").arg(number) : QString();
    return shortCut;
}

inline TQShortCutGroup WriterGroup(int number)
{
    return {QString::fromUtf8("\xe9\xa1\x9e %1").arg(number), number % 45};
}

// The batch series: the writer changes many rows in one operation, again and again. A
// catalogue made by PrepareBatchCatalogue holds BatchSize categories in order and BatchSize
// shortcuts in the category BatchGroup, with a spare copy of them in the table t_spare.
constexpr int BatchSize = 300;
inline const QString BatchGroup = "batch";

// Every step reverses the order of all categories: after an odd number of steps they stand
// backwards.
inline bool ReversedAfter(int steps)
{
    return steps % 2 == 1;
}

// Even steps remove all the batch's shortcuts at once, odd steps put them back.
inline bool ShortCutsRemovedAfter(int steps)
{
    return steps % 2 == 1;
}

// Even steps move all the batch's program paths to the drive reference at once, odd steps
// move them back.
inline bool RelinkedAfter(int steps)
{
    return steps % 2 == 1;
}

inline QString BatchFileName(int number, bool relinked = false)
{
    return QString(relinked ? "%removedrive%/batch %1.com" : "/apps/batch %1.com")
        .arg(number, 3, 10, QChar('0'));
}

// The starts series: every step records a start of one of the batch's first few programs, in
// turn, dated at the step's number.
constexpr int StartedPrograms = 3;

// How many starts of the batch's program `number` the first `steps` steps recorded.
inline int StartsAfter(int steps, int number)
{
    return steps / StartedPrograms + (number < steps % StartedPrograms ? 1 : 0);
}

// The restore series: every step restores the catalogue from one of two backups of the batch's
// catalogue, in turn: the one whose categories stand backwards after an odd number of steps.
inline QString RestoredBackupName(bool reversed)
{
    return reversed ? "reversed.db" : "in-order.db";
}

// The name by which the restore series, keeping, keeps the catalogue a step replaced.
inline QString KeptCatalogueName(int step)
{
    return QString("velmo-kept-%1.db").arg(step);
}
