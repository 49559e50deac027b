// Restoring the catalogue from a backup: a catalogue damaged by overwritten pages is offered its
// newest sound backup at start and the damaged file is kept; without a backup the damage is
// told as ever. From the menu, another stick's backup on this computer replaces the catalogue,
// the current one kept as a backup first.

#include "ModalAnswer.h"
#include "OpenCatalogue.h"
#include "TestMessenger.h"
#include "TestSupport.h"
#include "uBackupPlaces.h"
#include "uDataModule.h"
#include "uFrmRestore.h"
#include "uLaterWholeFileCheck.h"
#include "uRestoreCommand.h"
#include "uSayWhy.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <sys/stat.h>

namespace {

const QDateTime Earlier(QDate(2026, 12, 1), QTime(9, 0), QTimeZone::utc());
const QDateTime Later(QDate(2026, 12, 2), QTime(9, 0), QTimeZone::utc());

constexpr qint64 PageSize = 4096;

// Overwrites every page from the given one with other bytes: the engine still finds the tables
// but not their rows.
void DamagePages(const QString& filePath, qint64 firstPage = 1)
{
    QFile file(filePath);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    QVERIFY(size > firstPage * PageSize);
    file.seek(firstPage * PageSize);
    file.write(QByteArray(size - firstPage * PageSize, '\xab'));
}

qint64 PageCount(const QString& filePath)
{
    return QFileInfo(filePath).size() / PageSize;
}

QByteArray Bytes(const QString& filePath)
{
    QFile file(filePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList GroupNames(Tdm& catalogue)
{
    QStringList names;
    for (const TQShortCutGroup& group : catalogue.GetShortCutGroups())
        names.append(group.GroupName);
    return names;
}

QStringList DamagedCopies(const QString& dataDir)
{
    return QDir(dataDir).entryList({"velmo-damaged-*.db"}, QDir::Files);
}

} // namespace

class TestRestore : public QObject {
    Q_OBJECT

private slots:
    void damagedCatalogueIsOfferedItsLastSoundBackup_data();
    void damagedCatalogueIsOfferedItsLastSoundBackup();
    void laterCheckPassesOverAPipeInTheCataloguesPlace();
    void menuRestoresAnotherSticksBackup();
};

// Which pages of the catalogue are overwritten: none, every one but the first, or only those the
// shortcuts were added to after the categories.
enum class TDamage { None, Everywhere, ShortCutsOnly };

void TestRestore::damagedCatalogueIsOfferedItsLastSoundBackup_data()
{
    QTest::addColumn<TDamage>("damage");
    QTest::addColumn<TWholeFileCheck>("check");
    QTest::addColumn<bool>("backups");
    QTest::addColumn<bool>("accepted");
    const auto atOpen = TWholeFileCheck::AtOpen;
    const auto later = TWholeFileCheck::Later;
    QTest::newRow("sound backup taken") << TDamage::Everywhere << atOpen << true << true;
    QTest::newRow("sound backup declined") << TDamage::Everywhere << atOpen << true << false;
    QTest::newRow("no backup") << TDamage::Everywhere << atOpen << false << false;
    QTest::newRow("categories damaged, whole file left for later: found at once")
        << TDamage::Everywhere << later << true << true;
    QTest::newRow("shortcuts damaged: found after the first frame, backup taken")
        << TDamage::ShortCutsOnly << later << true << true;
    QTest::newRow("shortcuts damaged: found after the first frame, backup declined")
        << TDamage::ShortCutsOnly << later << true << false;
    QTest::newRow("sound: nothing found after the first frame")
        << TDamage::None << later << false << false;
}

void TestRestore::damagedCatalogueIsOfferedItsLastSoundBackup()
{
    QFETCH(TDamage, damage);
    QFETCH(TWholeFileCheck, check);
    QFETCH(bool, backups);
    QFETCH(bool, accepted);
    TTempDrive drive;
    TMessengerScope messages;
    const QString filePath = drive.DataDir() + '/' + Tdm::DatabaseFileName();
    qint64 firstDamagedPage = 1;
    {
        Tdm catalogue;
        OpenCatalogue(catalogue);
        for (int i = 0; i < 60; ++i)
            catalogue.AddShortCutGroup({QString("category %1 ").arg(i) + QString(200, 'x'), 0});
        if (damage == TDamage::ShortCutsOnly) {
            firstDamagedPage = PageCount(filePath);
            TQShortCut shortCut;
            shortCut.GroupName = "category 0 " + QString(200, 'x');
            for (int i = 0; i < 100; ++i) {
                shortCut.FileName = QString("/p/%1/").arg(i) + QString(200, 'y');
                catalogue.AddShortCut(shortCut);
            }
        }
        const QList<TBackupFolder> folders = BackupFoldersOf(catalogue.DataDir);
        if (backups) {
            // The stick's backup is sound; the computer's, newer, is damaged too.
            QVERIFY(catalogue.BackUp(folders[0].Path, Earlier));
            catalogue.AddShortCutGroup({"newer", 0});
            const auto newer = catalogue.BackUp(folders[1].Path, Later);
            QVERIFY(newer);
            DamagePages(newer.Value());
        }
    }
    if (damage != TDamage::None)
        DamagePages(filePath, firstDamagedPage);
    const QByteArray damaged = Bytes(filePath);
    messages.Messenger->Answers = {accepted};

    Tdm catalogue;
    OpenCatalogueOrSayWhy(catalogue, check);
    // Damage to the categories is found as the catalogue opens, even with the rest left for later.
    QCOMPARE(messages.Messenger->TitledTexts().isEmpty(), damage != TDamage::Everywhere);
    if (check == TWholeFileCheck::Later) {
        QWidget window;
        TLaterWholeFileCheck::Begin(catalogue, window, false);
        QVERIFY(catalogue.findChild<QObject*>(TLaterWholeFileCheck::Name()));
        QTRY_VERIFY(!catalogue.findChild<QObject*>(TLaterWholeFileCheck::Name()));
    }
    if (damage == TDamage::None) {
        QVERIFY(catalogue.IsOpen());
        QCOMPARE(messages.Messenger->TitledTexts(), QStringList());
        return;
    }

    const QString damagedText = "捷徑目錄 " + filePath +
                                " 已損壞。VELMO 不會更動它：請把它移走，"
                                "以建立新的捷徑目錄，或用 SQLite 工具修復它的副本";
    const QStringList shown = messages.Messenger->TitledTexts();
    if (!accepted) {
        QVERIFY(!catalogue.IsOpen());
        QVERIFY2(shown.last().contains(damagedText), qPrintable(shown.join('\n')));
        QCOMPARE(shown.size(), backups ? 2 : 1);
        QCOMPARE(Bytes(filePath), damaged);
        QCOMPARE(DamagedCopies(drive.DataDir()), QStringList());
        return;
    }
    QCOMPARE(shown.size(), 1); // the offer alone
    QVERIFY2(shown[0].contains("2026-12-01"), qPrintable(shown[0]));
    QVERIFY(catalogue.IsOpen());
    QCOMPARE(GroupNames(catalogue).size(), 60);
    const QStringList kept = DamagedCopies(drive.DataDir());
    QCOMPARE(kept.size(), 1);
    QCOMPARE(Bytes(drive.DataDir() + '/' + kept[0]), damaged);
}

// A pipe put in the catalogue's place once it is open would hold the check's reads for ever: the
// check leaves it to the open catalogue, which is sound.
void TestRestore::laterCheckPassesOverAPipeInTheCataloguesPlace()
{
    TTempDrive drive;
    TMessengerScope messages;
    Tdm catalogue;
    OpenCatalogueOrSayWhy(catalogue, TWholeFileCheck::Later);
    QVERIFY(catalogue.IsOpen());
    const QString filePath = catalogue.Location().FilePath;
    QVERIFY(QFile::rename(filePath, filePath + ".moved"));
    QCOMPARE(mkfifo(QFile::encodeName(filePath).constData(), 0600), 0);

    QWidget window;
    TLaterWholeFileCheck::Begin(catalogue, window, false);
    QTRY_VERIFY(!catalogue.findChild<QObject*>(TLaterWholeFileCheck::Name()));

    QVERIFY(catalogue.IsOpen());
    QCOMPARE(messages.Messenger->TitledTexts(), QStringList());
}

void TestRestore::menuRestoresAnotherSticksBackup()
{
    TTempDrive drive;
    TMessengerScope messages;
    Tdm catalogue;
    OpenCatalogue(catalogue);
    catalogue.AddShortCutGroup({"old stick's", 0});
    const QString otherStick = ComputerBackupRoot() + "/dead-stick";
    QVERIFY(catalogue.BackUp(otherStick, Earlier));
    catalogue.DeleteShortCutGroup("old stick's");
    catalogue.AddShortCutGroup({"current", 0});

    QWidget window;
    TRestoreCommand restore(catalogue, &window);
    QSignalSpy restored(&restore, &TRestoreCommand::Restored);
    QStringList listed;
    AnswerNextDialog([&](QDialog* dialog) {
        auto* list = dialog->findChild<QTreeWidget*>("BackupList");
        for (QTreeWidgetItem* item : list->findItems("*", Qt::MatchWildcard | Qt::MatchRecursive)) {
            listed.append(
                QStringList{item->text(0), item->text(1), item->text(2), item->text(3)}.join('|'));
            if (item->text(1).contains("dead-stick"))
                list->setCurrentItem(item);
        }
        PressOk(dialog);
    });
    restore.Execute();

    const QString shownTime = Earlier.toLocalTime().toString("yyyy-MM-dd HH:mm:ss");
    QCOMPARE(listed,
             (QStringList{"這個隨身碟的備份|||", "沒有備份|||", "其他隨身碟在這台電腦上的備份|||",
                          shownTime + "|這台電腦（隨身碟 dead-stick）|1|0"}));
    QCOMPARE(messages.Messenger->Shown.size(), 1); // the question
    QCOMPARE(restored.size(), 1);
    QCOMPARE(GroupNames(catalogue), QStringList{"old stick's"});
    // The catalogue replaced is kept as a backup of this stick.
    const QList<TPlacedBackup> kept = BackupsOfThisStick(catalogue.DataDir);
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept[0].Place, TBackupPlace::Stick);
    QCOMPARE(kept[0].Entry.Categories, 1);
}

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
