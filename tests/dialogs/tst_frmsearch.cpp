/*
 * Drives the search dialog through its widgets, found by object name, and checks several
 * behaviours: its starting form, the two depth boxes that clear each other, folder checking on OK,
 * the SearchInfo it fills, the folder chooser, and the numeric edit's parsing and display. Each
 * test builds its own TfrmSearch. A TMessengerScope made in init and dropped in cleanup records
 * every message box and supplies scripted folder choices. The dialog is shown for real only where
 * a test must send it a key or read its visibility.
 */
#include "TestMessenger.h"
#include "uFrmSearch.h"
#include "uMessages.h"

#include <QAction>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Looks a child up by object name and type. qFatal ends the whole test run rather than failing one
// row, so a renamed widget stops every test at once.
template <typename TWidget> TWidget* Find(const QDialog& dialog, const char* name)
{
    auto* widget = dialog.findChild<TWidget*>(name);
    if (!widget)
        qFatal("no widget %s", name);
    return widget;
}

void ClickOk(const QDialog& dialog)
{
    Find<QDialogButtonBox>(dialog, "RzDialogButtons1")->button(QDialogButtonBox::Ok)->click();
}

} // namespace

class TestFrmSearch : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void startsAsTheFormSays();
    void boxesExcludeEachOther_data();
    void boxesExcludeEachOther();
    void refusesAFolderThatIsNotThere_data();
    void refusesAFolderThatIsNotThere();
    void okFillsSearchInfo();
    void folderChooserFillsThePath_data();
    void folderChooserFillsThePath();
    void numericEditTakesWholeNumbers_data();
    void numericEditTakesWholeNumbers();

private:
    std::unique_ptr<TMessengerScope> m_messages;
    // Lives as long as the test object, so every row's missing folder and accepted folder sit
    // under one directory that exists.
    QTemporaryDir m_temp;
};

void TestFrmSearch::init()
{
    // init and cleanup run around each data row, so every row starts with an empty record of shown
    // messages and fresh scripted answers.
    m_messages = std::make_unique<TMessengerScope>();
}

void TestFrmSearch::cleanup()
{
    m_messages.reset();
}

void TestFrmSearch::startsAsTheFormSays()
{
    TfrmSearch dialog;
    QCOMPARE(dialog.windowTitle(), QString("搜尋"));
    QCOMPARE(Find<QLineEdit>(dialog, "RzEditFile")->text(), QString("*.exe"));
    QCOMPARE(Find<QLineEdit>(dialog, "RzButtonEditPath")->text(), QString());
    // The subfolders box starts off and the depth box on; the exclusion rows below are traced from
    // this state.
    QVERIFY(!Find<QCheckBox>(dialog, "RzCheckBox1")->isChecked());
    QVERIFY(Find<QCheckBox>(dialog, "RzCheckBox2")->isChecked());
    QCOMPARE(Find<QSpinBox>(dialog, "RzNumericEdit1")->value(), 1);
    const QDialogButtonBox* buttons = Find<QDialogButtonBox>(dialog, "RzDialogButtons1");
    QCOMPARE(buttons->button(QDialogButtonBox::Ok)->text(), QString("確定"));
    QVERIFY(buttons->button(QDialogButtonBox::Ok)->isDefault());
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QString("取消"));
}

void TestFrmSearch::boxesExcludeEachOther_data()
{
    QTest::addColumn<QString>("clicks"); // "1" SubfoldersBox, "2" DepthBox, in turn
    QTest::addColumn<bool>("allSubDirs");
    QTest::addColumn<bool>("depthLimited");
    // Traced from the start state: "12" turns subfolders on, which clears levels, then turns
    // levels on, which clears subfolders. "11" leaves both off because the first click had already
    // cleared levels.
    QTest::newRow("subfolders unchecks n levels") << "1" << true << false;
    QTest::newRow("n levels unchecks subfolders") << "12" << false << true;
    QTest::newRow("n levels off, both off") << "2" << false << false;
    QTest::newRow("subfolders on and off, both off") << "11" << false << false;
    QTest::newRow("subfolders after n levels off") << "21" << true << false;
}

void TestFrmSearch::boxesExcludeEachOther()
{
    QFETCH(QString, clicks);
    QFETCH(bool, allSubDirs);
    QFETCH(bool, depthLimited);
    TfrmSearch dialog;
    auto* subfolders = Find<QCheckBox>(dialog, "RzCheckBox1");
    auto* levels = Find<QCheckBox>(dialog, "RzCheckBox2");
    // Clicks go through click(), so the toggled signals the dialog reacts to fire as they would
    // for a user.
    for (const QChar box : clicks)
        (box == '1' ? subfolders : levels)->click();
    QCOMPARE(subfolders->isChecked(), allSubDirs);
    QCOMPARE(levels->isChecked(), depthLimited);
}

void TestFrmSearch::refusesAFolderThatIsNotThere_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("empty") << "";
    QTest::newRow("missing") << m_temp.path() + "/missing";
    // The test program's own path exists but is a file, so a check that the path merely exists
    // would not refuse it.
    QTest::newRow("a file") << QCoreApplication::applicationFilePath();
}

void TestFrmSearch::refusesAFolderThatIsNotThere()
{
    QFETCH(QString, path);
    TfrmSearch dialog;
    Find<QLineEdit>(dialog, "RzButtonEditPath")->setText(path);
    // open() shows the dialog without blocking, so visibility and result can be read right after
    // OK.
    dialog.open();
    ClickOk(dialog);
    const QList<TScriptedMessenger::TShown>& shown = m_messages->Messenger->Shown;
    QCOMPARE(shown.size(), 1);
    QCOMPARE(shown.first().Kind, TMessageKind::Error);
    QCOMPARE(shown.first().Text, QString("请输入要查找的目录"));
    // A refused OK leaves the dialog open, its result still Rejected and the typed text untouched;
    // the same dialog then accepts a real folder.
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(Find<QLineEdit>(dialog, "RzButtonEditPath")->text(), path);

    // The same dialog takes a folder that is there.
    Find<QLineEdit>(dialog, "RzButtonEditPath")->setText(m_temp.path());
    ClickOk(dialog);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.SearchInfo.Path, m_temp.path());
}

void TestFrmSearch::okFillsSearchInfo()
{
    TfrmSearch dialog;
    // The trailing slash must survive into SearchInfo.Path exactly as typed.
    const QString folder = m_temp.path() + '/';
    Find<QLineEdit>(dialog, "RzButtonEditPath")->setText(folder);
    Find<QLineEdit>(dialog, "RzEditFile")->setText("*Portable*.EXE");
    Find<QCheckBox>(dialog, "RzCheckBox1")->click();
    // Clicking subfolders on also clears the depth box, hence DepthLimited false below. The spin
    // value -3 is still copied as it is.
    Find<QSpinBox>(dialog, "RzNumericEdit1")->setValue(-3);
    dialog.open();
    ClickOk(dialog);
    QVERIFY(m_messages->Messenger->Shown.isEmpty());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.SearchInfo.Path, folder);
    QCOMPARE(dialog.SearchInfo.FileMask, QString("*Portable*.EXE"));
    QCOMPARE(dialog.SearchInfo.AllSubDirs, true);
    QCOMPARE(dialog.SearchInfo.DepthLimited, false);
    QCOMPARE(dialog.SearchInfo.Depth, -3);
}

void TestFrmSearch::folderChooserFillsThePath_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<bool>("byKey"); // the standard Open key instead of the field's button
    QTest::addColumn<QString>("expected");
    QTest::newRow("a folder chosen") << "/media/STICK/Apps" << false << "/media/STICK/Apps";
    // An empty scripted answer stands for a cancelled chooser, which must leave "typed" in the
    // field.
    QTest::newRow("cancelled") << "" << false << "typed";
    QTest::newRow("a folder chosen by key") << "/media/STICK/Apps" << true << "/media/STICK/Apps";
}

void TestFrmSearch::folderChooserFillsThePath()
{
    QFETCH(QString, chosen);
    QFETCH(bool, byKey);
    QFETCH(QString, expected);
    m_messages->Messenger->ChosenFolders = {chosen};
    TfrmSearch dialog;
    auto* path = Find<QLineEdit>(dialog, "RzButtonEditPath");
    path->setText("typed");
    // The path field carries exactly one action, its button; triggering it stands in for a click
    // on that button.
    QCOMPARE(path->actions().size(), 1);
    if (byKey) {
        dialog.show();
        // The key sequence reaches the dialog's shortcut only once its window is active.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QTest::keySequence(&dialog, QKeySequence::Open);
    } else {
        path->actions().first()->trigger();
    }
    // Either route asks the messenger for a folder exactly once.
    QCOMPARE(m_messages->Messenger->FolderRequests, 1);
    QCOMPARE(path->text(), expected);
}

void TestFrmSearch::numericEditTakesWholeNumbers_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("positive") << "12" << 12 << "12";
    QTest::newRow("thousands separated") << "1234567" << 1234567 << "1,234,567";
    // The edit groups thousands with commas and shows negatives in parentheses: -1234 is shown as
    // (1,234).
    QTest::newRow("negative in parentheses") << "-1234" << -1234 << "(1,234)";
    QTest::newRow("leading plus") << "+5" << 5 << "5";
    QTest::newRow("empty counts as 0") << "" << 0 << "0";
    // Characters other than digits are dropped as they are typed: "1x2" keeps 1 and 2, and "3.5"
    // keeps 3 and 5.
    QTest::newRow("letters refused") << "1x2" << 12 << "12";
    QTest::newRow("fraction refused") << "3.5" << 35 << "35";
    // Written as -2147483647 - 1 because the literal 2147483648 does not fit an int, so
    // -2147483648 would not be an int expression.
    QTest::newRow("smallest") << "-2147483648" << -2147483647 - 1 << "(2,147,483,648)";
}

void TestFrmSearch::numericEditTakesWholeNumbers()
{
    QFETCH(QString, typed);
    QFETCH(int, value);
    QFETCH(QString, shown);
    TfrmSearch dialog;
    auto* edit = Find<QSpinBox>(dialog, "RzNumericEdit1");
    // The spin box's own line edit. Selecting all and pressing Delete clears the starting 1, so
    // the typed keys become the whole text.
    auto* text = edit->findChild<QLineEdit*>();
    text->selectAll();
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClicks(text, typed);
    // Commits the typed text to the value before it is read.
    edit->interpretText();
    QCOMPARE(edit->value(), value);
    edit->setValue(value + 1); // shows the value anew, in the edit's format
    edit->setValue(value);
    QCOMPARE(edit->text(), shown);
}

QTEST_MAIN(TestFrmSearch)
#include "tst_frmsearch.moc"
