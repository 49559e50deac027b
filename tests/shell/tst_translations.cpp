/*
 * Checks the program's translations: how the language is chosen from the kept option and then the
 * locale, that each .ts file has no unfinished text and equals what lupdate makes from today's
 * sources, that translations keep their placeholders, that the built-in translator returns each
 * text as the file has it, that each translation keeps to one script, and that the bundled CJK
 * font covers both Chinese files. Most tests read the .ts files through ReadTsFile and run once
 * per language from languages_data. cleanup puts back the untranslated state and the platform
 * after every test, so a language or settings object installed by one test does not reach the
 * next.
 */
#include "TestSupport.h"
#include "TranslationFiles.h"
#include "uPlatform.h"
#include "uTranslations.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

Q_DECLARE_METATYPE(TUiLanguage)

namespace {

// Names a message in failure lists by its context and source text.
QString Named(const TTsMessage& message)
{
    return message.Context + ": " + message.Source;
}

QStringList Placeholders(const QString& text)
{
    // Matches numbered placeholders such as %1 or %12, and %n. The list is sorted, so only the set
    // and count matter: "%2 of %1" and "%1 … %2" both give %1, %2, while a placeholder dropped or
    // doubled changes the list.
    static const QRegularExpression placeholder("%(\\d+|n)");
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    found.sort();
    return found;
}

// The plural form a language uses for a count: English has two, Chinese one.
QString FormFor(const TTsMessage& message, TUiLanguage language, int count)
{
    // English takes form 1 for any count but 1, and Chinese always takes form 0. For example, an
    // English "%n files" with count 2 picks form 1 and becomes "2 files". A missing form gives an
    // empty string, which then fails the compare.
    const qsizetype form = language == TUiLanguage::English && count != 1 ? 1 : 0;
    QString text = message.Translations.value(form);
    return text.replace("%n", QString::number(count));
}

QString AllTranslations(const QString& suffix)
{
    QString all;
    // Every translation of every message, numerus forms included, is run together into one string
    // for the font check.
    for (const TTsMessage& message : ReadTsFile(TsFilePath(suffix)))
        all += message.Translations.join(QString());
    return all;
}

} // namespace

// Each language's translation is whole, current with the code, and what the program shows.
class TestTranslations : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        // Both run after each test, whatever language or settings it installed.
        InstallTranslations(TUiLanguage::Untranslated);
        ResetPlatform();
    }

    // What the options keep decides; without a choice, the desktop's locale.
    void chosenLanguageFollowsTheOptionsThenTheDesktop_data()
    {
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<TUiLanguage>("expected");
        // An empty kept value means nothing is kept, and "auto" leaves the choice to the locale.
        // Under "C", "auto" gives no translation.
        QTest::newRow("nothing kept, Taiwan") << ""
                                              << "zh_TW.UTF-8" << TUiLanguage::TraditionalChinese;
        QTest::newRow("automatic, no language") << "auto"
                                                << "C" << TUiLanguage::Untranslated;
        QTest::newRow("English over Taiwan") << "en"
                                             << "zh_TW.UTF-8" << TUiLanguage::English;
        QTest::newRow("Simplified without a language") << "zh_CN"
                                                       << "C" << TUiLanguage::SimplifiedChinese;
    }

    void chosenLanguageFollowsTheOptionsThenTheDesktop()
    {
        QFETCH(QString, kept);
        QFETCH(QString, locale);
        QFETCH(TUiLanguage, expected);
        Install<TRecordingMachineSettings>(Platform().Settings)->Language = kept;
        // LC_ALL is put back before the compare, so a failing QCOMPARE, which returns at once,
        // does not leave the test's locale behind.
        const QByteArray before = qgetenv("LC_ALL");
        qputenv("LC_ALL", locale.toUtf8());
        const TUiLanguage chosen = ChosenLanguage();
        qputenv("LC_ALL", before);
        QCOMPARE(chosen, expected);
    }

    void languages_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<TUiLanguage>("language");
        QTest::newRow("English") << "en" << TUiLanguage::English;
        QTest::newRow("Traditional Chinese") << "zh_TW" << TUiLanguage::TraditionalChinese;
        QTest::newRow("Simplified Chinese") << "zh_CN" << TUiLanguage::SimplifiedChinese;
    }

    // The code's texts as lupdate finds them today, merged into a copy of the file: nothing
    // is left unfinished, and the file in the tree already holds exactly that.
    void everyTextIsTranslated_data() { languages_data(); }
    void everyTextIsTranslated()
    {
        QFETCH(QString, suffix);
        const QTemporaryDir scratch;
        // lupdate works on a copy in a scratch folder, so the file in the tree is only read.
        const QString copy = scratch.filePath("velmo_" + suffix + ".ts");
        QVERIFY(QFile::copy(TsFilePath(suffix), copy));
        // -no-obsolete drops texts the code no longer has, and -locations none keeps source
        // positions out of the file. lupdate must exit with 0.
        QCOMPARE(QProcess::execute(VELMO_LUPDATE, {"-silent", "-no-obsolete", "-locations", "none",
                                                   VELMO_SOURCE_DIR "/shell",
                                                   VELMO_SOURCE_DIR "/dialogs", "-ts", copy}),
                 0);
        QStringList untranslated;
        for (const TTsMessage& message : ReadTsFile(copy)) {
            // A message counts as untranslated if it is marked unfinished or if any of its forms
            // is empty.
            if (message.Unfinished || message.Translations.contains(QString()))
                untranslated.append(Named(message));
        }
        QVERIFY2(untranslated.isEmpty(), qPrintable(untranslated.join('\n')));
        QFile merged(copy);
        QFile kept(TsFilePath(suffix));
        QVERIFY(merged.open(QIODevice::ReadOnly) && kept.open(QIODevice::ReadOnly));
        // The files are compared byte for byte. Any text added, changed or removed in the code
        // makes the merged copy differ from the kept file.
        QVERIFY2(merged.readAll() == kept.readAll(),
                 "the .ts file is behind the code: build the target update_translations");
    }

    void translationsKeepPlaceholders_data() { languages_data(); }
    void translationsKeepPlaceholders()
    {
        QFETCH(QString, suffix);
        QStringList wrong;
        for (const TTsMessage& message : ReadTsFile(TsFilePath(suffix))) {
            for (const QString& translation : message.Translations) {
                // Each plural form is checked on its own against the source.
                if (Placeholders(translation) != Placeholders(message.Source))
                    wrong.append(Named(message) + " → " + translation);
            }
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    // The translation built into the program gives each text as the file has it.
    void programShowsTheTranslation_data() { languages_data(); }
    void programShowsTheTranslation()
    {
        QFETCH(QString, suffix);
        QFETCH(TUiLanguage, language);
        InstallTranslations(language);
        for (const TTsMessage& message : ReadTsFile(TsFilePath(suffix))) {
            const QByteArray context = message.Context.toUtf8();
            const QByteArray source = message.Source.toUtf8();
            const QByteArray comment = message.Comment.toUtf8();
            // The message's comment serves as the disambiguation. An empty one is passed as
            // nullptr, so the lookup is the same as for a text that has none.
            const char* disambiguation = comment.isEmpty() ? nullptr : comment.constData();
            for (const int count : {1, 2}) {
                // For a numerus message, counts 1 and 2 reach both English forms. Otherwise n is
                // -1, and the same single translation is checked twice.
                const int n = message.Numerus ? count : -1;
                const QString expected =
                    message.Numerus ? FormFor(message, language, count) : message.Translations[0];
                QCOMPARE(QCoreApplication::translate(context, source, disambiguation, n), expected);
            }
        }
    }

    // English has no Chinese character; Traditional no character only Simplified has, and
    // the other way round, after OpenCC's dictionaries.
    void eachTranslationIsOneScript_data() { languages_data(); }
    void eachTranslationIsOneScript()
    {
        QFETCH(QString, suffix);
        QFETCH(TUiLanguage, language);
        const auto scripts = ReadChineseScripts();
        // Only the Chinese files need the dictionaries, so English is still checked without them.
        if (language != TUiLanguage::English && !scripts)
            QSKIP("OpenCC's dictionaries (Debian opencc) are not installed");
        QStringList wrong;
        for (const TTsMessage& message : ReadTsFile(TsFilePath(suffix))) {
            const QString text = message.Translations.join(' ');
            QString foreign;
            if (language == TUiLanguage::English) {
                // toUcs4 yields whole code points, so a CJK character outside the BMP is tested as
                // one character, not as two surrogates.
                for (const uint character : text.toUcs4()) {
                    if (IsCjk(character))
                        foreign += CharacterText(character);
                }
            } else {
                // A Traditional file is searched for characters found only in Simplified, and a
                // Simplified file for characters found only in Traditional.
                foreign = CharactersIn(text, language == TUiLanguage::TraditionalChinese
                                                 ? scripts->SimplifiedOnly
                                                 : scripts->TraditionalOnly);
            }
            if (!foreign.isEmpty())
                wrong.append(foreign + " in " + text);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join('\n')));
    }

    // The font the bundle carries for desktops without a Chinese font shows every character
    // of both Chinese translations.
    void bundledFontCoversBothScripts()
    {
        if (!QFile::exists(VELMO_CJK_FONT))
            QSKIP("the bundle's CJK font (Debian fonts-wqy-microhei) is not installed");
        const QRawFont font(QStringLiteral(VELMO_CJK_FONT), 16);
        QVERIFY(font.isValid());
        QString missing;
        for (const char* suffix : {"zh_TW", "zh_CN"}) {
            for (const uint character : AllTranslations(suffix).toUcs4()) {
                // Only characters above ASCII are checked against the font.
                if (character > 0x7F && !font.supportsCharacter(character))
                    missing += CharacterText(character);
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
