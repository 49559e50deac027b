/*
 * Builds each dialog from a factory and shows it, switching to a dark palette before it is built
 * or after it is exposed, depending on the row. It then reads the named label's foreground and
 * background from the label's own palette. The label must paint on the current window colour,
 * differ from ordinary text and clear the contrast bar, and the warning must also be a strong red.
 * cleanup puts back the palette captured at start, so one row's dark palette never reaches the
 * next.
 */
#include "Contrast.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uEnvironment.h"
#include "uFrmOption.h"
#include "uFrmSearch.h"

#include <QApplication>
#include <QLabel>
#include <QStyle>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A dark theme as the desktop hands it over: dark window and fields, light text, and every
// other colour (placeholder, link) left as the light theme had it.
QPalette DarkPalette()
{
    QPalette dark = QApplication::palette();
    const QColor window(0x35, 0x35, 0x35), field(0x2a, 0x2a, 0x2a), text(0xee, 0xee, 0xee);
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button})
        dark.setColor(role, window);
    dark.setColor(QPalette::Base, field);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        dark.setColor(role, text);
    return dark;
}

using TDialogMaker = std::function<std::unique_ptr<QDialog>(TEnvironment&)>;

struct TToneCase {
    TDialogMaker makeDialog;
    const char* label;
    bool warning;
};

enum class TTheme { Light, Dark, DarkAfterOpening };

} // namespace

Q_DECLARE_METATYPE(TDialogMaker)
Q_DECLARE_METATYPE(TTheme)

class TestPaletteColours : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Fusion draws from the application palette, so a palette change shows in the widgets. The
        // light palette is captured after the style is set, so cleanup restores the one the tests
        // began with.
        QApplication::setStyle("Fusion");
        m_light = QApplication::palette();
    }

    void cleanup() { QApplication::setPalette(m_light); }

    void toneTextIsReadable_data()
    {
        QTest::addColumn<TDialogMaker>("makeDialog");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<TTheme>("theme");
        const TDialogMaker search = [](TEnvironment&) { return std::make_unique<TfrmSearch>(); };
        // Only the options dialog uses the environment, but both factories take it so one column
        // can hold either.
        const TDialogMaker options = [](TEnvironment& environment) {
            return std::make_unique<TfrmOption>(environment);
        };
        const QList<std::pair<const char*, TTheme>> themes = {
            {"light", TTheme::Light},
            {"dark", TTheme::Dark},
            {"dark after opening", TTheme::DarkAfterOpening}};
        for (const auto& [themeName, theme] : themes) {
            QTest::addRow("search hint, %s", themeName) << search << "RzLabel3" << false << theme;
            QTest::addRow("options warning, %s", themeName)
                << options << "RzLabel2" << true << theme;
        }
    }

    // The example under the search dialog's field and the options dialog's warning stand out
    // from the ordinary text yet read at the contrast text needs (WCAG AA, 4.5:1) on their
    // dialog's background, in a light theme, in a dark one and when the theme turns dark with
    // the dialog open.
    void toneTextIsReadable()
    {
        QFETCH(TDialogMaker, makeDialog);
        QFETCH(QString, label);
        QFETCH(bool, warning);
        QFETCH(TTheme, theme);
        TTempDrive drive;
        TMessengerScope messages;
        TEnvironment environment;
        if (theme == TTheme::Dark)
            QApplication::setPalette(DarkPalette());
        const std::unique_ptr<QDialog> dialog = makeDialog(environment);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // Switching after the dialog is exposed checks that the labels follow a palette change,
        // not only the palette present when they were built.
        if (theme == TTheme::DarkAfterOpening)
            QApplication::setPalette(DarkPalette());
        // Delivers the palette-change events before the colours are read.
        QCoreApplication::processEvents();

        const auto* text = dialog->findChild<QLabel*>(label);
        QVERIFY(text);
        const QPalette& palette = text->palette();
        const QColor colour = palette.color(text->foregroundRole());
        const QColor background = palette.color(text->backgroundRole());
        // The label must paint on the window colour, so the contrast is measured against what
        // actually lies behind the text.
        QCOMPARE(background, QApplication::palette().color(QPalette::Window));
        const double contrast = ContrastOf(colour, background);
        QVERIFY2(contrast >= 4.5, qPrintable(QString("%1 on %2: %3:1")
                                                 .arg(colour.name(), background.name())
                                                 .arg(contrast, 0, 'f', 2)));
        QVERIFY2(colour != QApplication::palette().color(QPalette::WindowText),
                 "drawn as the ordinary text");
        if (warning) {
            const int hue = colour.hslHue();
            // Saturation runs 0 to 255, so above 128 is more than half, and the hue must lie
            // within 15 degrees of red. A grey reports hue -1, which passes the hue test but fails
            // on saturation.
            QVERIFY2(colour.hslSaturation() > 128 && (hue < 15 || hue > 345),
                     qPrintable(colour.name() + " is not red"));
        }
    }

private:
    QPalette m_light;
};

QTEST_MAIN(TestPaletteColours)
#include "tst_palettecolours.moc"
