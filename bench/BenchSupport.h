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

// A 32x32 PNG that differs from every other seed's, as the programs on a stick do: of one
// colour (about 100 bytes), or detailed, each pixel its own (about 4 KB).
enum class TPictureDetail { Plain, Detailed };
QByteArray IconPng(int seed, TPictureDetail detail = TPictureDetail::Plain);

// Writes a category of count existing .exe files ("Program <n>"), each with a stored picture,
// into the open catalogue of the drive.
void Fill(const TTempDrive& drive, const QString& category, int count, int categoryIndex,
          TPictureDetail detail = TPictureDetail::Plain);
// The same with the given names, one program each.
void Fill(const TTempDrive& drive, const QString& category, const QStringList& names,
          int categoryIndex, TPictureDetail detail = TPictureDetail::Plain);

// One line: the figure, its floor and their ratio.
void Report(QTextStream& out, const QString& what, double velmoMs, const QString& floor,
            double floorMs);
