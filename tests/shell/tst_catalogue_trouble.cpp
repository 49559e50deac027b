// The main window with a catalogue that makes trouble: a damaged file is reported once, and
// stored pictures too large to decode cost no memory.

#include "MainWindowProbe.h"
#include "OpenCatalogue.h"
#include "PngBytes.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uCatalogueWords.h"
#include "uDataModule.h"
#include "uEnvironment.h"
#include "uFrmMain.h"
#include "uSayWhy.h"

#include <QDir>
#include <QProcess>
#include <QtTest>

namespace {

constexpr int BombCount = 5;
constexpr qint64 AllowedGrowthKb = 100 * 1024;

// A 5,600 x 5,600 picture of 32 bits a pixel: about 120 MB once decoded, a few kB stored.
QByteArray PictureBomb()
{
    QImage image(5600, 5600, QImage::Format_ARGB32);
    image.fill(QColor(10, 20, 30, 40));
    return PngBytes(image);
}

// Programs in the category "G", each with the given stored picture.
void FillCatalogue(const TTempDrive& drive, const QByteArray& picture)
{
    Tdm store;
    OpenCatalogue(store);
    store.AddShortCutGroup({"G", 0});
    TSqliteDatabase database(store.DataDir + '/' + Tdm::DatabaseFileName());
    for (int i = 0; i < BombCount; ++i) {
        const QString path = drive.WriteFile(QString("apps/p%1.exe").arg(i));
        TSqliteStatement(database.Handle(), "INSERT INTO t_sc VALUES ('G', 'p', ?1, '', ?2)")
            .Bind(1, path)
            .Bind(2, picture)
            .Run();
    }
}

// The peak memory of the loader on the drive, in kB; -1 when it failed.
qint64 LoaderPeakKb(const TTempDrive& drive)
{
    QProcess loader;
    loader.start(PICTURE_LOADER, {drive.Root()});
    if (!loader.waitForFinished(-1) || loader.exitCode() != 0) {
        qWarning() << loader.readAllStandardError();
        return -1;
    }
    return loader.readAllStandardOutput().trimmed().toLongLong();
}

} // namespace

class TestCatalogueTrouble : public QObject {
    Q_OBJECT

private slots:
    void damagedCatalogueIsReportedOnce_data();
    void damagedCatalogueIsReportedOnce();
    void pictureBombsCostNoMemory();
};

void TestCatalogueTrouble::damagedCatalogueIsReportedOnce_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("not a database") << QByteArray(8192, 'Z');
    QByteArray header(100, '\0');
    header.replace(0, 16, "SQLite format 3");
    QTest::newRow("a database header and nothing sound") << header + QByteArray(8092, 'Z');
}

void TestCatalogueTrouble::damagedCatalogueIsReportedOnce()
{
    QFETCH(QByteArray, content);
    TTempDrive drive;
    const QString path = drive.WriteFile("data/velmo.db", content);
    TMessengerScope messages;
    Tdm data;
    OpenCatalogueOrSayWhy(data);
    TestCatalogue() = &data;
    {
        TfrmMain window{*TestCatalogue(), TestEnvironment()};
        window.show();
    }
    TestCatalogue() = nullptr;

    QCOMPARE(messages.Messenger->Shown.size(), 1);
    const QString text = messages.Messenger->Shown[0].Text;
    QVERIFY2(text.startsWith("捷徑目錄 " + path + " 已損壞。"), qPrintable(text));
    QVERIFY2(text.count('\n') <= 5, qPrintable(text));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), content);
}

void TestCatalogueTrouble::pictureBombsCostNoMemory()
{
    TTempDrive plain;
    FillCatalogue(plain, {});
    TTempDrive bombs;
    FillCatalogue(bombs, PictureBomb());

    const qint64 withoutBombs = LoaderPeakKb(plain);
    const qint64 withBombs = LoaderPeakKb(bombs);

    QVERIFY(withoutBombs > 0 && withBombs > 0);
    QVERIFY2(withBombs - withoutBombs < AllowedGrowthKb,
             qPrintable(QString("%1 kB more with the bombs").arg(withBombs - withoutBombs)));
}

QTEST_MAIN(TestCatalogueTrouble)
#include "tst_catalogue_trouble.moc"
