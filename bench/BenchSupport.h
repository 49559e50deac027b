#pragma once

#include "TestSupport.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include <functional>

// What the benchmarks share: timing, a catalogue written straight into its tables, and one
// line per figure.

// The median of repeated runs of work, in milliseconds; prepare runs untimed before each.
double MedianMs(const std::function<void()>& work, const std::function<void()>& prepare = {});

// A 32x32 PNG that differs from every other seed's, as the programs on a stick do; with
// `speckles` pixels of its own it compresses less, as a real program's picture.
QByteArray IconPng(int seed, int speckles = 0);

// Writes a category of count existing .exe files ("Program <n>"), each with a stored picture
// (of `speckles` as IconPng), into the open catalogue of the drive.
void Fill(const TTempDrive& drive, const QString& category, int count, int categoryIndex,
          int speckles = 0);
// The same with the given names, one program each.
void Fill(const TTempDrive& drive, const QString& category, const QStringList& names,
          int categoryIndex, int speckles = 0);

// One line: the figure, its floor and their ratio.
void Report(QTextStream& out, const QString& what, double velmoMs, const QString& floor,
            double floorMs);
