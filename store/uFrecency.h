#pragma once

#include <QtGlobal>

// How much starts of a program count towards its place among the most used: a start weighs 1 on
// the day it happens and half as much for every two weeks since, so a program started often
// lately stands above one started as often long ago.
constexpr qint64 FrecencyHalfLifeSeconds = 14 * 24 * 60 * 60;

// The weight of `starts` made at `startedAt`, seen at `now` (seconds since the epoch); starts
// dated after `now` (a clock set back) weigh as made now.
double FrecencyOf(qint64 starts, qint64 startedAt, qint64 now);
