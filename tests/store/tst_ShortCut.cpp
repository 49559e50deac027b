/*
 * Checks TQShortCut's icon loading, target lookup and emptiness against files on a temporary
 * drive. The programs are either built byte by byte by BuildPeFixture or, where installed, the
 * real Windows programs of wine. init and cleanup give each test row a fresh TTempDrive, and
 * removedrive is pointed at it where a row needs it. For real programs, the expected picture comes
 * from the icoutils command-line tools, run through QProcess, so that LoadIcon is compared with a
 * separate reader. Loaded icons are compared after conversion to ARGB32 with solid squares of
 * StandardIconSize, and Blank, a fully transparent square, stands for no usable icon.
 */
#include "PeFixture.h"
#include "PngBytes.h"
#include "TestSupport.h"
#include "uEnvironment.h"
#include "uProgramIcon.h"
#include "uShortCut.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// Opaque QRgb colours that tell a fixture's icon images apart.
constexpr std::uint32_t Red = 0xFFFF0000;
constexpr std::uint32_t Green = 0xFF00FF00;
constexpr std::uint32_t Blue = 0xFF0000FF;

// Copies the fixture's byte vector into a QByteArray, the form used by the data columns and
// WriteFile.
QByteArray ToBytes(const std::vector<std::uint8_t>& bytes)
{
    return QByteArray(reinterpret_cast<const char*>(bytes.data()),
                      static_cast<qsizetype>(bytes.size()));
}

// A one-colour square encoded as PNG, for fixtures whose icon images are stored in PNG form rather
// than as bitmaps.
std::vector<std::uint8_t> PngImage(int size, QRgb colour)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    const QByteArray png = PngBytes(image);
    return {png.begin(), png.end()};
}

// What LoadIcon must give: a square of StandardIconSize in one colour, whatever size the source
// image had.
QImage Solid(QRgb colour)
{
    QImage image(StandardIconSize, StandardIconSize, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    return image;
}

QImage Blank()
{
    // Colour 0 is transparent, so Blank is a transparent square. Missing and malformed programs
    // give this. Rows whose extension is never read give a null icon instead.
    return Solid(0);
}

QImage Argb(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32);
}

TPeFixture RedIconProgram()
{
    // The smallest valid program: one 32x32 image at depth 32, all red. The other fixtures vary
    // its sizes, depths and colours.
    return BuildPeFixture({{32, 32, SolidBitmapImage(32, Red)}});
}

QByteArray Broken(const std::function<void(TPeFixture&)>& breakIt)
{
    // The fixture records the offsets of its structures, so breakIt can damage precise fields in
    // place.
    TPeFixture fixture = RedIconProgram();
    breakIt(fixture);
    return ToBytes(fixture.Bytes);
}

QByteArray Cut(std::size_t length)
{
    // length must not exceed the fixture's size, since the copy ends at begin plus length.
    const TPeFixture fixture = RedIconProgram();
    return ToBytes(
        {fixture.Bytes.begin(), fixture.Bytes.begin() + static_cast<std::ptrdiff_t>(length)});
}

QString Run(const QString& program, const QStringList& arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits up to 30 seconds. A tool that cannot be started gives no output, so the result is
    // empty.
    process.waitForFinished(30000);
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// icotool 0.32 misreads a bitmap that follows a PNG image in the same file, as in wine's
// icons, so the image it is to decode goes to it in a file of its own: header, the image's
// directory entry, its data.
QString SingleImageIco(const QString& icoPath, int index)
{
    QFile file(icoPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray ico = file.readAll();
    // Directory entries of 16 bytes follow the 6-byte ICO header, and index counts from 1 as
    // icotool lists it: index 2 starts at byte 22.
    const qsizetype entry = 6 + 16 * (index - 1);
    if (ico.size() < entry + 16)
        return {};
    // Bytes 8 and 12 of an entry hold, in little-endian order, the size of the image's data and
    // its offset in the file.
    const auto size = qFromLittleEndian<quint32>(ico.constData() + entry + 8);
    const auto offset = qFromLittleEndian<quint32>(ico.constData() + entry + 12);
    QByteArray single = ico.left(4);
    // The first four header bytes are kept and the count is set to one. The entry is copied
    // without its offset, and the new offset points just past the 6 + 16 bytes of header and
    // entry, where the data is appended.
    single += QByteArray::fromHex("0100") + ico.mid(entry, 12) + QByteArray::fromHex("16000000");
    single += ico.mid(offset, size);
    const QString singlePath = icoPath + ".single";
    QFile out(singlePath);
    if (!out.open(QIODevice::WriteOnly) || out.write(single) != single.size())
        return {};
    return singlePath;
}

// What icoutils make of the first icon group's 32x32 image with the most colours; a null
// picture when the file has no icon group, nothing when that group has no 32x32 image.
std::optional<QImage> IcoutilsIcon(const QString& program, const QString& workFolder)
{
    // Type 14 lists icon groups; only the first group the tool reports is used.
    const QString groups = Run("wrestool", {"-l", "-t", "14", program});
    const QRegularExpressionMatch group =
        QRegularExpression("--name='?([^' ]+)'? --language=(\\S+)").match(groups);
    // No group was found. The null image tells the caller to expect Blank.
    if (!group.hasMatch())
        return QImage();
    const QString groupFolder = workFolder + "/group";
    QDir().mkpath(groupFolder);
    Run("wrestool", {"-x", "-t", "14", "-n", group.captured(1), "-L", group.captured(2), "-o",
                     groupFolder + '/', program});
    const QStringList icoFiles = QDir(groupFolder).entryList({"*.ico"});
    // One group should give exactly one .ico file; any other count is treated as no icon.
    if (icoFiles.size() != 1)
        return QImage();
    const QString ico = groupFolder + '/' + icoFiles.first();
    const QRegularExpression image("--index=(\\d+) --width=32 --height=32 --bit-depth=(\\d+)");
    int bestIndex = 0;
    int bestDepth = 0;
    for (const QRegularExpressionMatch& match : image.globalMatch(Run("icotool", {"-l", ico}))) {
        // The deepest 32x32 image wins. On equal depths the first one listed stays, because the
        // comparison is strict.
        if (match.captured(2).toInt() > bestDepth) {
            bestDepth = match.captured(2).toInt();
            bestIndex = match.captured(1).toInt();
        }
    }
    // bestIndex stays 0 only when no 32x32 image was listed, since indices start at 1.
    if (bestIndex == 0)
        return std::nullopt;
    const QString pngFolder = workFolder + "/png";
    QDir().mkpath(pngFolder);
    Run("icotool", {"-x", "-o", pngFolder + '/', SingleImageIco(ico, bestIndex)});
    const QStringList pngFiles = QDir(pngFolder).entryList({"*.png"});
    // A failed extraction leaves no single PNG and is treated like a program without an icon.
    if (pngFiles.size() != 1)
        return QImage();
    return QImage(pngFolder + '/' + pngFiles.first());
}

} // namespace

class TestShortCut : public QObject {
    Q_OBJECT

private slots:
    // A new temporary drive for every test row; cleanup destroys it.
    void init() { m_drive = std::make_unique<TTempDrive>(); }
    void cleanup() { m_drive.reset(); }

    void loadIconByExtension_data();
    void loadIconByExtension();
    void loadIconPicture_data();
    void loadIconPicture();
    void loadIconMalformed_data();
    void loadIconMalformed();
    void loadIconRealPrograms_data();
    void loadIconRealPrograms();
    void targetExists_data();
    void targetExists();
    void isEmpty();

private:
    std::unique_ptr<TTempDrive> m_drive;
};

void TestShortCut::loadIconByExtension_data()
{
    QTest::addColumn<QString>("stored");  // FileName; %removedrive% is the drive
    QTest::addColumn<QString>("onDrive"); // where the program file is, or empty
    QTest::addColumn<bool>("loads");

    // The case of the extension does not matter, and %removedrive% leads to this row's drive.
    QTest::newRow("upper-case .EXE") << "%removedrive%/Apps/App.EXE"
                                     << "Apps/App.EXE" << true;
    QTest::newRow("%removedrive% expanded") << "%removedrive%/a.exe"
                                            << "a.exe" << true;
    // Only .exe files are read for an icon; .com, .bat and files with no extension leave Icon
    // null.
    QTest::newRow(".com") << "%removedrive%/a.com"
                          << "a.com" << false;
    QTest::newRow(".bat") << "%removedrive%/a.bat"
                          << "a.bat" << false;
    QTest::newRow("no extension") << "%removedrive%/a"
                                  << "a" << false;
    // Only the part after the last dot counts, so a.exe.txt is not read.
    QTest::newRow(".exe inside the name") << "%removedrive%/a.exe.txt"
                                          << "a.exe.txt" << false;
}

void TestShortCut::loadIconByExtension()
{
    QFETCH(QString, stored);
    QFETCH(QString, onDrive);
    QFETCH(bool, loads);
    qputenv("removedrive", QFile::encodeName(m_drive->Root()));
    // Every row writes the same red-icon program, under the row's own name.
    m_drive->WriteFile(onDrive, ToBytes(RedIconProgram().Bytes));

    TQShortCut shortCut;
    shortCut.FileName = stored;
    shortCut.LoadIcon();
    // A program that is read gives the red square. An extension that is not read leaves a null
    // icon, not a blank one.
    if (loads)
        QCOMPARE(Argb(shortCut.Icon), Solid(Red));
    else
        QVERIFY(shortCut.Icon.isNull());
}

void TestShortCut::loadIconPicture_data()
{
    QTest::addColumn<QByteArray>("program");
    QTest::addColumn<QImage>("picture");

    QTest::newRow("PE32+, classic bitmap") << ToBytes(RedIconProgram().Bytes) << Solid(Red);
    // Passing false builds a PE32 file instead of the default PE32+, so both optional-header forms
    // are covered.
    QTest::newRow("PE32, classic bitmap")
        << ToBytes(BuildPeFixture({{32, 32, SolidBitmapImage(32, Green)}}, false).Bytes)
        << Solid(Green);
    QTest::newRow("PNG form, translucent")
        << ToBytes(BuildPeFixture({{32, 32, PngImage(32, 0x80102030)}}).Bytes) << Solid(0x80102030);
    // An exact 32x32 image is preferred to the 16 and 48 ones.
    QTest::newRow("32x32 among other sizes")
        << ToBytes(BuildPeFixture({{16, 32, SolidBitmapImage(16, Green)},
                                   {32, 32, SolidBitmapImage(32, Red)},
                                   {48, 32, SolidBitmapImage(48, Blue)}})
                       .Bytes)
        << Solid(Red);
    // Among 32x32 images, depth 32 beats 8 and 4.
    QTest::newRow("more colours win")
        << ToBytes(BuildPeFixture({{32, 8, SolidBitmapImage(32, Green)},
                                   {32, 32, SolidBitmapImage(32, Red)},
                                   {32, 4, SolidBitmapImage(32, Blue)}})
                       .Bytes)
        << Solid(Red);
    // With no 32x32 image, the 48 one is scaled down rather than the 16 one scaled up.
    QTest::newRow("larger scaled down rather than smaller scaled up")
        << ToBytes(BuildPeFixture({{16, 32, SolidBitmapImage(16, Green)},
                                   {48, 32, SolidBitmapImage(48, Blue)}})
                       .Bytes)
        << Solid(Blue);
    // A lone 256x256 PNG is scaled down to the standard size.
    QTest::newRow("only a 256x256 PNG")
        << ToBytes(BuildPeFixture({{256, 32, PngImage(256, Green)}}).Bytes) << Solid(Green);
    // No bytes means no file is written. The missing file gives the blank square.
    QTest::newRow("missing file") << QByteArray() << Blank();
}

void TestShortCut::loadIconPicture()
{
    QFETCH(QByteArray, program);
    QFETCH(QImage, picture);
    TQShortCut shortCut;
    // The bytes go into prog.exe, so the .exe rule makes LoadIcon read them.
    shortCut.FileName =
        program.isEmpty() ? m_drive->Root() + "/none.exe" : m_drive->WriteFile("prog.exe", program);
    shortCut.LoadIcon();
    QCOMPARE(Argb(shortCut.Icon), picture);
}

void TestShortCut::loadIconMalformed_data()
{
    QTest::addColumn<QByteArray>("program");
    // valid supplies the offsets at which the truncation rows cut the file.
    const TPeFixture valid = RedIconProgram();

    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("text file") << QByteArray("@echo off\r\n");
    QTest::newRow("truncated DOS header") << Cut(30);
    QTest::newRow("not MZ") << Broken([](TPeFixture& f) { f.Bytes[0] = 'X'; });
    // The DOS header's field at 0x3C gives the PE header's position; here it is set far beyond the
    // file.
    QTest::newRow("PE header past the end")
        << Broken([](TPeFixture& f) { f.PutU32(0x3C, 0xFFFFFFF0); });
    QTest::newRow("truncated PE header") << Cut(valid.PeHeader + 10);
    QTest::newRow("unknown optional header")
        << Broken([](TPeFixture& f) { f.PutU16(f.OptionalHeader, 0x0999); });
    QTest::newRow("huge section count")
        << Broken([](TPeFixture& f) { f.PutU16(f.PeHeader + 6, 0xFFFF); });
    QTest::newRow("truncated section table") << Cut(valid.SectionTable + 20);
    QTest::newRow("resources outside every section")
        << Broken([](TPeFixture& f) { f.PutU32(f.ResourceDataDirectory, 0x7FFF0000); });
    QTest::newRow("section data past the end")
        << Broken([](TPeFixture& f) { f.PutU32(f.SectionTable + 20, 0xFFFFF000); });
    // The high bit marks a subdirectory, and offset zero is the resource root, so both type
    // entries lead back to the root.
    QTest::newRow("type directory pointing at itself") << Broken([](TPeFixture& f) {
        f.PutU32(f.IconTypeEntry + 4, 0x80000000);
        f.PutU32(f.GroupTypeEntry + 4, 0x80000000);
    });
    QTest::newRow("language directory pointing at itself") << Broken([](TPeFixture& f) {
        // Resource offsets count from the resource root, so this entry points back at its own
        // directory.
        const auto self = static_cast<std::uint32_t>(f.GroupLanguageDirectory - f.ResourceRoot);
        f.PutU32(f.GroupLanguageDirectory + 20, self | 0x80000000);
    });
    QTest::newRow("directory offset past the end")
        << Broken([](TPeFixture& f) { f.PutU32(f.GroupTypeEntry + 4, 0xFFFFFFF0); });
    QTest::newRow("huge entry count")
        << Broken([](TPeFixture& f) { f.PutU16(f.ResourceRoot + 14, 0xFFFF); });
    QTest::newRow("no icon group") << Broken([](TPeFixture& f) { f.PutU32(f.GroupTypeEntry, 15); });
    QTest::newRow("huge group count")
        << Broken([](TPeFixture& f) { f.PutU16(f.GroupData + 4, 0xFFFF); });
    QTest::newRow("empty group") << Broken([](TPeFixture& f) { f.PutU16(f.GroupData + 4, 0); });
    // The group's 6-byte header is followed by entries whose image id sits at +12. The first one
    // is made to name image 99.
    QTest::newRow("group names a missing image")
        << Broken([](TPeFixture& f) { f.PutU16(f.GroupData + 6 + 12, 99); });
    QTest::newRow("huge image size")
        << Broken([](TPeFixture& f) { f.PutU32(f.FirstImageDataEntry + 4, 0x7FFFFFFF); });
    QTest::newRow("image outside the file")
        << Broken([](TPeFixture& f) { f.PutU32(f.FirstImageDataEntry, 0x7FFF0000); });
    QTest::newRow("truncated image") << Cut(valid.FirstImageData + 100);
    // Everything from the first image on is overwritten, so it decodes neither as a bitmap nor as
    // a PNG.
    QTest::newRow("image is no picture") << Broken([](TPeFixture& f) {
        std::fill(f.Bytes.begin() + static_cast<std::ptrdiff_t>(f.FirstImageData), f.Bytes.end(),
                  0xAB);
    });
    // The width, height and bit count fields of the bitmap header are set to huge values.
    QTest::newRow("bitmap of absurd size and depth") << Broken([](TPeFixture& f) {
        f.PutU32(f.FirstImageData + 4, 0x7FFFFFFF);
        f.PutU32(f.FirstImageData + 8, 0x7FFFFFFF);
        f.PutU16(f.FirstImageData + 14, 0x7FFF);
    });
}

void TestShortCut::loadIconMalformed()
{
    QFETCH(QByteArray, program);
    TQShortCut shortCut;
    shortCut.FileName = m_drive->WriteFile("bad.exe", program);
    shortCut.LoadIcon();
    // Every malformed program must give the blank square, the same result as a missing file.
    QCOMPARE(Argb(shortCut.Icon), Blank());
}

void TestShortCut::loadIconRealPrograms_data()
{
    QTest::addColumn<QString>("program");
    // Without both tools there is nothing to compare with, so all rows are skipped.
    if (QStandardPaths::findExecutable("wrestool").isEmpty() ||
        QStandardPaths::findExecutable("icotool").isEmpty())
        QSKIP("icoutils (wrestool, icotool) are not installed");
    bool any = false;
    // Searches /usr/lib/<triplet>-linux-gnu/wine/<arch>-windows, with one row for each .exe found.
    for (const QString& folder : QDir("/usr/lib").entryList({"*-linux-gnu"}, QDir::Dirs)) {
        const QDir wine("/usr/lib/" + folder + "/wine");
        for (const QString& windows : wine.entryList({"*-windows"}, QDir::Dirs)) {
            const QDir programs(wine.filePath(windows));
            for (const QString& name : programs.entryList({"*.exe"}, QDir::Files)) {
                QTest::newRow(qPrintable(windows + '/' + name)) << programs.filePath(name);
                any = true;
            }
        }
    }
    if (!any)
        QSKIP("no Windows programs of wine are installed (Debian package libwine)");
}

void TestShortCut::loadIconRealPrograms()
{
    QFETCH(QString, program);
    QTemporaryDir work;
    const std::optional<QImage> expected = IcoutilsIcon(program, work.path());
    // icoutils found a group but no 32x32 image in it, so this row is not compared.
    if (!expected)
        QSKIP("the first icon group has no 32x32 image");

    TQShortCut shortCut;
    shortCut.FileName = program;
    shortCut.LoadIcon();
    // A null expectation means the program has no icon group, and LoadIcon must then give the
    // blank square.
    QCOMPARE(Argb(shortCut.Icon), expected->isNull() ? Blank() : Argb(*expected));
}

void TestShortCut::targetExists_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("exists");
    QTest::newRow("file through %removedrive%") << "%removedrive%/Apps/a.exe" << true;
    QTest::newRow("missing file") << "%removedrive%/Apps/b.exe" << false;
    // A folder at the path is not counted as a target.
    QTest::newRow("folder") << "%removedrive%/Apps" << false;
    // A variable that is not set in the environment yields no existing target.
    QTest::newRow("undefined variable") << "%nosuchvariable%/Apps/a.exe" << false;
}

void TestShortCut::targetExists()
{
    QFETCH(QString, stored);
    QFETCH(bool, exists);
    qputenv("removedrive", QFile::encodeName(m_drive->Root()));
    m_drive->WriteFile("Apps/a.exe");
    TQShortCut shortCut;
    shortCut.FileName = stored;
    QCOMPARE(shortCut.TargetExists(), exists);
}

void TestShortCut::isEmpty()
{
    TQShortCut shortCut;
    shortCut.GroupName = "工具";
    shortCut.SCText = "編輯器";
    shortCut.Parameters = "-x";
    // Group, caption and parameters are set, and the shortcut still counts as empty. Only setting
    // FileName makes it non-empty here.
    QVERIFY(shortCut.IsEmpty());
    shortCut.FileName = "a.exe";
    QVERIFY(!shortCut.IsEmpty());
}

QTEST_GUILESS_MAIN(TestShortCut)
#include "tst_ShortCut.moc"
