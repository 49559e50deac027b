/*
 * Drives the new-category dialog by mouse and keys against a test catalogue and checks what it
 * stores and what it tells. A name is refused while it is left as preset or emptied, and is taken
 * exactly as typed otherwise, blanks included. It is stored with the clicked picture's index, or 0
 * when no picture is selected. A duplicate name or a refused store keeps the dialog open with the
 * input in place for another try, while Cancel or Esc stores nothing. Messages are caught by a
 * TMessengerScope, and categories are read back through TestCatalogue.
 */
#include "CatalogueFixture.h"
#include "TestCatalogue.h"
#include "TestMessenger.h"
#include "uFrmCrShortCutG.h"

#include <QPushButton>
#include <QtTest>

namespace {

// Finds the first button of the given role in the dialog's button box; returns null when there is
// none, or when that button is not a QPushButton.
QPushButton* Button(const TfrmCrShortCutG& dialog, QDialogButtonBox::ButtonRole role)
{
    for (QAbstractButton* button : dialog.Buttons->buttons()) {
        if (dialog.Buttons->buttonRole(button) == role)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

void ClickOk(TfrmCrShortCutG& dialog)
{
    // A real mouse click, so the dialog's own accept handling runs as it would for a user.
    QTest::mouseClick(Button(dialog, QDialogButtonBox::AcceptRole), Qt::LeftButton);
}

void ClickPicture(TfrmCrShortCutG& dialog, int row)
{
    QListWidget* list = dialog.PictureList;
    // Scrolls first because the 45 pictures may not all fit, and visualItemRect gives no usable
    // place for an item out of view.
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// The names of all categories in the order the catalogue returns them.
QStringList CategoryNames()
{
    QStringList names;
    for (const TQShortCutGroup& group : TestCatalogue()->GetShortCutGroups())
        names.append(group.GroupName);
    return names;
}

} // namespace

class TestCategoryDialog : public QObject {
    Q_OBJECT

private slots:
    void offersTheFortyFivePictures();
    void refusesAnUnchangedOrEmptyName_data();
    void refusesAnUnchangedOrEmptyName();
    void storesTheNameAsTypedWithItsPicture_data();
    void storesTheNameAsTypedWithItsPicture();
    void duplicateKeepsTheInputForARetry();
    void cancelStoresNothing_data();
    void cancelStoresNothing();
    void storeErrorIsShownAndTheDialogStaysOpen();
};

void TestCategoryDialog::offersTheFortyFivePictures()
{
    TCatalogueFixture catalogue;
    TfrmCrShortCutG dialog{*TestCatalogue()};

    // The expected captions are the dialog's untranslated texts, so the check depends on no
    // installed translation.
    QCOMPARE(dialog.windowTitle(), QString("快速啟動分類"));
    QCOMPARE(dialog.NameEdit->text(), QString("請輸入"));
    QCOMPARE(dialog.PictureGroup->title(), QString("選取分類圖示 "));
    QCOMPARE(Button(dialog, QDialogButtonBox::AcceptRole)->text(), QString("新增"));
    QVERIFY(Button(dialog, QDialogButtonBox::AcceptRole)->isDefault());
    QCOMPARE(Button(dialog, QDialogButtonBox::RejectRole)->text(), QString("取消"));
    // Items are labelled 0 to 44 by row, and each has an icon.
    QCOMPARE(dialog.PictureList->count(), 45);
    for (int row = 0; row < dialog.PictureList->count(); ++row) {
        QCOMPARE(dialog.PictureList->item(row)->text(), QString::number(row));
        QVERIFY(!dialog.PictureList->item(row)->icon().isNull());
    }
    QVERIFY(dialog.PictureList->selectedItems().isEmpty());
    // NameEdited starts false, so the preset name counts as untouched until the edit changes it.
    QVERIFY(!dialog.NameEdited);
}

void TestCategoryDialog::refusesAnUnchangedOrEmptyName_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::newRow("OK at once") << QStringList();
    // Typing and then emptying the field leaves an edited but empty name; both rows must end in
    // the same refusal.
    QTest::newRow("typed then deleted") << QStringList{"Games", ""};
}

void TestCategoryDialog::refusesAnUnchangedOrEmptyName()
{
    QFETCH(QStringList, edits);
    TCatalogueFixture catalogue;
    TMessengerScope messages;
    TfrmCrShortCutG dialog{*TestCatalogue()};
    dialog.show();
    for (const QString& text : edits)
        dialog.NameEdit->setText(text);
    // The text as it stood before OK, so the next checks can show that a refusal leaves it
    // untouched.
    const QString shown = dialog.NameEdit->text();

    ClickOk(dialog);

    QCOMPARE(messages.Messenger->Shown.size(), 1);
    QCOMPARE(messages.Messenger->Shown[0].Kind, TMessageKind::Error);
    QCOMPARE(messages.Messenger->Shown[0].Text, QString("请输入分类名称"));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.NameEdit->text(), shown);
    // A refused name adds nothing to the catalogue.
    QVERIFY(CategoryNames().isEmpty());
}

void TestCategoryDialog::storesTheNameAsTypedWithItsPicture_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QList<int>>("clickedRows"); // -1: a click on empty space
    QTest::addColumn<QString>("storedName");
    QTest::addColumn<int>("storedIndex");
    // Typing the preset back still counts as an edit, so the name is stored. Against the "OK at
    // once" row of the refusal test, this shows the check rests on whether the field was edited,
    // not on its text.
    QTest::newRow("changed back to the preset")
        << QStringList{"x", "請輸入"} << QList<int>() << QString("請輸入") << 0;
    // A name of blanks only is neither trimmed nor refused.
    QTest::newRow("blanks only") << QStringList{"   "} << QList<int>() << QString("   ") << 0;
    QTest::newRow("item 44") << QStringList{"Games"} << QList<int>{44} << QString("Games") << 44;
    // Clicking item 7 and then empty space clears the selection, so the stored index falls back to
    // 0, as with no click at all.
    QTest::newRow("selection cleared")
        << QStringList{"Games"} << QList<int>{7, -1} << QString("Games") << 0;
}

void TestCategoryDialog::storesTheNameAsTypedWithItsPicture()
{
    QFETCH(QStringList, edits);
    QFETCH(QList<int>, clickedRows);
    QFETCH(QString, storedName);
    QFETCH(int, storedIndex);
    TCatalogueFixture catalogue;
    TMessengerScope messages;
    TfrmCrShortCutG dialog{*TestCatalogue()};
    // At this size the list's viewport reaches below its last item, so the click near its
    // bottom-right corner hits no picture.
    dialog.resize(340, 500); // room below the pictures for a click on empty space
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (const QString& text : edits)
        dialog.NameEdit->setText(text);
    for (int row : clickedRows) {
        if (row < 0)
            QTest::mouseClick(dialog.PictureList->viewport(), Qt::LeftButton, {},
                              dialog.PictureList->viewport()->rect().bottomRight() - QPoint(2, 2));
        else
            ClickPicture(dialog, row);
    }

    ClickOk(dialog);

    QVERIFY(messages.Messenger->Shown.isEmpty());
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QList<TQShortCutGroup> groups = TestCatalogue()->GetShortCutGroups();
    // Exactly one category exists afterwards, since the fixture starts with none.
    QCOMPARE(groups.size(), 1);
    QCOMPARE(groups[0].GroupName, storedName);
    QCOMPARE(groups[0].ImageIndex, storedIndex);
}

void TestCategoryDialog::duplicateKeepsTheInputForARetry()
{
    TCatalogueFixture catalogue;
    // The existing category has picture 3, so the stored 12 below can only come from the retry.
    catalogue.AddCategory("Tools", 3);
    TMessengerScope messages;
    TfrmCrShortCutG dialog{*TestCatalogue()};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.NameEdit->setText("Tools");
    ClickPicture(dialog, 12);

    ClickOk(dialog);

    // Only the one duplicate message is shown, as an error.
    QCOMPARE(messages.Messenger->Texts(), QStringList{"已经存在的分类！"});
    QCOMPARE(messages.Messenger->Shown[0].Kind, TMessageKind::Error);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.NameEdit->text(), QString("Tools"));
    // The picture chosen before the refusal is still the only one selected.
    QCOMPARE(dialog.PictureList->selectedItems(), {dialog.PictureList->item(12)});

    dialog.NameEdit->setText("Tools 2");
    ClickOk(dialog);

    QVERIFY(!dialog.isVisible());
    const QList<TQShortCutGroup> groups = TestCatalogue()->GetShortCutGroups();
    QCOMPARE(groups.size(), 2);
    // The new category comes after the existing one, keeping the picture chosen before the
    // refusal.
    QCOMPARE(groups[1].GroupName, QString("Tools 2"));
    QCOMPARE(groups[1].ImageIndex, 12);
}

void TestCategoryDialog::cancelStoresNothing_data()
{
    QTest::addColumn<bool>("byEscape");
    QTest::newRow("Cancel") << false;
    // Esc is sent to the name field and must still reach the dialog as a rejection.
    QTest::newRow("Esc") << true;
}

void TestCategoryDialog::cancelStoresNothing()
{
    QFETCH(bool, byEscape);
    TCatalogueFixture catalogue;
    TMessengerScope messages;
    TfrmCrShortCutG dialog{*TestCatalogue()};
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.NameEdit->setText("Games");

    if (byEscape)
        QTest::keyClick(dialog.NameEdit, Qt::Key_Escape);
    else
        QTest::mouseClick(Button(dialog, QDialogButtonBox::RejectRole), Qt::LeftButton);

    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QVERIFY(messages.Messenger->Shown.isEmpty());
    // Text typed before the cancel is not stored.
    QVERIFY(CategoryNames().isEmpty());
}

void TestCategoryDialog::storeErrorIsShownAndTheDialogStaysOpen()
{
    // Tools is stored before the table is rebuilt, and the copy into the new table keeps it.
    TCatalogueFixture catalogue;
    catalogue.AddCategory("Tools");
    // A constraint of the table refuses the new category (a trigger would never run).
    TSqliteDatabase(catalogue.Drive.DataDir() + '/' + Tdm::DatabaseFileName())
        .Execute("CREATE TABLE refusing (groupindex INTEGER, groupname TEXT NOT NULL PRIMARY KEY"
                 " CHECK (groupname <> 'Games'), imageindex INTEGER);"
                 "INSERT INTO refusing SELECT * FROM t_scg; DROP TABLE t_scg;"
                 "ALTER TABLE refusing RENAME TO t_scg");
    // The messenger scope starts after the table change, so only the dialog's own message is
    // caught.
    TMessengerScope messages;
    TfrmCrShortCutG dialog{*TestCatalogue()};
    dialog.show();
    dialog.NameEdit->setText("Games");

    ClickOk(dialog);

    QCOMPARE(messages.Messenger->Shown.size(), 1);
    QCOMPARE(messages.Messenger->Shown[0].Kind, TMessageKind::Error);
    QCOMPARE(messages.Messenger->Shown[0].Title, QString("VELMO"));
    // SQLite's own constraint text is shown with a full stop added.
    QCOMPARE(messages.Messenger->Shown[0].Text,
             QString("CHECK constraint failed: groupname <> 'Games'."));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.NameEdit->text(), QString("Games"));
    // The refused name is absent, and the category that was already there survives.
    QCOMPARE(CategoryNames(), QStringList{"Tools"});
}

QTEST_MAIN(TestCategoryDialog)
#include "tst_categorydialog.moc"
