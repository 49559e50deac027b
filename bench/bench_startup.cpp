// Times start-up to the first shown window with a catalogue of 10,000 shortcuts, and with a
// stick moved to another mount point whose 4,000 shortcuts name missing paths near the longest a
// file may have (then also the time until the relink offer arrives), beside a bare Qt Widgets
// window of the same size started the same way: each is a new process of this program, timed
// from its start to the lines it prints once its window has painted its first frame and once
// the check at start has asked what it had to. It prints; it never passes or fails.
#include "BenchSupport.h"
#include "LongMissingCatalogue.h"
#include "MainWindowProbe.h"
#include "OpenCatalogue.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "uDataModule.h"
#include "uDriveSearch.h"
#include "uFrmMain.h"
#include "uLastRun.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int Starts = 9;
constexpr int MovedShortCuts = 4000;
const QString OldDrive = "/media/alice/OLD";

// The check at start holds the repair command while it runs, from the window's start on.
bool DriveCheckRuns(const QWidget& window)
{
    return !window.findChild<QAction*>("ActionRelink")->isEnabled() ||
           window.findChild<QObject*>(TDriveSearch::Name()) != nullptr;
}

// Prints the window's size once its first frame is painted, then ends the process; or, when it
// waits for the check at start, the number of boxes the check showed once it has ended too.
class TFirstFrameReporter : public QObject {
public:
    explicit TFirstFrameReporter(QWidget& window, const TScriptedMessenger* checkBoxes = nullptr)
        : m_window(window)
        , m_checkBoxes(checkBoxes)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !m_reported) {
            m_reported = true;
            // Queued, so the whole frame is painted first.
            QTimer::singleShot(0, [this] {
                std::printf("%d %d\n", m_window.width(), m_window.height());
                std::fflush(stdout);
                if (m_checkBoxes)
                    ReportCheckEnd();
                else
                    QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void ReportCheckEnd()
    {
        if (DriveCheckRuns(m_window)) {
            QTimer::singleShot(1, [this] { ReportCheckEnd(); });
            return;
        }
        std::printf("%lld\n", static_cast<long long>(m_checkBoxes->Shown.size()));
        std::fflush(stdout);
        QCoreApplication::quit();
    }

    QWidget& m_window;
    const TScriptedMessenger* m_checkBoxes;
    bool m_reported = false;
};

int RunVelmo(const QString& driveRoot, bool waitForCheck)
{
    auto mounts = std::make_unique<TFixedMountTable>();
    mounts->Mounts = {{"/", "ext4", "/dev/vda1"}, {driveRoot, "vfat", "/dev/sdb1"}};
    auto program = std::make_unique<TFixedProgramLocation>();
    program->Path = driveRoot + "/velmo";
    Platform().Mounts = std::move(mounts);
    Platform().Program = std::move(program);
    Platform().SessionBus = std::make_unique<TRecordingSessionBus>();

    Tdm data;
    TestCatalogue() = &data;
    OpenCatalogue(data);
    TMessengerScope messages; // the relink offer declined
    messages.Messenger->Answers = {false};
    TfrmMain window{*TestCatalogue(), TestEnvironment()};
    TFirstFrameReporter reporter(window, waitForCheck ? messages.Messenger : nullptr);
    window.show();
    const int exitCode = QApplication::exec();
    TestCatalogue() = nullptr;
    return exitCode;
}

int RunBare(int width, int height)
{
    QMainWindow window;
    window.resize(width, height);
    TFirstFrameReporter reporter(window);
    window.show();
    return QApplication::exec();
}

// Starts this program with the arguments; returns the time to each of its first lines and the
// line (empty when it ended before).
std::vector<std::pair<double, QString>> TimeToLines(const QStringList& arguments, int count)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    std::vector<std::pair<double, QString>> lines;
    for (int i = 0; i < count; ++i) {
        while (!child.canReadLine() && child.waitForReadyRead(60000)) {
        }
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        lines.emplace_back(ms, QString::fromUtf8(child.readLine()).trimmed());
    }
    child.waitForFinished(60000);
    return lines;
}

std::pair<double, QString> TimeToFirstFrame(const QStringList& arguments)
{
    return TimeToLines(arguments, 1).front();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The stick moved since the last run: each start finds it moved again.
void CompareMovedDrive(QTextStream& out)
{
    TTempDrive drive;
    {
        Tdm data;
        TestCatalogue() = &data;
        OpenCatalogue(data);
        TestCatalogue() = nullptr;
    }
    StoreShortCuts(drive.DataDir(), "Tools",
                   TLongMissingPaths::Stored(drive, OldDrive, MovedShortCuts));
    std::vector<double> frame;
    std::vector<double> offer;
    std::vector<double> bare;
    for (int i = 0; i < Starts; ++i) {
        TLastRun lastRun(drive.DataDir());
        lastRun.Drive = OldDrive;
        if (!lastRun.Save()) {
            out << "The last run's drive cannot be written\n";
            return;
        }
        const auto lines = TimeToLines({"velmo-moved", drive.Root()}, 2);
        if (lines[1].second != "1") {
            out << "VELMO's window or its relink offer did not show\n";
            return;
        }
        frame.push_back(lines[0].first);
        offer.push_back(lines[1].first);
        bare.push_back(TimeToFirstFrame(QStringList{"bare"} + lines[0].second.split(' ')).first);
    }
    Report(out, "first frame, moved stick, 4,000 long missing paths", Median(frame),
           "bare Qt window", Median(bare));
    Report(out, "relink offer, moved stick, 4,000 long missing paths", Median(offer),
           "bare Qt window", Median(bare));
}

int Compare()
{
    QTextStream out(stdout);
    TTempDrive drive;
    {
        Tdm data;
        TestCatalogue() = &data;
        OpenCatalogue(data);
        for (int c = 0; c < 20; ++c)
            Fill(drive, QString("Category%1").arg(c, 2, 10, QChar('0')), 500, c + 1);
        TestCatalogue() = nullptr;
    }
    std::vector<double> velmo;
    std::vector<double> bare;
    for (int i = 0; i < Starts; ++i) {
        const auto [velmoMs, size] = TimeToFirstFrame({"velmo", drive.Root()});
        if (size.isEmpty()) {
            out << "VELMO's window did not show\n";
            return 0;
        }
        velmo.push_back(velmoMs);
        bare.push_back(TimeToFirstFrame(QStringList{"bare"} + size.split(' ')).first);
    }
    Report(out, "start-up to first frame, 10,000 shortcuts", Median(velmo), "bare Qt window",
           Median(bare));
    CompareMovedDrive(out);
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.value(1) == "velmo")
        return RunVelmo(arguments.value(2), false);
    if (arguments.value(1) == "velmo-moved")
        return RunVelmo(arguments.value(2), true);
    if (arguments.value(1) == "bare")
        return RunBare(arguments.value(2).toInt(), arguments.value(3).toInt());
    return Compare();
}
