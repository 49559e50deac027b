// The list's and the tray menu's program pictures on the screen the test runs on: at one
// device pixel to a pixel the stored picture, the program never read; at two (run again with
// QT_SCALE_FACTOR=2) the program's own 64-pixel image, kept in the host's cache.
#include "PeFixture.h"
#include "PngBytes.h"
#include "TestSupport.h"
#include "uPictureCache.h"
#include "uProgramPictures.h"
#include "uShortCut.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The colour at the middle of the icon drawn in a 32-pixel square on the screen's ratio.
QColor Shown(const QIcon& icon)
{
    const qreal ratio = qApp->devicePixelRatio();
    QImage canvas((QSizeF(32, 32) * ratio).toSize(), QImage::Format_ARGB32);
    canvas.setDevicePixelRatio(ratio);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    icon.paint(&painter, QRect(0, 0, 32, 32));
    painter.end();
    return canvas.pixelColor(canvas.width() / 2, canvas.height() / 2);
}

} // namespace

class TestProgramPictures : public QObject {
    Q_OBJECT

private slots:
    void shownOnThisScreen();
};

void TestProgramPictures::shownOnThisScreen()
{
    QTemporaryDir folder;
    QTemporaryDir cacheHome;
    QVERIFY(folder.isValid() && cacheHome.isValid());
    qputenv("XDG_CACHE_HOME", QFile::encodeName(cacheHome.path()));
    const TPeFixture program = BuildPeFixture(
        {{32, 32, SolidSquarePng(32, Qt::red)}, {64, 32, SolidSquarePng(64, Qt::green)}});
    const QString path = folder.filePath("tool.exe");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(reinterpret_cast<const char*>(program.Bytes.data()),
               static_cast<qint64>(program.Bytes.size()));
    file.close();

    TProgramPictures pictures;
    TQShortCut shortCut;
    shortCut.FileName = path;
    shortCut.StoredPicture = PngBytes(SolidSquare(32, Qt::blue));
    const bool sharpScreen = qApp->devicePixelRatio() > 1;
    qInfo("device pixels to a pixel: %g", qApp->devicePixelRatio());

    QCOMPARE(Shown(pictures.Picture(shortCut)), sharpScreen ? QColor(Qt::green) : QColor(Qt::blue));
    const QStringList kept = QDir(TPictureCache::DefaultFolder()).entryList(QDir::Files);
    QCOMPARE(kept.size(), sharpScreen ? 1 : 0);
}

QTEST_MAIN(TestProgramPictures)
#include "tst_programpictures.moc"
