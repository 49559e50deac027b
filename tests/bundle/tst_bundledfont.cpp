#include "uBundledFiles.h"

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QFontDatabase>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

#include <map>

namespace {

// The folders whose sources hold the interface's captions and messages.
const QStringList InterfaceFolders{"shell", "dialogs", "store", "drive", "platform"};

QString ReadText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Every character of the string literals in a C++ source, each with the first place it is met.
void AddLiteralCharacters(const QString& path, std::map<char32_t, QString>& characters)
{
    static const QRegularExpression literal("\"((?:[^\"\\\\\\n]|\\\\.)*)\"");
    const QString text = ReadText(path);
    for (const QRegularExpressionMatch& match : literal.globalMatch(text)) {
        for (char32_t character : match.captured(1).toUcs4())
            characters.try_emplace(character, path);
    }
}

// Pictures carry no captions today; any text they gain is drawn with the same fonts.
void AddAllCharacters(const QString& path, std::map<char32_t, QString>& characters)
{
    for (char32_t character : ReadText(path).toUcs4()) {
        if (character > 0x20)
            characters.try_emplace(character, path);
    }
}

std::map<char32_t, QString> InterfaceCharacters()
{
    std::map<char32_t, QString> characters;
    const QString source = VELMO_SOURCE_DIR;
    for (const QString& folder : InterfaceFolders) {
        QDirIterator sources(source + '/' + folder, {"*.cpp", "*.h"}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (sources.hasNext())
            AddLiteralCharacters(sources.next(), characters);
    }
    QDirIterator pictures(source + "/resources/pictures", {"*.svg"}, QDir::Files,
                          QDirIterator::Subdirectories);
    while (pictures.hasNext())
        AddAllCharacters(pictures.next(), characters);
    return characters;
}

} // namespace

class TestBundledFont : public QObject {
    Q_OBJECT

private slots:
    void init();
    void coversEveryCharacterOfTheInterface();
    void fontsBesideTheProgramAreAdded();
    void fontsBesideTheProgramAreLeftWhereTheDesktopDrawsChinese();
};

void TestBundledFont::init()
{
    if (!QFile::exists(VELMO_CJK_FONT))
        QSKIP("the bundle's CJK font " VELMO_CJK_FONT
              " is not installed (scripts/install-deps.sh installs fonts-wqy-microhei)");
}

void TestBundledFont::coversEveryCharacterOfTheInterface()
{
    const QRawFont font(QString(VELMO_CJK_FONT), 12);
    QVERIFY(font.isValid());
    const std::map<char32_t, QString> characters = InterfaceCharacters();
    QVERIFY2(characters.count(U'設') == 1, "no Chinese caption was found in the sources");
    QStringList missing;
    for (const auto& [character, path] : characters) {
        if (!font.supportsCharacter(character))
            missing.append(QString("U+%1 %2 (%3)")
                               .arg(uint(character), 4, 16, QChar('0'))
                               .arg(QString::fromUcs4(&character, 1), path));
    }
    QVERIFY2(missing.isEmpty(), qPrintable("the font lacks: " + missing.join(", ")));
}

void TestBundledFont::fontsBesideTheProgramAreAdded()
{
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkpath("fonts"));
    QVERIFY(QFile::copy(VELMO_CJK_FONT, program.filePath("fonts/cjk.ttc")));
    const QString family = QRawFont(QString(VELMO_CJK_FONT), 12).familyName();
    QVERIFY2(!QFontDatabase::families().contains(family), "the desktop has the font already");

    AddBundledFonts(program.path());
    QVERIFY(QFontDatabase::families(QFontDatabase::SimplifiedChinese).contains(family));
    QVERIFY(QFontDatabase::families(QFontDatabase::TraditionalChinese).contains(family));
    // A caption in the desktop's default font: Qt falls back to ours for the Chinese only.
    QTextLayout caption("設定 VELMO");
    caption.beginLayout();
    caption.createLine();
    caption.endLayout();
    QStringList families;
    for (const QGlyphRun& run : caption.glyphRuns(0, 2))
        families.append(run.rawFont().familyName());
    QCOMPARE(families, QStringList(family));
}

// After the case above: the desktop now has a font for Chinese, whichever ran first.
void TestBundledFont::fontsBesideTheProgramAreLeftWhereTheDesktopDrawsChinese()
{
    // A font of another family than the desktop's, which fontconfig has not seen either.
    const QString other = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";
    if (!QFile::exists(other))
        QSKIP("no second CJK font (scripts/install-deps.sh installs fonts-noto-cjk)");
    const QString otherFamily = QRawFont(other, 12).familyName();
    QVERIFY(!QFontDatabase::families().contains(otherFamily));
    if (QFontDatabase::families(QFontDatabase::TraditionalChinese).isEmpty())
        QVERIFY(QFontDatabase::addApplicationFont(VELMO_CJK_FONT) >= 0);
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkpath("fonts"));
    QVERIFY(QFile::link(other, program.filePath("fonts/cjk.ttc")));

    AddBundledFonts(program.path());
    QVERIFY2(!QFontDatabase::families().contains(otherFamily),
             "the bundled font was read although the desktop draws Chinese");
}

// As on a desktop without a CJK font: fontconfig sees only the DejaVu fonts (where the host has
// them), never the host's Chinese ones.
int main(int argc, char* argv[])
{
    QTemporaryDir fontconfig;
    QFile config(fontconfig.filePath("fonts.conf"));
    if (!config.open(QIODevice::WriteOnly))
        return 1;
    config.write(QString("<?xml version=\"1.0\"?>\n<fontconfig>\n"
                         "<dir>/usr/share/fonts/truetype/dejavu</dir>\n"
                         "<cachedir>%1</cachedir>\n</fontconfig>\n")
                     .arg(fontconfig.filePath("cache"))
                     .toUtf8());
    config.close();
    qputenv("FONTCONFIG_FILE", QFile::encodeName(config.fileName()));
    QApplication app(argc, argv);
    TestBundledFont test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bundledfont.moc"
