/*
 * Starts the recording stub through StartDetachedProcess and reads back the record file it writes,
 * to check the working folder, the TARGET_APPIMAGE value and each argument the started program
 * saw. init points the stub at a fresh record path before every row. Placed fills the <stub> and
 * <temp> marks in each row's text. Words turns a start's outcome into the user's message, so
 * success and failure compare as one string. Because the process is detached, the record is polled
 * for up to 15 seconds rather than read once.
 */
#include "AppImageFixture.h"
#include "uDetachedProcess.h"
#include "uLaunchWords.h"
#include "uSealedCopy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString ContentOf(const QString& path)
{
    QFile file(path);
    // A missing or unreadable file reads as empty, so a poll made before the stub has written just
    // fails the comparison and tries again.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// What the user reads of a start: nothing when it worked.
QString Words(const TOutcome<TLaunchFailure>& started)
{
    return started ? QString() : TLaunchWords::Failure(started.Failure());
}

} // namespace

// Real starts of the recording stub, which writes where it ran and what it was given.
class TestDetachedProcess : public QObject {
    Q_OBJECT

private slots:
    void init();
    void start_data();
    void start();
    void startFromACopyInMemory();

private:
    QString Placed(QString text) const;

    // Made once with the test object, so every row shares one folder; init clears only the record
    // inside it.
    QTemporaryDir m_temp;
    QString m_record;
};

void TestDetachedProcess::init()
{
    m_record = m_temp.filePath("record");
    // Removing a record left by an earlier row keeps a stale file from satisfying this row's
    // comparison or its no-record check.
    QFile::remove(m_record);
    qputenv("VELMO_STUB_RECORD", QFile::encodeName(m_record));
    // A known inherited value, so rows can tell whether the order's Environment set
    // TARGET_APPIMAGE or the parent's value passed through.
    qputenv("TARGET_APPIMAGE", "VELMO's own");
}

QString TestDetachedProcess::Placed(QString text) const
{
    // text is taken by value, so replace changes only this copy. The error column is filled the
    // same way, so a message naming the temp folder matches.
    return text.replace("<stub>", RuntimeStubPath()).replace("<temp>", m_temp.path());
}

void TestDetachedProcess::start_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("error");  // empty: started
    QTest::addColumn<QString>("target"); // TARGET_APPIMAGE as the program saw it

    QTest::newRow("by its path, in its folder") << "<stub>"
                                                << "<temp>" << QStringList() << ""
                                                << "VELMO's own";
    QTest::newRow("by its name, on the PATH") << "velmo_runtime_stub"
                                              << "<temp>" << QStringList() << ""
                                              << "VELMO's own";
    QTest::newRow("a variable set for it")
        << "<stub>"
        << "<temp>" << QStringList{"TARGET_APPIMAGE=/media/STICK/a b.AppImage"} << ""
        << "/media/STICK/a b.AppImage";
    QTest::newRow("not on the PATH") << "velmo-no-such-program"
                                     << "<temp>" << QStringList() << "找不到 velmo-no-such-program"
                                     << "";
    QTest::newRow("its folder missing")
        << "<stub>"
        << "<temp>/gone" << QStringList()
        << "無法進入它的資料夾 <temp>/gone（No such file or directory）"
        << "";
    QTest::newRow("not executable")
        << "<temp>/plain"
        << "<temp>" << QStringList() << "系統拒絕執行它（Permission denied）"
        << "";
}

void TestDetachedProcess::start()
{
    QFETCH(QString, program);
    QFETCH(QString, folder);
    QFETCH(QStringList, environment);
    QFETCH(QString, error);
    QFETCH(QString, target);

    // A file holding only a script line that is never made executable, for the not-executable row;
    // it is written anew on every row.
    QFile plain(m_temp.filePath("plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly) && plain.write("#!/bin/sh\n") > 0);
    plain.close();
    // The stub's own folder comes first, so the by-name row finds velmo_runtime_stub while the
    // no-such-program row still searches the system folders and fails.
    qputenv("PATH", QFile::encodeName(QFileInfo(RuntimeStubPath()).path()) + ":/usr/bin:/bin");

    TLaunchOrder order;
    order.Program = Placed(program);
    // A blank and a shell separator, which must reach the program as exactly these two arguments,
    // written as they are.
    order.Arguments = QStringList{"two words", "; touch x"};
    order.WorkingFolder = Placed(folder);
    order.Environment = environment;
    QCOMPARE(Words(StartDetachedProcess(order)), Placed(error));
    // A failed start must leave no record, showing the stub never ran.
    if (!error.isEmpty()) {
        QVERIFY(!QFile::exists(m_record));
        return;
    }
    // The temp path is compared in canonical form, since it may pass through a symbolic link.
    const QString expected = "cwd=" + QDir(m_temp.path()).canonicalPath() +
                             "\nTARGET_APPIMAGE=" + target + "\nargv[0]=" + Placed(program) +
                             "\nargv[1]=two words\nargv[2]=; touch x\n";
    QTRY_COMPARE_WITH_TIMEOUT(ContentOf(m_record), expected, 15000);
}

void TestDetachedProcess::startFromACopyInMemory()
{
    // The stub's file, with another name given to the copy it runs.
    const QString file = RuntimeStubPath();
    // The copy is sized to the whole stub file and, holding its descriptor, stays alive until the
    // test ends.
    const auto copy = SealedCopy(file, quint64(QFileInfo(file).size()));
    QVERIFY(copy);
    TLaunchOrder order;
    // This path is only a name: the code run comes from ImageFd, and the record shows the path as
    // argv[0].
    order.Program = "/media/STICK/tool";
    order.WorkingFolder = m_temp.path();
    order.ImageFd = copy.Value().Get();
    QVERIFY(StartDetachedProcess(order));
    // No arguments were given, so the record ends after argv[0], and TARGET_APPIMAGE keeps the
    // value init set.
    const QString expected = "cwd=" + QDir(m_temp.path()).canonicalPath() +
                             "\nTARGET_APPIMAGE=VELMO's own\nargv[0]=/media/STICK/tool\n";
    QTRY_COMPARE_WITH_TIMEOUT(ContentOf(m_record), expected, 15000);
}

QTEST_GUILESS_MAIN(TestDetachedProcess)
#include "tst_detachedprocess.moc"
