// Times the catalogue operations that the windows and the tray menu use most, for catalogues of
// growing size, and prints how their cost grows. Measures only; there is nothing to pass.

#include "OpenCatalogue.h"
#include "TestSupport.h"
#include "uCataloguePictures.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uPath.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int CategoryCount = 20;
// With 15 repeats the median is the eighth time; with 20 below it is the eleventh, the upper of
// the two middle ones.
constexpr int ReadRepeats = 15;
constexpr int AddRepeats = 20;

// One row of the table: the catalogue size and each operation's median in microseconds.
struct TFigures {
    int ShortCuts = 0;
    double GetShortCuts = 0; // microseconds, median
    double GetShortCutsWithoutIndex = 0;
    double GetShortCutGroups = 0;
    double TrayRead = 0;
    double AddShortCut = 0;
};

// Hands each run its repeat number, so an operation that must differ per run, like AddShortCut,
// can build a fresh name from it.
double MedianMicroseconds(int repeats, const std::function<void(int)>& operation)
{
    std::vector<double> times;
    for (int repeat = 0; repeat < repeats; ++repeat) {
        QElapsedTimer timer;
        timer.start();
        operation(repeat);
        times.push_back(static_cast<double>(timer.nsecsElapsed()) / 1000.0);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QString CategoryName(int index)
{
    // A fixed prefix and the index, so every index gives its own category name.
    return QString::fromUtf8("\xe9\xa1\x9e\xe5\x88\xa5 %1").arg(index);
}

QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Fills the catalogue in one transaction, as stored by AddShortCut: half the shortcuts are
// programs with a 32 x 32 picture, spread evenly over the categories.
void Fill(Tdm& store, const QString& filePath, int shortCuts)
{
    // Categories go in through the store; the shortcuts then go in by direct SQL in a single
    // transaction, so large catalogues fill quickly.
    for (int index = 0; index < CategoryCount; ++index)
        store.AddShortCutGroup({CategoryName(index), index});
    TSqliteDatabase database(filePath);
    database.Execute("BEGIN");
    for (int index = 0; index < shortCuts; ++index) {
        // Even indexes are .exe programs with a picture and odd ones .bat files with an empty
        // blob, so 10,000 shortcuts hold 5,000 pictures.
        const bool program = index % 2 == 0;
        const QString fileName = QString("%removedrive%/PortableApps/App%1/App%1%2")
                                     .arg(index)
                                     .arg(program ? ".exe" : ".bat");
        const QByteArray picture =
            program
                ? Png(CataloguePictures()
                          .CategoryPictures.Bitmap(index % TCataloguePictures::CategoryPictureCount)
                          .toImage())
                : QByteArray();
        TSqliteStatement insert(database.Handle(), "INSERT INTO t_sc VALUES (?1, ?2, ?3, ?4, ?5)");
        // Index mod CategoryCount spreads rows round-robin, e.g. index 23 lands in category 3, so
        // each category holds shortCuts/20.
        insert.BindAll(CategoryName(index % CategoryCount), QString("App %1").arg(index), fileName,
                       QString("--portable"), picture);
        insert.Run();
    }
    database.Execute("COMMIT");
}

void TrayRead(Tdm& store)
{
    // One read of the groups, then one per group: 21 reads for 20 categories.
    for (const TQShortCutGroup& group : store.GetShortCutGroups())
        store.GetShortCuts(group.GroupName);
}

TFigures Measure(int shortCuts)
{
    TTempDrive drive;
    Tdm store;
    OpenCatalogue(store);
    // The path comes from the store's own data directory, so Fill writes the very file the store
    // reads.
    const QString filePath = (TPath(store.DataDir) / Tdm::DatabaseFileName()).Text();
    Fill(store, filePath, shortCuts);

    TFigures figures;
    figures.ShortCuts = shortCuts;
    // Category 10 of 0 to 19, holding 50 shortcuts at 1,000.
    const QString category = CategoryName(CategoryCount / 2);
    figures.GetShortCuts =
        MedianMicroseconds(ReadRepeats, [&](int) { store.GetShortCuts(category); });
    figures.GetShortCutGroups =
        MedianMicroseconds(ReadRepeats, [&](int) { store.GetShortCutGroups(); });
    figures.TrayRead = MedianMicroseconds(ReadRepeats, [&](int) { TrayRead(store); });
    // Each repeat appends its number and ".exe" to this path, e.g. repeat 3 gives
    // ".../New.exe3.exe", so no two adds share a file name.
    const QString program = drive.WriteFile("PortableApps/New/New.exe");
    // Adds run after the reads, so the reads see exactly the filled size; the 20 added rows come
    // only afterwards.
    figures.AddShortCut = MedianMicroseconds(AddRepeats, [&](int repeat) {
        TQShortCut shortCut;
        shortCut.GroupName = category;
        shortCut.SCText = "New";
        shortCut.FileName = program + QString::number(repeat) + ".exe";
        store.AddShortCut(shortCut);
    });
    // What the index on (ShortCutGroupName, FileName) is worth.
    TSqliteDatabase(filePath).Execute("DROP INDEX t_sc_by_group");
    // Measured last because the index is gone from here on; it reads the same category as the
    // indexed figure, so the two columns compare directly.
    figures.GetShortCutsWithoutIndex =
        MedianMicroseconds(ReadRepeats, [&](int) { store.GetShortCuts(category); });
    return figures;
}

void PrintRow(const char* label, const TFigures& figures)
{
    // Column widths match the header printed in main.
    std::printf("%-16s %12.0f %14.0f %18.0f %12.0f %12.0f\n", label, figures.GetShortCuts,
                figures.GetShortCutsWithoutIndex, figures.GetShortCutGroups, figures.TrayRead,
                figures.AddShortCut);
}

void PrintGrowth(const TFigures& from, const TFigures& to)
{
    // After over before, e.g. 50 µs growing to 400 µs prints 8.0x.
    const auto ratio = [](double before, double after) { return after / before; };
    std::printf("%-16s %11.1fx %13.1fx %17.1fx %11.1fx %11.1fx\n",
                qPrintable(QString("%1 -> %2").arg(from.ShortCuts).arg(to.ShortCuts)),
                ratio(from.GetShortCuts, to.GetShortCuts),
                ratio(from.GetShortCutsWithoutIndex, to.GetShortCutsWithoutIndex),
                ratio(from.GetShortCutGroups, to.GetShortCutGroups),
                ratio(from.TrayRead, to.TrayRead), ratio(from.AddShortCut, to.AddShortCut));
}

} // namespace

int main(int argc, char** argv)
{
    // Offscreen unless a platform is already chosen, so the run needs no display; the picture
    // bitmaps still need a gui application.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);

    std::printf("Catalogue operations, median microseconds; %d categories, shortcuts spread evenly"
                ", half of them programs with a picture; AddShortCut includes its synced commit.\n",
                CategoryCount);
    std::printf("%-16s %12s %14s %18s %12s %12s\n", "shortcuts", "GetShortCuts", "(no index)",
                "GetShortCutGroups", "tray read", "AddShortCut");
    std::vector<TFigures> all;
    // Each size gets its own temporary drive and catalogue inside Measure.
    for (const int shortCuts : {100, 1000, 10000}) {
        all.push_back(Measure(shortCuts));
        PrintRow(QByteArray::number(shortCuts).constData(), all.back());
        std::fflush(stdout);
    }
    std::printf("growth\n");
    // Compares neighbouring sizes: 100 to 1000, then 1000 to 10000.
    for (std::size_t index = 1; index < all.size(); ++index)
        PrintGrowth(all[index - 1], all[index]);
    return 0;
}
