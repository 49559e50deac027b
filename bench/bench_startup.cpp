// Times start-up to the first shown window with a catalogue of 10,000 shortcuts, beside a
// bare Qt Widgets window of the same size started the same way: each is a new process of this
// program, timed from its start to the line it prints once its window has painted its first
// frame. It prints; it never passes or fails.
#include "BenchSupport.h"
#include "uDataModule.h"
#include "uFrmMain.h"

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

// Prints the window's size once its first frame is painted, then ends the process.
class TFirstFrameReporter : public QObject {
public:
    explicit TFirstFrameReporter(QWidget& window)
        : m_window(window)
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
                QCoreApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget& m_window;
    bool m_reported = false;
};

int RunVelmo(const QString& driveRoot)
{
    auto mounts = std::make_unique<TFixedMountTable>();
    mounts->Mounts = {{"/", "ext4", "/dev/vda1"}, {driveRoot, "vfat", "/dev/sdb1"}};
    auto program = std::make_unique<TFixedProgramLocation>();
    program->Path = driveRoot + "/velmo";
    Platform().Mounts = std::move(mounts);
    Platform().Program = std::move(program);
    Platform().SessionBus = std::make_unique<TRecordingSessionBus>();

    Tdm data;
    dm = &data;
    data.DataModuleCreate();
    TfrmMain window;
    TFirstFrameReporter reporter(window);
    window.show();
    const int exitCode = QApplication::exec();
    dm = nullptr;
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

// Starts this program with the arguments; returns the time to its first line and that line.
std::pair<double, QString> TimeToFirstFrame(const QStringList& arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    child.start(QCoreApplication::applicationFilePath(), arguments);
    while (!child.canReadLine() && child.waitForReadyRead(60000)) {
    }
    const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    const QString line = QString::fromUtf8(child.readLine()).trimmed();
    child.waitForFinished(60000);
    return {ms, line};
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

int Compare()
{
    QTextStream out(stdout);
    TTempDrive drive;
    {
        Tdm data;
        dm = &data;
        data.DataModuleCreate();
        for (int c = 0; c < 20; ++c)
            Fill(drive, QString("Category%1").arg(c, 2, 10, QChar('0')), 500, c + 1);
        dm = nullptr;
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
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.value(1) == "velmo")
        return RunVelmo(arguments.value(2));
    if (arguments.value(1) == "bare")
        return RunBare(arguments.value(2).toInt(), arguments.value(3).toInt());
    return Compare();
}
