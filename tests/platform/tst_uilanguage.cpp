/*
 * Tests which UI language the locale variables select. Each row builds an environment from
 * NAME=value strings, and LanguageOfEnvironment and ShownLanguage with the Automatic choice must
 * both give the expected language. The rows fix the order: LANGUAGE first unless the locale is C
 * or POSIX, then LC_ALL, LC_MESSAGES, LANG. zh_TW, zh_HK, zh_MO and zh-Hant mean Traditional
 * Chinese, and other zh locales mean Simplified. Another language gives English, and no locale
 * gives Untranslated. A second test checks that choice keys convert back to their choice and that
 * an explicit choice beats the desktop.
 */
#include "uUiLanguage.h"

#include <QTest>

// Needed so TUiLanguage can be a QTest column and be fetched with QFETCH.
Q_DECLARE_METATYPE(TUiLanguage)

// Which language the desktop's locale variables ask for.
class TestUiLanguage : public QObject {
    Q_OBJECT

private slots:
    void desktopDecides_data()
    {
        QTest::addColumn<QStringList>("variables"); // NAME=value
        QTest::addColumn<TUiLanguage>("expected");

        const auto none = TUiLanguage::Untranslated;
        const auto en = TUiLanguage::English;
        const auto tw = TUiLanguage::TraditionalChinese;
        const auto cn = TUiLanguage::SimplifiedChinese;
        QTest::newRow("nothing set") << QStringList{} << none;
        QTest::newRow("C") << QStringList{"LANG=C"} << none;
        QTest::newRow("C.UTF-8") << QStringList{"LANG=C.UTF-8"} << none;
        // LC_ALL=POSIX outranks LANG=zh_TW, and POSIX means no translation.
        QTest::newRow("POSIX") << QStringList{"LC_ALL=POSIX", "LANG=zh_TW.UTF-8"} << none;
        QTest::newRow("LANGUAGE is ignored under C")
            << QStringList{"LANGUAGE=zh_TW", "LANG=C"} << none;
        QTest::newRow("Taiwan") << QStringList{"LANG=zh_TW.UTF-8"} << tw;
        QTest::newRow("Hong Kong") << QStringList{"LANG=zh_HK.UTF-8"} << tw;
        QTest::newRow("Macao") << QStringList{"LANG=zh_MO"} << tw;
        QTest::newRow("Hant script") << QStringList{"LANGUAGE=zh-Hant", "LANG=en_US.UTF-8"} << tw;
        QTest::newRow("mainland") << QStringList{"LANG=zh_CN.UTF-8"} << cn;
        QTest::newRow("Singapore") << QStringList{"LANG=zh_SG.GB2312"} << cn;
        QTest::newRow("zh alone") << QStringList{"LANG=zh"} << cn;
        QTest::newRow("English") << QStringList{"LANG=en_GB.UTF-8"} << en;
        QTest::newRow("no translation: English") << QStringList{"LANG=de_DE.UTF-8"} << en;
        QTest::newRow("LC_ALL before LC_MESSAGES before LANG")
            << QStringList{"LC_ALL=zh_TW.UTF-8", "LC_MESSAGES=zh_CN.UTF-8", "LANG=en_US.UTF-8"}
            << tw;
        QTest::newRow("LC_MESSAGES before LANG")
            << QStringList{"LC_MESSAGES=zh_CN.UTF-8", "LANG=en_US.UTF-8"} << cn;
        QTest::newRow("LANGUAGE first") << QStringList{"LANGUAGE=zh_CN", "LANG=zh_TW.UTF-8"} << cn;
        // de and fr have no translation and are skipped, so zh_TW, third in the list, decides.
        QTest::newRow("LANGUAGE skips what VELMO lacks")
            << QStringList{"LANGUAGE=de:fr:zh_TW:en", "LANG=de_DE.UTF-8"} << tw;
        QTest::newRow("LANGUAGE with nothing VELMO has")
            << QStringList{"LANGUAGE=de:fr", "LANG=fr_FR.UTF-8"} << en;
    }

    void desktopDecides()
    {
        QFETCH(QStringList, variables);
        QFETCH(TUiLanguage, expected);
        // Starts empty rather than from the system, so the test machine's own locale cannot affect
        // a row.
        QProcessEnvironment environment;
        for (const QString& variable : variables)
            environment.insert(variable.section('=', 0, 0), variable.section('=', 1));
        QCOMPARE(LanguageOfEnvironment(environment), expected);
        QCOMPARE(ShownLanguage(TLanguageChoice::Automatic, environment), expected);
    }

    void choiceOverridesTheDesktopAndIsKept()
    {
        QProcessEnvironment taiwan;
        taiwan.insert("LANG", "zh_TW.UTF-8");
        for (const auto choice :
             {TLanguageChoice::Automatic, TLanguageChoice::English,
              TLanguageChoice::TraditionalChinese, TLanguageChoice::SimplifiedChinese})
            QCOMPARE(LanguageChoiceOfKey(LanguageChoiceKey(choice)), choice);
        QCOMPARE(ShownLanguage(TLanguageChoice::English, taiwan), TUiLanguage::English);
        QCOMPARE(ShownLanguage(TLanguageChoice::SimplifiedChinese, taiwan),
                 TUiLanguage::SimplifiedChinese);
        // An unknown key yields a choice that follows the desktop: LANG=zh_TW here gives
        // Traditional Chinese.
        QCOMPARE(ShownLanguage(LanguageChoiceOfKey("klingon"), taiwan),
                 TUiLanguage::TraditionalChinese);
    }
};

QTEST_GUILESS_MAIN(TestUiLanguage)
#include "tst_uilanguage.moc"
