#include "Contrast.h"
#include "uCataloguePictures.h"
#include "uImageList.h"
#include "uMainActions.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QXmlStreamReader>
#include <QtTest>

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

constexpr int Size = TImageList::PictureSize;

// A stored category names its picture by index: this table is the order that never changes.
const char* const CategoryTitles[] = {
    "computer",        // 0
    "display",         // 1
    "network",         // 2
    "web browser",     // 3
    "folder",          // 4
    "music notes",     // 5
    "tools",           // 6
    "magnifier",       // 7
    "hard disk",       // 8
    "optical disc",    // 9
    "usb flash drive", // 10
    "media player",    // 11
    "archive",         // 12
    "gamepad",         // 13
    "documents",       // 14
    "spreadsheet",     // 15
    "bar chart",       // 16
    "picture",         // 17
    "clapperboard",    // 18
    "speech bubbles",  // 19
    "envelope",        // 20
    "shield",          // 21
    "padlock",         // 22
    "gear",            // 23
    "star",            // 24
    "heart",           // 25
    "house",           // 26
    "clock",           // 27
    "calendar",        // 28
    "book",            // 29
    "code",            // 30
    "terminal",        // 31
    "database",        // 32
    "cloud",           // 33
    "download",        // 34
    "printer",         // 35
    "camera",          // 36
    "phone",           // 37
    "map",             // 38
    "calculator",      // 39
    "paint palette",   // 40
    "people",          // 41
    "flask",           // 42
    "light bulb",      // 43
    "puzzle piece",    // 44
};
static_assert(std::size(CategoryTitles) == TCataloguePictures::CategoryPictureCount);

const char* const FileKindTitles[] = {"missing program file", "batch file", "command program",
                                      "document"};
static_assert(std::size(FileKindTitles) == TCataloguePictures::FileKindPictureCount);

// At the image indexes of the toolbar's and menus' actions.
const char* const ToolbarTitles[] = {
    "new category",    "remove category", "options",     "new shortcut",
    "edit shortcut",   "remove shortcut", "refresh",     "search",
    "physical remove", "about",           "open folder",
};
static_assert(std::size(ToolbarTitles) == TMainActions::PictureCount);

struct TPicture {
    QString name;
    QString resourcePath;
    QString title;
    QIcon icon;
};

QString ResourcePath(const QString& folder, int index, int digits)
{
    return QString(":/pictures/%1/%2.svg").arg(folder).arg(index, digits, 10, QChar('0'));
}

QList<TPicture> PicturesOf(const QString& folder, const TImageList& list,
                           const char* const titles[], int digits)
{
    QList<TPicture> pictures;
    for (int i = 0; i < list.Count(); ++i)
        pictures.append({QString("%1 %2").arg(folder).arg(i), ResourcePath(folder, i, digits),
                         titles[i], list.Icon(i)});
    return pictures;
}

QList<TPicture> AllPictures()
{
    QList<TPicture> pictures =
        PicturesOf("category", CataloguePictures().CategoryPictures, CategoryTitles, 2);
    pictures += PicturesOf("filekind", CataloguePictures().FileKindPictures, FileKindTitles, 1);
    pictures +=
        PicturesOf("toolbar", TImageList::FromResources("toolbar", TMainActions::PictureCount, 2),
                   ToolbarTitles, 2);
    const QString programIcon = ":/pictures/velmo.svg";
    pictures.append({"program icon", programIcon, "VELMO", QIcon(programIcon)});
    return pictures;
}

QImage Rendered(const QIcon& icon, int size)
{
    return icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
}

QString TitleOf(const QString& resourcePath)
{
    QFile file(resourcePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader svg(&file);
    while (svg.readNextStartElement()) {
        if (svg.name() == QLatin1String("title"))
            return svg.readElementText();
        if (svg.name() != QLatin1String("svg"))
            svg.skipCurrentElement();
    }
    return {};
}

int PaintedPixels(const QImage& image)
{
    int painted = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            painted += qAlpha(image.pixel(x, y)) > 0;
    return painted;
}

// Pixels whose colour or coverage differs clearly between the two pictures.
int DifferingPixels(const QImage& a, const QImage& b)
{
    int differing = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int diff =
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            differing += diff > 64;
        }
    return differing;
}

// A dark theme's window and list grey.
const QColor DarkGround(0x35, 0x35, 0x35);

// WCAG's least contrast for the parts of a graphic a reader needs to see.
constexpr double GraphicContrast = 3.0;

// How far from a pixel that stands out a pixel of a picture's edge may lie and still be seen:
// the width of the pictures' dark outlines, which show by the light fill right inside them.
constexpr int OutlineWidth = 2;

struct TSilhouette {
    int edge = 0;      // painted pixels beside an unpainted one
    int vanishing = 0; // of those, the ones nothing near them makes visible
};

// How much of the picture's outer edge shows on the ground: an edge pixel is seen when it,
// or a pixel within OutlineWidth of it, stands out from the ground by GraphicContrast.
// (Painted: at least half covered.)
TSilhouette SilhouetteOn(const QImage& picture, const QColor& ground)
{
    QImage shown(picture.size(), QImage::Format_ARGB32);
    shown.fill(ground);
    QPainter painter(&shown);
    painter.drawImage(0, 0, picture);
    painter.end();
    const auto painted = [&](int x, int y) {
        return picture.valid(x, y) && qAlpha(picture.pixel(x, y)) >= 128;
    };
    const auto standsOut = [&](int x, int y) {
        return painted(x, y) && ContrastOf(QColor(shown.pixel(x, y)), ground) >= GraphicContrast;
    };
    const auto seen = [&](int x, int y) {
        for (int dy = -OutlineWidth; dy <= OutlineWidth; ++dy)
            for (int dx = -OutlineWidth; dx <= OutlineWidth; ++dx)
                if (standsOut(x + dx, y + dy))
                    return true;
        return false;
    };
    TSilhouette silhouette;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const bool onEdge = painted(x, y) && !(painted(x - 1, y) && painted(x + 1, y) &&
                                                   painted(x, y - 1) && painted(x, y + 1));
            silhouette.edge += onEdge;
            silhouette.vanishing += onEdge && !seen(x, y);
        }
    return silhouette;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void listsHoldTheirCounts()
    {
        const TCataloguePictures& pictures = CataloguePictures();
        QCOMPARE(pictures.CategoryPictures.Count(), 45);
        QCOMPARE(pictures.FileKindPictures.Count(), 4);
        for (const QPixmap& bitmap : {pictures.MissingBitmap, pictures.BatBitmap,
                                      pictures.ComBitmap, pictures.OtherBitmap}) {
            QCOMPARE(bitmap.size(), QSize(32, 32));
            QVERIFY(!bitmap.isNull());
        }
    }

    void pictureIsDrawn_data()
    {
        QTest::addColumn<QString>("resourcePath");
        QTest::addColumn<QIcon>("icon");
        QTest::addColumn<int>("size");
        for (const TPicture& picture : AllPictures())
            for (int size : {Size, 16})
                QTest::addRow("%s at %d", qPrintable(picture.name), size)
                    << picture.resourcePath << picture.icon << size;
    }

    // Drawn at the size asked, transparent around its shape, with enough of it to be seen.
    void pictureIsDrawn()
    {
        QFETCH(QString, resourcePath);
        QFETCH(QIcon, icon);
        QFETCH(int, size);
        QVERIFY2(QFile::exists(resourcePath), qPrintable(resourcePath + " is not compiled in"));
        const QImage image = Rendered(icon, size);
        QCOMPARE(image.size(), QSize(size, size));
        QVERIFY(icon.pixmap(size, size).hasAlphaChannel());
        const int last = size - 1;
        for (const QPoint& corner :
             {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
            QVERIFY2(
                qAlpha(image.pixel(corner)) == 0,
                qPrintable(QString("corner %1,%2 is painted").arg(corner.x()).arg(corner.y())));
        QVERIFY2(PaintedPixels(image) >= size * size / 8, "the picture is (nearly) blank");
    }

    void pictureShowsWhatItsIndexNames_data()
    {
        QTest::addColumn<QString>("resourcePath");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QIcon>("icon");
        for (const TPicture& picture : AllPictures())
            QTest::addRow("%s", qPrintable(picture.name))
                << picture.resourcePath << picture.title << picture.icon;
    }

    // The list's picture at each index is the file drawn for it, named as the table says: a
    // reordering or a swapped file fails here.
    void pictureShowsWhatItsIndexNames()
    {
        QFETCH(QString, resourcePath);
        QFETCH(QString, title);
        QFETCH(QIcon, icon);
        QCOMPARE(TitleOf(resourcePath), title);
        QCOMPARE(Rendered(icon, Size), Rendered(QIcon(resourcePath), Size));
    }

    void noTwoPicturesAlike()
    {
        const QList<TPicture> pictures = AllPictures();
        QList<QImage> images;
        for (const TPicture& picture : pictures)
            images.append(Rendered(picture.icon, Size));
        for (int i = 0; i < images.size(); ++i)
            for (int j = i + 1; j < images.size(); ++j)
                QVERIFY2(DifferingPixels(images[i], images[j]) >= Size * Size / 10,
                         qPrintable(pictures[i].name + " looks like " + pictures[j].name));
    }

    void pictureShowsOnDarkGround_data()
    {
        QTest::addColumn<QIcon>("icon");
        for (const TPicture& picture : AllPictures())
            QTest::addRow("%s", qPrintable(picture.name)) << picture.icon;
    }

    // On a dark theme's grey, at least three quarters of a picture's outer edge shows: a
    // picture drawn in dark shades, or a dark line of its own, would melt into the ground.
    // (Dark outlines round light fills keep more than three quarters; the network picture's
    // dark lines, without their light edge, lost two fifths of its edge.)
    void pictureShowsOnDarkGround()
    {
        QFETCH(QIcon, icon);
        const TSilhouette silhouette = SilhouetteOn(Rendered(icon, Size), DarkGround);
        QVERIFY2(silhouette.vanishing * 4 <= silhouette.edge,
                 qPrintable(QString("%1 of %2 edge pixels vanish on %3")
                                .arg(silhouette.vanishing)
                                .arg(silhouette.edge)
                                .arg(DarkGround.name())));
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
