/*
 * Shared helpers for the benchmarks: a median timer over a fixed number of runs, a maker of
 * distinct 32x32 PNG pictures, a filler that writes one category and its program rows straight
 * into the drive's SQLite catalogue, and a line that sets a figure beside its floor. Fill writes
 * one row per name, each pointing at a small file it creates on the drive and carrying a picture
 * from IconPng seeded by category and position.
 */
#include "BenchSupport.h"

#include "uDataModule.h"

#include <QBuffer>
#include <QColor>
#include <QElapsedTimer>
#include <QImage>

#include <algorithm>
#include <vector>

namespace {

// Odd, so the median is one middle run and not the mean of two.
constexpr int Repetitions = 15;

} // namespace

double MedianMs(const std::function<void()>& work, const std::function<void()>& prepare)
{
    std::vector<double> times;
    for (int i = 0; i < Repetitions; ++i) {
        // Runs before the timer starts, so resetting state is never counted.
        if (prepare)
            prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 15 sorted times this is index 7, the eighth, so one stray slow or fast run leaves the
    // result unchanged.
    return times[times.size() / 2];
}

QByteArray IconPng(int seed, int speckles)
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    // Hue is seed*37 mod 360, e.g. seed 10 gives 10; only 360 hues exist, so seeds can share a
    // colour.
    icon.fill(QColor::fromHsv(seed * 37 % 360, 200, 220));
    // The seed's low 24 bits go into pixel (0,0), so seeds sharing a hue still differ; seed 258
    // gives red 2, green 1.
    icon.setPixel(0, 0, qRgb(seed & 0xff, (seed >> 8) & 0xff, (seed >> 16) & 0xff));
    quint32 state = static_cast<quint32>(seed);
    for (int speckle = 0; speckle < speckles; ++speckle) {
        // A linear congruential step from the seed, so a seed's speckles are the same on every
        // run; zero speckles leaves one colour.
        state = state * 1103515245U + 12345U;
        // Speckles may land on the same pixel twice, so at most that many pixels change.
        icon.setPixel(static_cast<int>(state >> 8) % 32, static_cast<int>(state >> 16) % 32,
                      qRgba(state & 0xff, (state >> 8) & 0xff, (state >> 24) & 0xff, 255));
    }
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    icon.save(&buffer, "PNG");
    return png;
}

void Fill(const TTempDrive& drive, const QString& category, int count, int categoryIndex,
          int speckles)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString("Program %1").arg(i));
    Fill(drive, category, names, categoryIndex, speckles);
}

void Fill(const TTempDrive& drive, const QString& category, const QStringList& names,
          int categoryIndex, int speckles)
{
    TSqliteDatabase db(drive.DataDir() + "/velmo.db");
    // One transaction around every insert, so the rows commit together instead of one by one.
    db.Execute("BEGIN");
    TSqliteStatement group(db.Handle(), "INSERT INTO t_scg VALUES (?, ?, ?)");
    group.Bind(1, qint64(categoryIndex))
        .Bind(2, category)
        .Bind(3, qint64(categoryIndex % 45))
        .Run();
    for (int i = 0; i < names.size(); ++i) {
        // Each program gets a real file holding "MZ" at <category>/p<i>.exe.
        const QString path = drive.WriteFile(QString("%1/p%2.exe").arg(category).arg(i), "MZ");
        TSqliteStatement row(db.Handle(), "INSERT INTO t_sc VALUES (?, ?, ?, '', ?)");
        row.Bind(1, category)
            .Bind(2, names.at(i))
            .Bind(3, path)
            .Bind(4, IconPng(categoryIndex * 100000 + i, speckles))
            .Run();
    }
    db.Execute("COMMIT");
}

void Report(QTextStream& out, const QString& what, double velmoMs, const QString& floor,
            double floorMs)
{
    // Negative widths left-align; the ratio is the figure over its floor, e.g. 3.0 and 1.5 print
    // 2.00.
    out << QString("%1  %2 ms   %3 %4 ms   ratio %5\n")
               .arg(what, -52)
               .arg(velmoMs, 8, 'f', 2)
               .arg(floor, -26)
               .arg(floorMs, 8, 'f', 2)
               .arg(velmoMs / floorMs, 6, 'f', 2);
    // Flushed so each line shows as soon as it is measured.
    out.flush();
}
