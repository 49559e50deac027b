/*
 * Checks TStoredPath and ExpandReferences against a fixed variable lookup. A leading %NAME%
 * reference is found and expanded once, and references anywhere in a text are expanded left to
 * right. A path under a drive folder is stored as %removedrive% plus the rest, then turned back
 * into a path under whatever folder the drive has now. QtTest runs each slot once per row of its
 * matching _data slot. forDrive also checks the round trip: ForDrive then OnDrive with the same
 * drive must give back the original path.
 */
#include "uStoredPath.h"

#include <QHash>
#include <QtTest>

namespace {

// The variables the expansions below see: exactly these names, letter case included.
std::optional<QString> Variable(const QString& name)
{
    // LOOP's value is itself a reference, so it shows that values are not expanded again. EMPTY is
    // defined but empty, so its reference turns into nothing.
    static const QHash<QString, QString> variables{{"removedrive", "/media/a/STICK"},
                                                   {"APPS", "/opt/My Apps"},
                                                   {"LOOP", "%APPS%"},
                                                   {"EMPTY", ""}};
    // QHash lookup is case-sensitive, so "REMOVEDRIVE" is undefined here. An unknown name gives
    // nullopt, while EMPTY gives an empty string.
    const auto found = variables.find(name);
    return found == variables.end() ? std::nullopt : std::optional<QString>(*found);
}

} // namespace

class TestStoredPath : public QObject {
    Q_OBJECT

private slots:
    void leadingReference_data();
    void leadingReference();
    void expandReferences_data();
    void expandReferences();
    void forDrive_data();
    void forDrive();
    void onDrive_data();
    void onDrive();
};

void TestStoredPath::leadingReference_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("expanded");

    QTest::newRow("the drive") << "%removedrive%/Apps/x.exe"
                               << "%removedrive%"
                               << "/media/a/STICK/Apps/x.exe";
    QTest::newRow("a value with blanks") << "%APPS%/Game/go.exe"
                                         << "%APPS%"
                                         << "/opt/My Apps/Game/go.exe";
    // Only the reference at the very start is replaced; the later %APPS% stays as text.
    QTest::newRow("only the leading one") << "%removedrive%/%APPS%/x"
                                          << "%removedrive%"
                                          << "/media/a/STICK/%APPS%/x";
    QTest::newRow("letter case of the name is the lookup's") << "%REMOVEDRIVE%/x"
                                                             << "%REMOVEDRIVE%"
                                                             << "%REMOVEDRIVE%/x";
    QTest::newRow("undefined") << "%NOSUCH%/x"
                               << "%NOSUCH%"
                               << "%NOSUCH%/x";
    QTest::newRow("defined as empty") << "%EMPTY%/x"
                                      << "%EMPTY%"
                                      << "/x";
    // %LOOP% becomes %APPS%, and that result is left as it is.
    QTest::newRow("a value is not expanded again") << "%LOOP%/x"
                                                   << "%LOOP%"
                                                   << "%APPS%/x";
    QTest::newRow("no name") << "%%/x"
                             << "%%"
                             << "%%/x";
    // Without a closing percent sign there is no reference, so LeadingReference is empty and the
    // text is unchanged.
    QTest::newRow("never closed") << "%removedrive/x"
                                  << ""
                                  << "%removedrive/x";
    // The leading blank means the reference is not at the start.
    QTest::newRow("not at the start") << " %removedrive%/x"
                                      << ""
                                      << " %removedrive%/x";
    QTest::newRow("a plain path") << "/usr/bin/x"
                                  << ""
                                  << "/usr/bin/x";
    QTest::newRow("empty") << ""
                           << ""
                           << "";
}

void TestStoredPath::leadingReference()
{
    QFETCH(QString, stored);
    const TStoredPath path(stored);
    // A reference is reported even when the lookup leaves it unexpanded, as the undefined and
    // letter-case rows show.
    QTEST(path.LeadingReference(), "reference");
    QTEST(path.Expanded(Variable), "expanded");
}

void TestStoredPath::expandReferences_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expanded");

    QTest::newRow("every reference") << "%APPS%;%removedrive%"
                                     << "/opt/My Apps;/media/a/STICK";
    // The undefined %NOSUCH% is kept whole. Scanning goes on after its closing sign, so %APPS%
    // still expands.
    QTest::newRow("after an undefined one") << "%NOSUCH%%APPS%"
                                            << "%NOSUCH%/opt/My Apps";
    // The percent sign after 100 pairs with the one before APPS, making the name a single blank,
    // which is undefined. That leaves "APPS%" with an unpaired sign, so nothing changes.
    QTest::newRow("a percent sign pairs with the next one") << "100% %APPS%"
                                                            << "100% %APPS%";
    // The pair "%%" names nothing the lookup defines, so the text stays.
    QTest::newRow("double percent") << "100%%"
                                    << "100%%";
}

void TestStoredPath::expandReferences()
{
    QFETCH(QString, text);
    QTEST(ExpandReferences(text, Variable), "expanded");
}

void TestStoredPath::forDrive_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("drive");
    QTest::addColumn<QString>("stored"); // empty: not on the drive

    QTest::newRow("below the drive") << "/media/a/STICK/Apps/x.exe"
                                     << "/media/a/STICK"
                                     << "%removedrive%/Apps/x.exe";
    QTest::newRow("blanks") << "/media/a/MY STICK/My Apps/x y.exe"
                            << "/media/a/MY STICK"
                            << "%removedrive%/My Apps/x y.exe";
    QTest::newRow("the drive itself") << "/media/a/STICK"
                                      << "/media/a/STICK"
                                      << "%removedrive%";
    QTest::newRow("the drive with a slash") << "/media/a/STICK/"
                                            << "/media/a/STICK"
                                            << "%removedrive%/";
    // "/media/a/STICK2" begins with the drive text, but the next character is not '/', so it is
    // not below the drive.
    QTest::newRow("a longer name beside it") << "/media/a/STICK2/x.exe"
                                             << "/media/a/STICK"
                                             << "";
    // The drive prefix is compared case-sensitively.
    QTest::newRow("letter case counts") << "/media/a/stick/x.exe"
                                        << "/media/a/STICK"
                                        << "";
    QTest::newRow("another drive") << "/opt/x"
                                   << "/media/a/STICK"
                                   << "";
    QTest::newRow("no drive") << "/media/a/STICK/x"
                              << ""
                              << "";
    // With "/" as the drive, "/usr/bin/x" is not stored, yet "/" itself becomes %removedrive%.
    QTest::newRow("the root as the drive") << "/usr/bin/x"
                                           << "/"
                                           << "";
    QTest::newRow("the root itself") << "/"
                                     << "/"
                                     << "%removedrive%";
    // Text that already starts with the reference does not begin with the drive folder.
    QTest::newRow("already stored") << "%removedrive%/x"
                                    << "/media/a/STICK"
                                    << "";
}

void TestStoredPath::forDrive()
{
    QFETCH(QString, path);
    QFETCH(QString, drive);
    QFETCH(QString, stored);
    const std::optional<TStoredPath> substituted = TStoredPath::ForDrive(path, drive);
    // An empty stored column means ForDrive must return nullopt.
    QCOMPARE(substituted.has_value(), !stored.isEmpty());
    if (!substituted)
        return;
    QCOMPARE(substituted->Text(), stored);
    // Stored for the drive, the path names the same file while the drive stays where it is.
    QCOMPARE(substituted->OnDrive(drive), path);
}

void TestStoredPath::onDrive_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("onDrive");
    QTest::addColumn<QString>("path");

    QTest::newRow("the drive reference")
        << "%removedrive%/Apps/x.exe" << true << "/media/b/NEW/Apps/x.exe";
    // The drive reference is recognised in any letter case, unlike the names Variable looks up.
    QTest::newRow("any letter case")
        << "%RemoveDrive%/Apps/x.exe" << true << "/media/b/NEW/Apps/x.exe";
    QTest::newRow("another reference") << "%APPS%/x.exe" << false << "%APPS%/x.exe";
    // Only the exact name removedrive counts.
    QTest::newRow("a longer name") << "%removedrive2%/x.exe" << false << "%removedrive2%/x.exe";
    QTest::newRow("a plain path") << "/media/a/STICK/x.exe" << false << "/media/a/STICK/x.exe";
}

void TestStoredPath::onDrive()
{
    QFETCH(QString, stored);
    const TStoredPath path(stored);
    QTEST(path.BeginsWithDriveReference(), "onDrive");
    // Text without the drive reference comes back unchanged from OnDrive.
    QTEST(path.OnDrive("/media/b/NEW"), "path");
}

QTEST_GUILESS_MAIN(TestStoredPath)
#include "tst_storedpath.moc"
