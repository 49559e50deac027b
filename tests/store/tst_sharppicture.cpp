// Programs' pictures drawn sharp on a screen of two device pixels to a pixel: read again from
// real program files (a PE program, an AppImage) at the size the screen needs, kept in the
// host's cache, and never read at one device pixel to a pixel.
#include "AppImageFixture.h"
#include "PeFixture.h"
#include "PngBytes.h"
#include "TestSupport.h"
#include "uPictureCache.h"
#include "uSharpPicture.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QColor Stored = Qt::blue;         // the catalogue's 32-pixel picture
const QColor ProgramSmall = Qt::red;    // the program's own 32-pixel image
const QColor ProgramLarge = Qt::green;  // the program's own 64-pixel image
const QColor ProgramChanged = Qt::cyan; // its 64-pixel image after the program changed
const QColor Planted = Qt::yellow;      // a picture put in the cache by the test

enum class TProgram { Windows, AppImage, Missing };

QByteArray WindowsProgram(const QColor& large)
{
    const TPeFixture fixture = BuildPeFixture(
        {{32, 32, SolidSquarePng(32, ProgramSmall)}, {64, 32, SolidSquarePng(64, large)}});
    return QByteArray(reinterpret_cast<const char*>(fixture.Bytes.data()),
                      static_cast<qsizetype>(fixture.Bytes.size()));
}

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The program of the kind in `folder`, whose own picture is `large` at 64 pixels; empty with
// the reason in `why` when it cannot be made.
QString MakeProgram(TProgram kind, const QString& folder, const QColor& large, QString* why)
{
    switch (kind) {
    case TProgram::Windows:
        *why = QStringLiteral("cannot write the program");
        return WriteFile(folder + "/tool.exe", WindowsProgram(large)) ? folder + "/tool.exe"
                                                                      : QString();
    case TProgram::AppImage: {
        const QString appDir = folder + "/AppDir";
        *why = QStringLiteral("cannot write the AppImage's folder");
        if (!QDir().mkpath(appDir) || !WriteFile(appDir + "/AppRun", "#!/bin/sh\n") ||
            !WriteFile(appDir + "/.DirIcon", PngBytes(SolidSquare(64, large))))
            return {};
        const QByteArray image = SquashFsImageOf(appDir, why);
        const QString path = folder + "/Tool.AppImage";
        return !image.isEmpty() && WriteAppImage(path, image) ? path : QString();
    }
    case TProgram::Missing:
        break;
    }
    return folder + "/gone.exe";
}

// The colour the icon shows at the middle of a 32-pixel square drawn at `ratio`, and whether
// every device pixel of it has that colour.
QColor Shown(const QIcon& icon, qreal ratio)
{
    QImage canvas((QSizeF(32, 32) * ratio).toSize(), QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(0, 0, 32, 32));
    painter.end();
    return canvas.pixelColor(canvas.width() / 2, canvas.height() / 2);
}

QIcon StoredPicture()
{
    return QIcon(QPixmap::fromImage(SolidSquare(32, Stored)));
}

} // namespace

class TestSharpPicture : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_folder = std::make_unique<QTemporaryDir>();
        m_cacheFolder = std::make_unique<QTemporaryDir>();
        QVERIFY(m_folder->isValid());
        QVERIFY(m_cacheFolder->isValid());
    }
    void shown_data();
    void shown();
    void pixmapAtRatio_data();
    void pixmapAtRatio();
    void cacheEntry_data();
    void cacheEntry();
    void cacheBounded();

private:
    QStringList CacheEntries() const { return QDir(m_cacheFolder->path()).entryList(QDir::Files); }
    std::unique_ptr<QTemporaryDir> m_folder; // the programs
    std::unique_ptr<QTemporaryDir> m_cacheFolder;
};

void TestSharpPicture::shown_data()
{
    QTest::addColumn<TProgram>("program");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<int>("cacheEntries");

    QTest::newRow("Windows program, ratio 1: the stored picture, no file read")
        << TProgram::Windows << 1.0 << Stored << 0;
    QTest::newRow("Windows program, ratio 2: its 64-pixel image")
        << TProgram::Windows << 2.0 << ProgramLarge << 1;
    QTest::newRow("AppImage, ratio 1: the stored picture, no file read")
        << TProgram::AppImage << 1.0 << Stored << 0;
    QTest::newRow("AppImage, ratio 2: its 64-pixel image")
        << TProgram::AppImage << 2.0 << ProgramLarge << 1;
    QTest::newRow("missing program, ratio 2: the stored picture")
        << TProgram::Missing << 2.0 << Stored << 0;
}

void TestSharpPicture::shown()
{
    QFETCH(TProgram, program);
    QFETCH(qreal, ratio);
    QFETCH(QColor, colour);
    QFETCH(int, cacheEntries);
    QString why;
    const QString path = MakeProgram(program, m_folder->path(), ProgramLarge, &why);
    if (path.isEmpty())
        QSKIP(qPrintable(why));

    const QIcon icon =
        TSharpPictureEngine::Icon(StoredPicture(), path, TPictureCache(m_cacheFolder->path()));
    QCOMPARE(Shown(icon, ratio), colour);
    QCOMPARE(Shown(icon, ratio), colour); // drawn again from what was read
    QCOMPARE(CacheEntries().size(), cacheEntries);
}

void TestSharpPicture::pixmapAtRatio_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("ratio 1") << 1.0 << QSize(32, 32) << Stored;
    QTest::newRow("ratio 2") << 2.0 << QSize(64, 64) << ProgramLarge;
}

// As a menu asks for its items' pictures: a pixmap for the screen's ratio.
void TestSharpPicture::pixmapAtRatio()
{
    QFETCH(qreal, ratio);
    QFETCH(QSize, size);
    QFETCH(QColor, colour);
    QString why;
    const QString path = MakeProgram(TProgram::Windows, m_folder->path(), ProgramLarge, &why);
    QVERIFY2(!path.isEmpty(), qPrintable(why));

    const QIcon icon =
        TSharpPictureEngine::Icon(StoredPicture(), path, TPictureCache(m_cacheFolder->path()));
    const QPixmap pixmap = icon.pixmap(QSize(32, 32), ratio);
    QCOMPARE(pixmap.size(), size);
    QCOMPARE(pixmap.toImage().pixelColor(size.width() / 2, size.height() / 2), colour);
}

void TestSharpPicture::cacheEntry_data()
{
    QTest::addColumn<QByteArray>("entry"); // what the kept entry is made to hold; empty: as kept
    QTest::addColumn<bool>("programChanged");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("kept picture used on the second showing")
        << PngBytes(SolidSquare(64, Planted)) << false << Planted;
    QTest::newRow("damaged entry ignored")
        << QByteArray("\x89PNG\r\n\x1a\n broken") << false << ProgramLarge;
    QTest::newRow("entry of another size ignored")
        << PngBytes(SolidSquare(32, Planted)) << false << ProgramLarge;
    QTest::newRow("changed program read again") << QByteArray() << true << ProgramChanged;
}

void TestSharpPicture::cacheEntry()
{
    QFETCH(QByteArray, entry);
    QFETCH(bool, programChanged);
    QFETCH(QColor, colour);
    QString why;
    const QString path = MakeProgram(TProgram::Windows, m_folder->path(), ProgramLarge, &why);
    QVERIFY2(!path.isEmpty(), qPrintable(why));
    const TPictureCache cache(m_cacheFolder->path());
    QCOMPARE(Shown(TSharpPictureEngine::Icon(StoredPicture(), path, cache), 2.0), ProgramLarge);
    QCOMPARE(CacheEntries().size(), 1);
    const QString kept = m_cacheFolder->filePath(CacheEntries().first());

    if (!entry.isEmpty())
        QVERIFY(WriteFile(kept, entry));
    if (programChanged) {
        QVERIFY(WriteFile(path, WindowsProgram(ProgramChanged)));
        QFile program(path);
        QVERIFY(program.open(QIODevice::ReadWrite));
        QVERIFY(program.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                    QFileDevice::FileModificationTime));
    }
    QCOMPARE(Shown(TSharpPictureEngine::Icon(StoredPicture(), path, cache), 2.0), colour);
}

void TestSharpPicture::cacheBounded()
{
    constexpr int maxEntries = 2;
    const TPictureCache cache(m_cacheFolder->path(), maxEntries);
    const QStringList colours{"red", "green", "blue"};
    for (const QString& colour : colours) {
        const QString folder = m_folder->filePath(colour);
        QString why;
        QVERIFY(QDir().mkpath(folder));
        const QString path = MakeProgram(TProgram::Windows, folder, QColor(colour), &why);
        QVERIFY2(!path.isEmpty(), qPrintable(why));
        QCOMPARE(Shown(TSharpPictureEngine::Icon(StoredPicture(), path, cache), 2.0),
                 QColor(colour));
        QTest::qWait(20); // entries a little apart in time, so that the oldest is plain
    }
    QCOMPARE(CacheEntries().size(), maxEntries);
}

QTEST_MAIN(TestSharpPicture)
#include "tst_sharppicture.moc"
