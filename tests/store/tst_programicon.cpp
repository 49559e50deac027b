// The pictures and names of Linux programs: AppImages made at test time with mksquashfs, and
// ELF programs and scripts with their icons beside them. Pictures that are costly to make are
// made in a child process (icon_maker) whose CPU time and peak memory the kernel reports.
#include "AppImageFixture.h"
#include "HostileSvg.h"
#include "MeasuredChild.h"
#include "PngBytes.h"
#include "TestSupport.h"
#include "uEnvironment.h"
#include "uProgramIcon.h"
#include "uShortCut.h"
#include "uSvgBounds.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

constexpr qsizetype IconCap = 16 * 1024 * 1024;
const QString AppName = QStringLiteral("Fixture App");

// A file or a symbolic link of a fixture folder.
struct TEntry {
    // Path of the entry relative to the fixture folder; it may hold slashes, and MakeFolder makes
    // the folders it names.
    QString Name;
    QByteArray Bytes;
    // Kept as written, relative or absolute, so a link may point outside the folder, at itself or
    // at nothing.
    QString LinkTo; // a link when set
};
using TEntries = QList<TEntry>;

// A plain file: the empty LinkTo makes MakeFolder write Bytes.
TEntry File(const QString& name, const QByteArray& bytes)
{
    return {name, bytes, {}};
}

// A symbolic link: Bytes stays empty and MakeFolder never writes it.
TEntry Link(const QString& name, const QString& target)
{
    return {name, {}, target};
}

// Makes the entries in list order and stops with false at the first link or file it cannot make,
// leaving the earlier ones in place. Because a link keeps its target text unchanged, it may name
// an entry listed after it.
bool MakeFolder(const QString& folder, const TEntries& entries)
{
    for (const TEntry& entry : entries) {
        const QString path = folder + '/' + entry.Name;
        // mkpath also makes `folder` itself, so the fixture folder need not exist beforehand. Its
        // result is not checked; a failure shows at the link or open below.
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (!entry.LinkTo.isEmpty()) {
            // QFile::link does not replace a file that already exists, so two entries of one name
            // make this return false.
            if (!QFile::link(entry.LinkTo, path))
                return false;
            continue;
        }
        QFile file(path);
        // A short write counts as a failure. An empty Bytes writes zero bytes and leaves an empty
        // file.
        if (!file.open(QIODevice::WriteOnly) || file.write(entry.Bytes) != entry.Bytes.size())
            return false;
    }
    return true;
}

// A picture whose scaling shows: two colours side by side and a translucent band.
QByteArray PatternPng(QRgb left, QRgb right)
{
    // At 48 x 48 the picture must really be scaled down to reach 32 x 32. Smooth scaling blends
    // the 24-column split and the 8-row band, so any scaling other than Scaled's shows in the
    // comparison.
    QImage image(48, 48, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(right));
    QPainter painter(&image);
    painter.fillRect(0, 0, 24, 48, QColor::fromRgba(left));
    // Source mode writes the band's alpha of 100 unchanged instead of blending it over the colours
    // beneath.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(0, 40, 48, 8, QColor(0, 0, 0, 100));
    painter.end();
    return PngBytes(image);
}

// What the icon file shows at 32 x 32, decoded here on its own.
QImage Scaled(const QByteArray& png)
{
    // Expected value for a PNG icon: decoded, turned into ARGB32 and smoothly scaled to 32 x 32
    // whatever its aspect. LoadIcon's picture is compared pixel for pixel against this.
    return QImage::fromData(png, "PNG")
        .convertToFormat(QImage::Format_ARGB32)
        .scaled(32, 32, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Left half blue, right half red, drawn on whole pixels at any size that is a multiple of 2.
const QByteArray SplitSvg =
    "<svg xmlns='http://www.w3.org/2000/svg' width='64' height='64' viewBox='0 0 64 64'>"
    "<rect x='0' y='0' width='32' height='64' fill='#0000ff'/>"
    "<rect x='32' y='0' width='32' height='64' fill='#ff0000'/></svg>";

// SplitSvg rendered at 32 x 32: its 64 units halve, giving 16 blue columns and 16 red ones with no
// edge to smooth, so an exact comparison holds.
QImage SplitPicture()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 0));
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 16; ++x)
            image.setPixel(x, y, qRgb(0, 0, 255));
    }
    return image;
}

// Expected picture for a program without an icon of its own: 32 x 32, every pixel transparent.
QImage Blank()
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    return image;
}

// `exec` and `icon` go into Exec= and Icon= as given, with %U after Exec=. The rows expect the
// plain Name=, not the Name[xx]= line. Passing all three values to one arg call fills %1 to %3 in
// a single pass, so a % inside a value is not substituted again.
QByteArray DesktopEntry(const QString& icon, const QString& exec = QStringLiteral("AppRun"))
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nName[xx]=Localised\n"
                          "Exec=%2 %U\nIcon=%3\nCategories=Utility;\n")
        .arg(AppName, exec, icon)
        .toUtf8();
}

QByteArray RuntimeStubBytes()
{
    // Gives empty bytes when the stub cannot be read. The native-program rows and ProgramWithIcon
    // then write an empty program.
    QFile file(RuntimeStubPath());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// What making one picture from a stick may cost at most.
constexpr double MaxPictureCpuSeconds = 0.5;
// In bytes, like PeakMemory. CheckMadeWithinBounds compares both limits only outside the
// sanitizers.
constexpr qint64 MaxPictureMemory = 100 * 1024 * 1024;

// Where a picture comes from: beside a program, named after it, or an AppImage's .DirIcon,
// named by nothing, so that its bytes tell its format.
enum class TCarrier { BesideProgram, AppImage };

// A program in `folder` whose picture is `icon`; empty with the reason in `why` when it cannot
// be made.
QString ProgramWithIcon(const QString& folder, const QByteArray& icon, const QString& suffix,
                        TCarrier carrier, QString* why)
{
    // Beside a program, `suffix` names the icon file and so picks its reader. In an AppImage the
    // suffix is not used and the icon goes to .DirIcon.
    if (carrier == TCarrier::BesideProgram) {
        const bool made =
            MakeFolder(folder, {File("tool", RuntimeStubBytes()), File("tool." + suffix, icon)});
        *why = QStringLiteral("cannot write the program's folder");
        return made ? folder + "/tool" : QString();
    }
    const QString appDir = folder + "/AppDir";
    *why = QStringLiteral("cannot write the AppImage's folder");
    // Holds no desktop entry, so the only picture the AppImage can show is .DirIcon.
    if (!MakeFolder(appDir, {File("AppRun", "#!/bin/sh\n"), File(".DirIcon", icon)}))
        return {};
    // SquashFsImageOf is handed `why`; an empty image means it could not be made.
    const QByteArray image = SquashFsImageOf(appDir, why);
    const QString path = folder + "/Hostile.AppImage";
    // Short-circuit: WriteAppImage runs only when there is an image to write.
    return !image.isEmpty() && WriteAppImage(path, image) ? path : QString();
}

// PeakMemory is in bytes, as the child prints it.
struct TMadePicture {
    QImage Picture;
    double CpuSeconds = 0;
    qint64 PeakMemory = 0;
};

// The program's picture as icon_maker makes it, and what making it cost that process.
std::optional<TMadePicture> MadeInChild(const QString& program, const QString& picturePath)
{
    // A limit handed to RunMeasured, 120 times MaxPictureCpuSeconds, so only a runaway picture
    // reaches it. The finer cost bound is checked afterwards.
    constexpr int cpuLimitSeconds = 60;
    const auto child = RunMeasured(ICON_MAKER, {program, picturePath}, cpuLimitSeconds);
    // A child that could not be run, or that exited with a code other than 0, gives no result;
    // CheckMadeWithinBounds reports this as "icon_maker failed".
    if (!child || child->ExitCode != 0)
        return {};
    // The picture is read back from the file the child wrote. Peak memory is the child's trimmed
    // output taken as a number; output that is not a number gives 0.
    return TMadePicture{QImage(picturePath), child->CpuSeconds,
                        child->Output.trimmed().toLongLong()};
}

// Makes the program's picture in a child process: checks its cost, and whether the picture was
// drawn or left blank as for a program without a picture of its own.
void CheckMadeWithinBounds(const QString& program, const QString& picturePath, bool drawn)
{
    const std::optional<TMadePicture> made = MadeInChild(program, picturePath);
    QVERIFY2(made, "icon_maker failed");
    qInfo("%s: %.3f s of CPU, %.1f MiB at most", QTest::currentDataTag(), made->CpuSeconds,
          double(made->PeakMemory) / (1024 * 1024));
    // Catches child output that was not a number, which MadeInChild turns into 0.
    QVERIFY(made->PeakMemory > 0);
    // Under the sanitizers only the picture is compared.
    if (UnderSanitizers) {
        qInfo("the cost is not compared under the sanitizers");
    } else {
        QVERIFY2(made->CpuSeconds <= MaxPictureCpuSeconds, "making the picture took too long");
        QVERIFY2(made->PeakMemory <= MaxPictureMemory, "making the picture took too much memory");
    }
    // Any difference from Blank, including a different size or format after conversion, counts as
    // drawn. For example, a 32 x 32 picture with one opaque pixel counts as drawn.
    QCOMPARE(made->Picture.convertToFormat(QImage::Format_ARGB32) != Blank(), drawn);
}

} // namespace

// Lets QtTest columns hold these types; TEntries, a QList of TEntry, then works as a column type
// too.
Q_DECLARE_METATYPE(TEntry)
Q_DECLARE_METATYPE(TCarrier)
Q_DECLARE_METATYPE(TSvgBounds)

class TestProgramIcon : public QObject {
    Q_OBJECT

private slots:
    // QtTest runs each slot once per row that the _data slot of the same name adds, calling that
    // _data slot first.
    void appImage_data();
    void appImage();
    void damagedAppImage_data();
    void damagedAppImage();
    void nativeProgram_data();
    void nativeProgram();
    void costlySvg_data();
    void costlySvg();
    void largeBitmap_data();
    void largeBitmap();
};

void TestProgramIcon::appImage_data()
{
    QTest::addColumn<TEntries>("contents"); // beside AppRun
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<QString>("name"); // proposed; empty for the file's title

    // Two pictures that are easy to tell apart, so each row shows which file was chosen: red and
    // yellow against green and blue.
    const QByteArray red = PatternPng(qRgb(255, 0, 0), qRgb(255, 255, 0));
    const QByteArray green = PatternPng(qRgb(0, 255, 0), qRgb(0, 0, 255));
    const TEntry entry = File("app.desktop", DesktopEntry("app"));
    // Icon=none-such names no file, so only .DirIcon can give these rows a picture.
    const TEntry entryNamingNothing = File("app.desktop", DesktopEntry("none-such"));
    // A PNG padded with zero bytes to exactly IconCap bytes.
    QByteArray atCap = red;
    atCap.append(IconCap - red.size(), '\0');

    // .DirIcon wins over the file named by Icon=, because red is expected although green is
    // present.
    QTest::newRow(".DirIcon as a file")
        << TEntries{entry, File(".DirIcon", red), File("app.png", green)} << Scaled(red) << AppName;
    // The link is followed, so the picture is green, the link's target.
    QTest::newRow(".DirIcon as a link")
        << TEntries{entry, Link(".DirIcon", "app.png"), File("app.png", green)} << Scaled(green)
        << AppName;
    QTest::newRow(".DirIcon linked into a folder")
        << TEntries{entry, Link(".DirIcon", "usr/share/icons/app.png"),
                    File("usr/share/icons/app.png", red)}
        << Scaled(red) << AppName;
    // Icon=app, with no extension, finds app.png.
    QTest::newRow("Icon= only") << TEntries{entry, File("app.png", green)} << Scaled(green)
                                << AppName;
    QTest::newRow("Icon= with its extension")
        << TEntries{File("app.desktop", DesktopEntry("app.png")), File("app.png", green)}
        << Scaled(green) << AppName;
    QTest::newRow("SVG icon") << TEntries{entry, File("app.svg", SplitSvg)} << SplitPicture()
                              << AppName;
    QTest::newRow("no icon") << TEntries{entry} << Blank() << AppName;
    // Without a desktop entry the expected name is the file's title, "Fixture-x86_64".
    QTest::newRow("no desktop entry, no icon") << TEntries{} << Blank() << QString();
    QTest::newRow("no desktop entry, .DirIcon")
        << TEntries{File(".DirIcon", red)} << Scaled(red) << QString();
    // A link leading out of the image root, like an absolute one, gives a blank picture even
    // though a file of that name lies at the root.
    QTest::newRow("link out of the image")
        << TEntries{entryNamingNothing, Link(".DirIcon", "../app.png"), File("app.png", red)}
        << Blank() << AppName;
    QTest::newRow("absolute link")
        << TEntries{entryNamingNothing, Link(".DirIcon", "/app.png"), File("app.png", red)}
        << Blank() << AppName;
    // Links to itself, or round a circle, must end with a blank picture, not a hang.
    QTest::newRow("link at itself")
        << TEntries{entryNamingNothing, Link(".DirIcon", ".DirIcon")} << Blank() << AppName;
    QTest::newRow("links in a circle")
        << TEntries{entryNamingNothing, Link(".DirIcon", "a"), Link("a", "b"), Link("b", "a")}
        << Blank() << AppName;
    // A .DirIcon that cannot be followed does not hide Icon=: green is expected.
    QTest::newRow("a broken .DirIcon leaves Icon=")
        << TEntries{entry, Link(".DirIcon", "../app.png"), File("app.png", green)} << Scaled(green)
        << AppName;
    // .DirIcon to "1" is one hop, and links 1 to 7 add seven more, reaching file "8" in eight
    // hops. Links 1 to 8 reach "9" in nine hops. So eight hops are followed and nine are not.
    TEntries eightHops{entryNamingNothing, Link(".DirIcon", "1"), File("8", red)};
    TEntries nineHops{entryNamingNothing, Link(".DirIcon", "1"), File("9", red)};
    for (int hop = 1; hop < 8; ++hop)
        eightHops.append(Link(QString::number(hop), QString::number(hop + 1)));
    for (int hop = 1; hop < 9; ++hop)
        nineHops.append(Link(QString::number(hop), QString::number(hop + 1)));
    QTest::newRow("eight link hops") << eightHops << Scaled(red) << AppName;
    QTest::newRow("nine link hops") << nineHops << Blank() << AppName;
    // Each "zz" is looked up past 500 other names: 680 times over is more reading than an
    // image is allowed, the same path without the detour is not.
    TEntries bigFolder{entryNamingNothing, File("zz/x.png", red)};
    // The names run f000 to f499, three digits padded with '0'.
    for (int i = 0; i < 500; ++i)
        bigFolder.append(File(QString("f%1").arg(i, 3, 10, QChar('0')), "x"));
    QTest::newRow("link through a big folder")
        << bigFolder + TEntries{Link(".DirIcon", "zz/x.png")} << Scaled(red) << AppName;
    // The link's text is 680 repetitions of "zz/../" and then the same target, so it names the
    // same file as the row above yet must give a blank picture.
    QTest::newRow("link walking a big folder again and again")
        << bigFolder + TEntries{Link(".DirIcon", QString("zz/../").repeated(680) + "zz/x.png")}
        << Blank() << AppName;
    // The cap includes its last byte: exactly IconCap bytes are drawn, and one more byte leaves
    // the picture blank.
    QTest::newRow("icon of 16 MiB")
        << TEntries{entryNamingNothing, File(".DirIcon", atCap)} << Scaled(red) << AppName;
    QTest::newRow("icon over 16 MiB")
        << TEntries{entryNamingNothing, File(".DirIcon", atCap + '\0')} << Blank() << AppName;
    // A desktop entry padded past 1 MiB is ignored as a whole: no picture from its Icon=, even
    // though app.png exists, and the file's title as the name.
    QTest::newRow("desktop entry over 1 MiB")
        << TEntries{File("app.desktop", DesktopEntry("app") + QByteArray(1024 * 1024, '#')),
                    File("app.png", green)}
        << Blank() << QString();
}

// Each row's folder becomes a squashfs image, is written out as an AppImage, and LoadIcon's
// picture and the proposed name are compared with the row's.
void TestProgramIcon::appImage()
{
    QFETCH(TEntries, contents);
    QFETCH(QImage, picture);
    QFETCH(QString, name);
    QTemporaryDir work;
    const QString folder = work.filePath("AppDir");
    // AppRun is added last; no row lists it.
    QVERIFY(MakeFolder(folder, contents + TEntries{File("AppRun", "#!/bin/sh\n")}));
    QString why;
    const QByteArray image = SquashFsImageOf(folder, &why);
    // An image that could not be made fails the row with the reason SquashFsImageOf gave.
    if (image.isEmpty())
        QFAIL(qPrintable(why));
    // The default name expected below is this file name with its .AppImage suffix dropped.
    const QString path = work.filePath("Fixture-x86_64.AppImage");
    QVERIFY(WriteAppImage(path, image));

    TQShortCut shortCut;
    shortCut.FileName = path;
    shortCut.LoadIcon();
    // Converting to ARGB32 makes the comparison one of pixels, whatever format the icon was kept
    // in.
    QCOMPARE(shortCut.Icon.convertToFormat(QImage::Format_ARGB32), picture);
    QCOMPARE(ProposedProgramName(path), name.isEmpty() ? "Fixture-x86_64" : name);
}

void TestProgramIcon::damagedAppImage_data()
{
    QTest::addColumn<QByteArray>("file");

    // Only the bytes outlive this folder; every row is cut from the single image made here.
    QTemporaryDir work;
    const QString folder = work.filePath("AppDir");
    MakeFolder(folder, {File("app.desktop", DesktopEntry("app")),
                        File("app.png", PatternPng(qRgb(255, 0, 0), qRgb(0, 0, 255))),
                        File("AppRun", "#!/bin/sh\n")});
    QString why;
    const QByteArray image = SquashFsImageOf(folder, &why);
    const QByteArray runtime = AppImageRuntime();
    // `why` explains only a failed image; an empty runtime fails here too.
    QVERIFY2(!image.isEmpty() && !runtime.isEmpty(), qPrintable(why));
    // The image follows the runtime, so its super block begins at offset runtime.size().
    const QByteArray whole = runtime + image;
    // bytes_used, the image's length, is the 64-bit field at offset 40 of the super block.
    QByteArray oversized = whole;
    // Eight 0x7f bytes give 0x7f7f7f7f7f7f7f7f, which is positive as a signed 64-bit number and
    // far longer than the file.
    oversized.replace(runtime.size() + 40, 8, QByteArray(8, '\x7f'));
    QByteArray noMagic = whole;
    // Changes the first byte of the super block's magic.
    noMagic[runtime.size()] = 'x';

    // mksquashfs pads the image; bytes_used is what it holds.
    const auto used = qFromLittleEndian<quint64>(image.constData() + 40);
    // Keeps half of the bytes that bytes_used counts.
    QTest::newRow("truncated image") << whole.left(runtime.size() + qsizetype(used / 2));
    // One byte short of what the super block claims; the padding after it is cut away as well.
    QTest::newRow("last byte missing") << whole.left(runtime.size() + qsizetype(used) - 1);
    // 96 bytes, the size of the squashfs super block, and nothing that follows it.
    QTest::newRow("only the super block") << whole.left(runtime.size() + 96);
    QTest::newRow("only the runtime") << runtime;
    QTest::newRow("image longer than the file") << oversized;
    QTest::newRow("no hsqs at the offset") << noMagic;
    // A type 1 runtime followed by a squashfs image.
    QTest::newRow("type 1 (ISO 9660)") << AppImageRuntime(1) + image;
}

// Every damaged file must give a blank picture and still the file's title, "Damaged", as the name.
void TestProgramIcon::damagedAppImage()
{
    QFETCH(QByteArray, file);
    QTemporaryDir work;
    const QString path = work.filePath("Damaged.AppImage");
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
    // Closing writes the bytes to disk before LoadIcon reads the file.
    out.close();

    TQShortCut shortCut;
    shortCut.FileName = path;
    shortCut.LoadIcon();
    QCOMPARE(shortCut.Icon.convertToFormat(QImage::Format_ARGB32), Blank());
    QCOMPARE(ProposedProgramName(path), QStringLiteral("Damaged"));
}

void TestProgramIcon::nativeProgram_data()
{
    QTest::addColumn<QString>("program"); // in the folder
    QTest::addColumn<TEntries>("folder");
    QTest::addColumn<bool>("isProgram");
    QTest::addColumn<QImage>("picture"); // for a program

    // MakeFolder sets no execute permission, so these rows tell programs from documents by their
    // bytes alone: an ELF stub, a #! script, or plain text.
    const QByteArray elf = RuntimeStubBytes();
    const QByteArray script = "#!/bin/sh\necho hello\n";
    const QByteArray red = PatternPng(qRgb(255, 0, 0), qRgb(255, 255, 0));
    const QByteArray blue = PatternPng(qRgb(0, 0, 255), qRgb(0, 255, 255));

    // An entry whose Exec= names the program supplies its Icon=: blue, not the red tool.png.
    QTest::newRow("entry's Exec= names it")
        << "tool"
        << TEntries{File("tool", elf), File("tool.desktop", DesktopEntry("tool-icon", "./tool")),
                    File("tool-icon.png", blue), File("tool.png", red)}
        << true << Scaled(blue);
    // /media/stick/tool is not in the temporary folder, yet blue is expected, so an absolute Exec=
    // matches by file name.
    QTest::newRow("entry's Exec= by absolute path")
        << "tool"
        << TEntries{File("tool", elf),
                    File("x.desktop", DesktopEntry("tool-icon", "/media/stick/tool")),
                    File("tool-icon.png", blue)}
        << true << Scaled(blue);
    QTest::newRow("entry's Exec= quoted, with a blank in the name")
        << "my tool"
        << TEntries{File("my tool", elf),
                    File("x.desktop", DesktopEntry("tool-icon", "\"./my tool\"")),
                    File("tool-icon.png", blue)}
        << true << Scaled(blue);
    // An entry whose Exec= names another program is passed over, and tool.png is used.
    QTest::newRow("entry for another program")
        << "tool"
        << TEntries{File("tool", elf), File("x.desktop", DesktopEntry("tool-icon", "other")),
                    File("tool-icon.png", blue), File("tool.png", red)}
        << true << Scaled(red);
    QTest::newRow("own name .png")
        << "tool" << TEntries{File("tool", elf), File("tool.png", red)} << true << Scaled(red);
    QTest::newRow("own name .svg")
        << "tool" << TEntries{File("tool", elf), File("tool.svg", SplitSvg)} << true
        << SplitPicture();
    // The icon name drops the script's .sh suffix, so run.sh finds run.png.
    QTest::newRow("script's base name")
        << "run.sh" << TEntries{File("run.sh", script), File("run.png", blue)} << true
        << Scaled(blue);
    QTest::newRow("no icon") << "tool" << TEntries{File("tool", elf)} << true << Blank();
    // bin/tool.png leads out of bin, so the picture is blank although the file it points to
    // exists.
    QTest::newRow("icon linked from outside the folder")
        << "bin/tool"
        << TEntries{File("bin/tool", elf), Link("bin/tool.png", "../tool.png"),
                    File("tool.png", red)}
        << true << Blank();
    // A file that does not decode leaves the picture blank, but the file still counts as a
    // program.
    QTest::newRow("icon that is no picture")
        << "tool" << TEntries{File("tool", elf), File("tool.png", "not a picture")} << true
        << Blank();
    // A document gets a null picture, not Blank, even with notes.png beside it.
    QTest::newRow("document") << "notes"
                              << TEntries{File("notes", "plain text"), File("notes.png", red)}
                              << false << QImage();
}

void TestProgramIcon::nativeProgram()
{
    QFETCH(QString, program);
    QFETCH(TEntries, folder);
    QFETCH(bool, isProgram);
    QFETCH(QImage, picture);
    QTemporaryDir work;
    QVERIFY(MakeFolder(work.path(), folder));

    TQShortCut shortCut;
    shortCut.FileName = work.filePath(program);
    shortCut.LoadIcon();
    if (isProgram)
        QCOMPARE(shortCut.Icon.convertToFormat(QImage::Format_ARGB32), picture);
    else
        QVERIFY(shortCut.Icon.isNull());
}

// Each row gives the verdict CheckSvgBounds must reach. The child must draw the picture only when
// that verdict is Within, and must stay within the cost limits either way.
void TestProgramIcon::costlySvg_data()
{
    QTest::addColumn<QByteArray>("svg");
    QTest::addColumn<TCarrier>("carrier");
    QTest::addColumn<TSvgBounds>("bounds"); // drawn when within them, else left blank

    const auto beside = TCarrier::BesideProgram;
    const auto appImage = TCarrier::AppImage;
    // Equal to IconCap.
    const qsizetype appImageIconCap = 16 * 1024 * 1024;
    QTest::newRow("icon-like") << IconLikeSvg() << beside << TSvgBounds::Within;
    QTest::newRow("icon-like, AppImage") << IconLikeSvg() << appImage << TSvgBounds::Within;
    QTest::newRow("16 MiB of shapes, AppImage")
        << SvgOfShapes(appImageIconCap) << appImage << TSvgBounds::TooLarge;
    // Beside a program, SvgBound::Bytes of shapes is refused for how much it draws, not for its
    // size.
    QTest::newRow("1 MiB of shapes")
        << SvgOfShapes(SvgBound::Bytes) << beside << TSvgBounds::TooMuchDrawing;
    QTest::newRow("25,000 empty groups") << ReferringSvg(QByteArray("<g/>").repeated(25000))
                                         << beside << TSvgBounds::TooManyElements;
    QTest::newRow("nested 100,000 deep") << NestedSvg(100000) << beside << TSvgBounds::TooDeep;
    // SvgBound::Depth is itself still within the bound; 100,000 levels are not.
    QTest::newRow("nested to the bound")
        << NestedSvg(SvgBound::Depth) << beside << TSvgBounds::Within;
    // 300 gradients of 2 stops are too many, while 250 gradients of 4 stops with 1,650 shapes are
    // within. The 2,000 stops are 10 gradients of 200.
    QTest::newRow("300 gradients")
        << GradientSvg(300, 2, 10) << beside << TSvgBounds::TooManyGradients;
    QTest::newRow("2,000 stops") << GradientSvg(10, 200, 10) << beside << TSvgBounds::TooManyStops;
    QTest::newRow("gradients and stops to the bounds, 1,650 shapes")
        << GradientSvg(250, 4, 1650) << beside << TSvgBounds::Within;
    // 24 levels of 2 would make 2^24, or 16,777,216, copies and is refused for depth. 3 levels of
    // 40 make 64,000 copies and are refused for drawing.
    QTest::newRow("use bomb, 24 levels of 2") << UseBombSvg(24, 2) << beside << TSvgBounds::TooDeep;
    QTest::newRow("use bomb, 3 levels of 40")
        << UseBombSvg(3, 40) << beside << TSvgBounds::TooMuchDrawing;
    QTest::newRow("use chain to the bound")
        << UseBombSvg(SvgBound::UseChain - 1, 2) << beside << TSvgBounds::Within;
    // A use of its own parent must be refused as too deep, not followed for ever.
    QTest::newRow("use of itself")
        << ReferringSvg("<g id='a'><use xlink:href='#a'/></g>") << beside << TSvgBounds::TooDeep;
    QTest::newRow("entity bomb") << EntityBombSvg() << beside << TSvgBounds::Entities;
    // A DOCTYPE naming the public SVG DTD does not by itself make a file refused.
    QTest::newRow("icon-like with a DOCTYPE")
        << QByteArray(IconLikeSvg())
               .replace("<svg ", "<!DOCTYPE svg PUBLIC '-//W3C//DTD SVG 1.1//EN' "
                                 "'http://www.w3.org/Graphics/SVG/1.1/DTD/svg11.dtd'>\n<svg ")
        << beside << TSvgBounds::Within;
    // A device, another file's element, a url() with a blank and quotes, or an @import even inside
    // a nested element: each counts as an outside reference.
    QTest::newRow("image from a device")
        << ReferringSvg("<image width='64' height='64' xlink:href='/dev/zero'/>") << beside
        << TSvgBounds::OutsideReference;
    QTest::newRow("use of another file")
        << ReferringSvg("<use href='other.svg#a'/>") << beside << TSvgBounds::OutsideReference;
    QTest::newRow("fill from another file")
        << ReferringSvg("<rect width='9' height='9' style='fill:url( \"other.svg#g\")'/>") << beside
        << TSvgBounds::OutsideReference;
    QTest::newRow("style sheet import") << ReferringSvg("<style>@import 'other.css';</style>")
                                        << beside << TSvgBounds::OutsideReference;
    QTest::newRow("style sheet import inside an element")
        << ReferringSvg("<style>rect {fill: red}<x>@import 'other.css';</x></style>") << beside
        << TSvgBounds::OutsideReference;
    // Dashes set in a style sheet get the same verdict as the dashed stroke further down.
    QTest::newRow("dashes in a style sheet")
        << ReferringSvg("<style>rect {stroke-dasharray: 1 1}</style>") << beside
        << TSvgBounds::Dashes;
    QTest::newRow("icon-like, no xlink namespace declared")
        << QByteArray(IconLikeSvg()).replace("xmlns:xlink='http://www.w3.org/1999/xlink' ", "")
        << beside << TSvgBounds::Within;
    QTest::newRow("SVG font") << ReferringSvg("<font><glyph unicode='W' d='M0 0 L9 9'/></font>")
                              << beside << TSvgBounds::OwnFonts;
    // 10^9 units a side is a bad size, while 10^6 is within; a viewBox of width 0 is bad too.
    QTest::newRow("width and height of 10^9")
        << SizedSvg("1000000000", "1000000000", "0 0 1000000000 1000000000") << beside
        << TSvgBounds::BadSize;
    QTest::newRow("width and height to the bound")
        << SizedSvg("1000000", "1000000", "0 0 1000000 1000000") << beside << TSvgBounds::Within;
    QTest::newRow("empty viewBox")
        << SizedSvg("64", "64", "0 0 0 64") << beside << TSvgBounds::BadSize;
    QTest::newRow("1,650 blurred shapes") << FilteredSvg(1650) << beside << TSvgBounds::Within;
    QTest::newRow("dashed stroke") << DashedSvg() << beside << TSvgBounds::Dashes;
    // With the same 1,500 shapes, a 40,000-byte style sheet is too much and 2,500 bytes is within.
    QTest::newRow("style sheet of 40 KB, 1,500 shapes")
        << StyledSvg(40000, 1500) << beside << TSvgBounds::TooMuchStyle;
    QTest::newRow("style sheet of 2.5 KB, 1,500 shapes")
        << StyledSvg(2500, 1500) << beside << TSvgBounds::Within;
    // The bound lies between 19,000 and 22,000 numbers for a stroked path, and between 3,600 and
    // 10,000 characters for stroked text.
    QTest::newRow("stroked path of 22,000 numbers")
        << StrokedPathSvg(22000) << beside << TSvgBounds::TooMuchDrawing;
    QTest::newRow("stroked path of 19,000 numbers")
        << StrokedPathSvg(19000) << beside << TSvgBounds::Within;
    QTest::newRow("stroked text of 10,000 characters")
        << StrokedTextSvg(10000) << beside << TSvgBounds::TooMuchDrawing;
    QTest::newRow("stroked text of 3,600 characters")
        << StrokedTextSvg(3600) << beside << TSvgBounds::Within;
    // PNG bytes in a file named .svg must be judged malformed by the SVG check.
    QTest::newRow("PNG named .svg")
        << PatternPng(qRgb(255, 0, 0), qRgb(0, 0, 255)) << beside << TSvgBounds::Malformed;
}

void TestProgramIcon::costlySvg()
{
    QFETCH(QByteArray, svg);
    QFETCH(TCarrier, carrier);
    QFETCH(TSvgBounds, bounds);
    // The verdict is taken in this process first; the child below must agree with it.
    QCOMPARE(CheckSvgBounds(svg), bounds);

    QTemporaryDir work;
    QString why;
    const QString program = ProgramWithIcon(work.path(), svg, "svg", carrier, &why);
    if (program.isEmpty())
        QFAIL(qPrintable(why));
    // The picture is expected drawn only when the verdict is Within.
    CheckMadeWithinBounds(program, work.filePath("made.png"), bounds == TSvgBounds::Within);
}

void TestProgramIcon::largeBitmap_data()
{
    QTest::addColumn<QByteArray>("icon");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<TCarrier>("carrier");
    QTest::addColumn<bool>("drawn");

    const auto beside = TCarrier::BesideProgram;
    const auto appImage = TCarrier::AppImage;
    // 1024 a side in both an opaque and a translucent picture; 1025 x 16 and 4096 x 4096 are
    // expected to be left blank, so a side over 1024 is refused even at a small area.
    QImage opaque(1024, 1024, QImage::Format_RGB32);
    opaque.fill(QColor(0, 0, 255));
    QImage translucent(1024, 1024, QImage::Format_ARGB32);
    translucent.fill(QColor(0, 0, 255, 128));
    // Padded with zero bytes to exactly IconCap; only the AppImage row uses it.
    QByteArray padded = PngBytes(opaque);
    padded.append(IconCap - padded.size(), '\0');
    // Thousands of colours make the most text per pixel for the XPM reader.
    QImage colourful(1024, 1024, QImage::Format_RGB32);
    for (int y = 0; y < colourful.height(); ++y) {
        for (int x = 0; x < colourful.width(); ++x)
            colourful.setPixel(x, y, qRgb(x % 64 * 4, y % 64 * 4, (x + y) % 256));
    }
    QByteArray xpm;
    QBuffer xpmBuffer(&xpm);
    xpmBuffer.open(QIODevice::WriteOnly);
    colourful.save(&xpmBuffer, "XPM");
    QImage tooWide(1025, 16, QImage::Format_RGB32);
    tooWide.fill(QColor(0, 0, 255));
    QImage huge(4096, 4096, QImage::Format_RGB32);
    huge.fill(QColor(0, 0, 255));

    QTest::newRow("PNG, 1024 x 1024, opaque") << PngBytes(opaque) << "png" << beside << true;
    QTest::newRow("PNG, 1024 x 1024, translucent")
        << PngBytes(translucent) << "png" << beside << true;
    QTest::newRow("PNG, 1024 x 1024, 16 MiB, AppImage") << padded << "png" << appImage << true;
    QTest::newRow("XPM, 1024 x 1024") << xpm << "xpm" << beside << true;
    QTest::newRow("PNG, 1025 x 16") << PngBytes(tooWide) << "png" << beside << false;
    QTest::newRow("PNG, 4096 x 4096") << PngBytes(huge) << "png" << beside << false;
}

// A bitmap icon as large as a picture may be, up to the most bytes an AppImage's icon may have.
void TestProgramIcon::largeBitmap()
{
    QFETCH(QByteArray, icon);
    QFETCH(QString, suffix);
    QFETCH(TCarrier, carrier);
    QFETCH(bool, drawn);

    QTemporaryDir work;
    QString why;
    // `suffix` decides the icon's file name only beside a program; in an AppImage the icon is
    // .DirIcon.
    const QString program = ProgramWithIcon(work.path(), icon, suffix, carrier, &why);
    if (program.isEmpty())
        QFAIL(qPrintable(why));
    CheckMadeWithinBounds(program, work.filePath("made.png"), drawn);
}

// QTEST_MAIN makes the application object and runs every slot. The .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
