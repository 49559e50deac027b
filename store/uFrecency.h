#pragma once

#include <QtGlobal>

// How much starts of a program count towards its place among the most used: a start weighs 1 on
// the day it happens and half as much for every two weeks since, so a program started often
// lately stands above one started as often long ago.
constexpr qint64 FrecencyHalfLifeSeconds = 14 * 24 * 60 * 60;

// Two counts of starts from the catalogue added up. A catalogue from a stick may hold any
// number: a negative count counts as none, and the sum stops at the largest count instead of
// running over.
qint64 StartsAdded(qint64 starts, qint64 more);

// The weight of `starts` made at `startedAt`, seen at `now` (seconds since the epoch); starts
// dated after `now` (a clock set back) weigh as made now. Never negative, never more than the
// count; whatever the catalogue holds, a number.
double FrecencyOf(qint64 starts, qint64 startedAt, qint64 now);
