#include "AllWindows.h"
#include "uTranslations.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

Q_DECLARE_METATYPE(TUiLanguage)

namespace {

// The key a caption marks with "&", as Alt+key reaches it; 0 for none.
int MnemonicOf(const QString& caption)
{
    return QKeySequence::mnemonic(caption)[0].key();
}

// A button that another key already reaches: the default button (Enter), a button bar's cancel
// button (Esc), a tool button whose command has a shortcut.
bool ReachedByOtherKey(const QAbstractButton* button)
{
    if (const auto* push = qobject_cast<const QPushButton*>(button); push && push->isDefault())
        return true;
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->defaultAction() && !tool->defaultAction()->shortcut().isEmpty();
    const auto* bar = qobject_cast<const QDialogButtonBox*>(button->parentWidget());
    return bar &&
           bar->buttonRole(const_cast<QAbstractButton*>(button)) == QDialogButtonBox::RejectRole;
}

struct TCaption {
    QString Where;
    QString Text;
    bool NeedsKey; // a control no other key reaches
};

// Every caption in the window that may mark a key: buttons, check boxes, labels of fields and
// group boxes.
QList<TCaption> CaptionsOf(const QWidget* window)
{
    QList<TCaption> captions;
    for (const QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            captions.append({button->objectName(), button->text(), !ReachedByOtherKey(button)});
    }
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (label->isVisible() && label->buddy())
            captions.append({"label of " + label->buddy()->objectName(), label->text(), true});
    }
    for (const QGroupBox* group : window->findChildren<QGroupBox*>())
        captions.append({group->objectName(), group->title(), false});
    return captions;
}

// What the keyboard focus visits, from where it starts, as Tab moves it round once.
QStringList TabCycle(QWidget* window)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        return {"the window cannot be made active"};
    QStringList visited;
    QWidget* first = QApplication::focusWidget();
    QWidget* focus = first;
    do {
        visited.append(focus ? focus->objectName() : "no focus");
        QTest::keyClick(focus ? focus : window, Qt::Key_Tab);
        focus = QApplication::focusWidget();
    } while (focus != first && visited.size() <= 20);
    return visited;
}

const QList<QPair<const char*, TUiLanguage>> Languages = {
    {"English", TUiLanguage::English},
    {"Traditional Chinese", TUiLanguage::TraditionalChinese},
    {"Simplified Chinese", TUiLanguage::SimplifiedChinese}};

const QStringList Dialogs = {"frmShortCut", "frmCrShortCutG", "frmOption",       "frmSearch",
                             "AboutBox",    "frmRelink",      "frmStickHolders", "MessageBox"};

} // namespace

// Every dialog by keyboard alone: Tab visits its controls in reading order, and each control
// has a key of its own in each language.
class TestDialogKeys : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { InstallTranslations(TUiLanguage::Untranslated); }

    void tabFollowsTheReadingOrder_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QStringList>("cycle");
        // From the control that has the focus first, round to it again.
        QTest::newRow("shortcut editor")
            << "frmShortCut"
            << QStringList{"RzComboBox1",      "RzEditText", "RzEditFile", "RzButton1",
                           "RzEditParameters", "OK",         "Cancel"};
        QTest::newRow("category") << "frmCrShortCutG"
                                  << QStringList{"RzEdit1", "RzListView1", "OK", "Cancel"};
        QTest::newRow("options")
            << "frmOption"
            << QStringList{"RzCheckBox1",     "RzCheckBox2",        "LanguageBox", "SummonKeyEdit",
                           "RzComboBoxDrive", "RzButtonCreateFile", "OK",          "Cancel"};
        QTest::newRow("search") << "frmSearch"
                                << QStringList{"RzButtonEditPath", "RzCheckBox1", "RzCheckBox2",
                                               "RzNumericEdit1",   "OK",          "Cancel",
                                               "RzEditFile"};
        QTest::newRow("about") << "AboutBox" << QStringList{"OKButton", "RzURLLabel1"};
        QTest::newRow("repair") << "frmRelink"
                                << QStringList{"RelinkList", "SkippedList", "OK", "Cancel"};
        QTest::newRow("stick holders")
            << "frmStickHolders" << QStringList{"HolderList", "EndHolders", "Cancel"};
    }
    void tabFollowsTheReadingOrder()
    {
        QFETCH(QString, dialog);
        QFETCH(QStringList, cycle);
        const TAllWindows windows;
        QCOMPARE(TabCycle(windows.Window(dialog)), cycle);
    }

    void keysAreMarkedOncePerDialog_data()
    {
        QTest::addColumn<TUiLanguage>("language");
        QTest::addColumn<QString>("dialog");
        for (const auto& [languageName, language] : Languages) {
            for (const QString& dialog : Dialogs)
                QTest::addRow("%s, %s", languageName, qPrintable(dialog)) << language << dialog;
        }
    }
    void keysAreMarkedOncePerDialog()
    {
        QFETCH(TUiLanguage, language);
        QFETCH(QString, dialog);
        InstallTranslations(language);
        const TAllWindows windows;
        QStringList faults;
        QHash<int, QString> taken;
        for (const TCaption& caption : CaptionsOf(windows.Window(dialog))) {
            const int key = MnemonicOf(caption.Text);
            if (key == 0 && caption.NeedsKey)
                faults.append(caption.Where + " \"" + caption.Text + "\" has no key");
            if (key != 0 && taken.contains(key))
                faults.append(caption.Where + " \"" + caption.Text + "\" has the key of " +
                              taken.value(key));
            if (key != 0)
                taken.insert(key, caption.Where + " \"" + caption.Text + "\"");
        }
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }
};

QTEST_MAIN(TestDialogKeys)
#include "tst_dialogkeys.moc"
