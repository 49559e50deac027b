/*
 * Checks that GlobalKeyOf reads Qt key text into a key symbol and modifiers. It then checks that
 * TX11KeyGrab, bound on a private Xvfb display, calls its pressed callback when xdotool presses
 * the bound chord, and not otherwise. Each X test starts its own display and points DISPLAY at it
 * before creating a grab, and is skipped when Xvfb cannot start. Binding empty text releases the
 * key, a chord held by another grab is refused as KeyTaken, and with no DISPLAY the refusal is
 * NoWay.
 */
#include "PrivateSession.h"
#include "uGlobalKey.h"
#include "uX11KeyGrab.h"

#include <QtTest>

Q_DECLARE_METATYPE(std::optional<TGlobalKey>)
Q_DECLARE_METATYPE(TGlobalKeyRefusal)

namespace {

// Arguments come key symbol first, while TGlobalKey's members run control, alt, shift, super and
// then the key symbol.
TGlobalKey Key(std::uint32_t keySym, bool control, bool alt, bool shift, bool super)
{
    return {control, alt, shift, super, keySym};
}

} // namespace

// The key through a real X server (Xvfb), pressed as a keyboard would through xdotool.
class TestGlobalKey : public QObject {
    Q_OBJECT

private slots:
    void readsQtKeyText_data();
    void readsQtKeyText();
    void pressReachesTheGrab_data();
    void pressReachesTheGrab();
    void keyHeldByAnotherProgramIsTaken();
    void noDisplayIsNoWay();
};

void TestGlobalKey::readsQtKeyText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<TGlobalKey>>("expected");
    QTest::newRow("the default") << DefaultSummonKey
                                 << std::optional(Key(0x20, false, true, false, true));
    // Letter keys are expected as their lower-case symbol, though the text gives a capital.
    QTest::newRow("letter by its small form")
        << "Ctrl+Shift+K" << std::optional(Key('k', true, false, true, false));
    QTest::newRow("function key") << "Alt+F12"
                                  << std::optional(Key(0xffc9, false, true, false, false));
    // The second plus is the key itself, not a separator.
    QTest::newRow("the plus key") << "Ctrl++" << std::optional(Key('+', true, false, false, false));
    QTest::newRow("empty") << "" << std::optional<TGlobalKey>();
    // A key with no modifier is refused.
    QTest::newRow("no modifier") << "Space" << std::optional<TGlobalKey>();
    // A sequence of chords is refused; only a single chord is read.
    QTest::newRow("several keys") << "Ctrl+K, Ctrl+L" << std::optional<TGlobalKey>();
    QTest::newRow("unknown key") << "Meta+Launch0" << std::optional<TGlobalKey>();
    QTest::newRow("unknown modifier") << "Hyper+Space" << std::optional<TGlobalKey>();
}

void TestGlobalKey::readsQtKeyText()
{
    QFETCH(QString, text);
    QFETCH(std::optional<TGlobalKey>, expected);
    QCOMPARE(GlobalKeyOf(text), expected);
}

void TestGlobalKey::pressReachesTheGrab_data()
{
    QTest::addColumn<QString>("bound");
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("calls");
    QTest::newRow("the default") << DefaultSummonKey << "super+alt+space" << 1;
    // Num Lock is turned on before the chord and off after it, so the grab must match with Num
    // Lock as an extra modifier.
    QTest::newRow("with Num Lock on")
        << DefaultSummonKey << "Num_Lock super+alt+space Num_Lock" << 1;
    QTest::newRow("another key") << "Ctrl+Shift+K"
                                 << "ctrl+shift+k" << 1;
    QTest::newRow("modifiers that differ") << DefaultSummonKey << "ctrl+alt+space" << 0;
    // Binding empty text succeeds but grabs nothing.
    QTest::newRow("none bound") << ""
                                << "super+alt+space" << 0;
}

void TestGlobalKey::pressReachesTheGrab()
{
    QFETCH(QString, bound);
    QFETCH(QString, pressed);
    QFETCH(int, calls);
    const TPrivateDisplay display;
    if (display.Display().isEmpty())
        QSKIP("Xvfb is not installed or does not start");
    // Set before the grab is made, so it opens this display and not the host's.
    qputenv("DISPLAY", display.Display().toUtf8());
    TX11KeyGrab grab;
    int count = 0;
    grab.SetPressed([&count] { ++count; });
    QVERIFY(grab.Bind(bound));

    QVERIFY2(display.PressKeys(pressed), "xdotool cannot press keys");
    // The wait gives the server time to deliver. A call that never comes cannot be polled for, so
    // rows expecting none check once after the wait.
    QTest::qWait(200);
    if (calls == 0) {
        QCOMPARE(count, 0);
        return;
    }
    QTRY_COMPARE(count, calls);
    QVERIFY(grab.Bind({})); // released: the key reaches VELMO no more
    QVERIFY(display.PressKeys("super+alt+space ctrl+shift+k"));
    QTest::qWait(200);
    // The count must not grow once the key is released.
    QCOMPARE(count, calls);
}

void TestGlobalKey::keyHeldByAnotherProgramIsTaken()
{
    const TPrivateDisplay display;
    if (display.Display().isEmpty())
        QSKIP("Xvfb is not installed or does not start");
    qputenv("DISPLAY", display.Display().toUtf8());
    TX11KeyGrab holder;
    QVERIFY(holder.Bind(DefaultSummonKey));
    TX11KeyGrab second;

    const auto bound = second.Bind(DefaultSummonKey);

    QVERIFY(!bound);
    QCOMPARE(bound.Failure(), TGlobalKeyRefusal::KeyTaken);
    // A refused bind leaves the grab unbound rather than half held.
    QVERIFY(!second.Bound());
    QVERIFY(second.Bind("Ctrl+Alt+F5")); // another key stays free to take
}

void TestGlobalKey::noDisplayIsNoWay()
{
    // With no display to open, the refusal is NoWay rather than KeyTaken.
    qunsetenv("DISPLAY");
    TX11KeyGrab grab;
    const auto bound = grab.Bind(DefaultSummonKey);
    QVERIFY(!bound);
    QCOMPARE(bound.Failure(), TGlobalKeyRefusal::NoWay);
}

QTEST_GUILESS_MAIN(TestGlobalKey)
#include "tst_globalkey.moc"
