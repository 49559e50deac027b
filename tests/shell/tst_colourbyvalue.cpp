// The palette decides every colour a window shows: no source file of the program's layers
// writes one by value, so light and dark themes alike stay readable.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

// Qt's named colours (Qt::transparent, which paints nothing, stays allowed).
const QString NamedColour = R"(\bQt::(white|black|red|darkRed|green|darkGreen|blue|darkBlue|cyan)"
                            R"(|darkCyan|magenta|darkMagenta|yellow|darkYellow|gray|darkGray)"
                            R"(|lightGray|color0|color1)\b)";
// A QColor made of numbers, a name or a named colour, also as a declaration.
const QString ColourLiteral = R"(\bQColor(\s+\w+)?\s*[({]\s*(\d|"|0x|Qt::))";
// Only a first argument that starts with a digit counts, so qRgb built from variables passes.
const QString RgbLiteral = R"(\bqRgba?\s*\(\s*\d)";
// In a style sheet or rich text: a colour that is not one of the palette's.
const QString StyleColour = R"("[^"]*\bcolor\s*(:(?!\s*palette\()|=))";

// Compiled once, on the first call, and reused for every line of every file.
const QList<QRegularExpression>& ColourByValue()
{
    static const QList<QRegularExpression> patterns = {
        QRegularExpression(NamedColour), QRegularExpression(ColourLiteral),
        QRegularExpression(RgbLiteral), QRegularExpression(StyleColour)};
    return patterns;
}

bool SetsColourByValue(const QString& line)
{
    // Only whole-line comments are exempt; code followed by a comment, and the lines of a block
    // comment, are checked like any other line.
    if (line.trimmed().startsWith("//"))
        return false;
    // One matching pattern is enough.
    for (const QRegularExpression& pattern : ColourByValue())
        if (pattern.match(line).hasMatch())
            return true;
    return false;
}

// "file:line: text" for every line of the folder's sources that sets a colour by value.
QStringList ColoursByValueIn(const QString& folder, int* files)
{
    QStringList found;
    // Qt Designer forms and style sheets are scanned line by line with the same patterns as C++
    // sources.
    QDirIterator sources(folder, {"*.cpp", "*.h", "*.ui", "*.qss"}, QDir::Files,
                         QDirIterator::Subdirectories);
    while (sources.hasNext()) {
        QFile file(sources.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        // Counts only the files that opened, so the caller can tell a wrong folder from a sound
        // one.
        ++*files;
        int number = 0;
        while (!file.atEnd()) {
            // Every line read advances the number, blank ones included, so it matches the editor's
            // line; the reported text is trimmed.
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            ++number;
            if (SetsColourByValue(line))
                found.append(QString("%1:%2: %3").arg(file.fileName()).arg(number).arg(line));
        }
    }
    return found;
}

} // namespace

class TestColourByValue : public QObject {
    Q_OBJECT

private slots:
    void recognisesColourByValue_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("byValue");
        // Each row gives one line of source and whether the patterns must flag it.
        QTest::newRow("named colour") << "warning.setColor(QPalette::WindowText, Qt::red);" << true;
        QTest::newRow("dark named colour") << "brush.setColor(Qt::darkBlue);" << true;
        QTest::newRow("numbers") << "label->setPalette(QColor(255, 0, 0));" << true;
        QTest::newRow("declared") << "const QColor Ground(240, 240, 240);" << true;
        QTest::newRow("name") << R"(QColor("#0000ff"))" << true;
        QTest::newRow("rgb") << "image.fill(qRgb(0, 0, 255));" << true;
        QTest::newRow("style sheet") << R"(setStyleSheet("QLabel { color: red; }");)" << true;
        // \b matches between '-' and 'c', so "background-color" is caught like "color".
        QTest::newRow("style sheet background")
            << R"(setStyleSheet("background-color:#fff");)" << true;
        // Rich text is caught through the '=' alternative of the style pattern.
        QTest::newRow("rich text") << R"(tr("<font color=red>!</font>"))" << true;
        // The negative lookahead exempts "color:" when palette( follows.
        QTest::newRow("palette in style sheet")
            << R"("QPushButton { color: palette(highlight); }")" << false;
        QTest::newRow("transparent") << "image.fill(Qt::transparent);" << false;
        QTest::newRow("from the palette")
            << "const QColor text = palette.color(QPalette::WindowText);" << false;
        // QColor followed by '&' is no construction, and "color" outside quotes is no style.
        QTest::newRow("loop over colours") << "for (const QColor& color : colours)" << false;
        QTest::newRow("comment") << "// never Qt::red: the palette decides" << false;
    }

    void recognisesColourByValue()
    {
        QFETCH(QString, line);
        QFETCH(bool, byValue);
        QCOMPARE(SetsColourByValue(line), byValue);
    }

    void noSourceSetsColourByValue_data()
    {
        QTest::addColumn<QString>("folder");
        // VELMO_SOURCE_DIR is a string literal joined to "/%1" at compile time; %1 becomes the
        // layer's folder.
        for (const char* layer : {"shell", "dialogs", "store", "drive"})
            QTest::newRow(layer) << QString(VELMO_SOURCE_DIR "/%1").arg(layer);
    }

    void noSourceSetsColourByValue()
    {
        QFETCH(QString, folder);
        int files = 0;
        const QStringList found = ColoursByValueIn(folder, &files);
        // With no files found, an empty result would pass without checking anything.
        QVERIFY2(files > 0, qPrintable("no sources in " + folder));
        QVERIFY2(found.isEmpty(), qPrintable("colours set by value, not taken from the palette:\n" +
                                             found.join('\n')));
    }
};

// No application window is needed: the test only reads text files and matches patterns.
QTEST_GUILESS_MAIN(TestColourByValue)
#include "tst_colourbyvalue.moc"
