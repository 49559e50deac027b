#include "AllWindows.h"
#include "uTranslations.h"

#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QtTest>

Q_DECLARE_METATYPE(TUiLanguage)

namespace {

// The roles of what a person works with; labels, panes and scroll bars are not among them.
bool IsControl(QAccessible::Role role)
{
    static const QList<QAccessible::Role> controls = {
        QAccessible::Button,         QAccessible::CheckBox,     QAccessible::RadioButton,
        QAccessible::ComboBox,       QAccessible::EditableText, QAccessible::SpinBox,
        QAccessible::List,           QAccessible::ListItem,     QAccessible::PageTab,
        QAccessible::PageTabList,    QAccessible::MenuItem,     QAccessible::ButtonMenu,
        QAccessible::ButtonDropDown, QAccessible::ToolBar};
    return controls.contains(role);
}

struct TControl {
    QString Name;
    QAccessible::Role Role;
    QString Where; // the path of roles and names from the window down to the control
};

// hidden: also what is not shown now, as the items of a closed menu.
void CollectControls(QAccessibleInterface* node, const QString& where, bool hidden,
                     QList<TControl>& controls)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child || (child->state().invisible && !hidden))
            continue;
        const QString name = child->text(QAccessible::Name);
        const QString here =
            QString("%1/%2 \"%3\"").arg(where).arg(qAccessibleRoleString(child->role()), name);
        if (IsControl(child->role()))
            controls.append({name, child->role(), here});
        CollectControls(child, here, hidden, controls);
    }
}

// The window's controls, then the items of each of its menus, open or not: each menu pops up
// on its own, so the same command may be in two of them.
QList<QList<TControl>> ControlsOf(QWidget* window)
{
    QList<QList<TControl>> scopes(1);
    CollectControls(QAccessible::queryAccessibleInterface(window), window->objectName(), false,
                    scopes.front());
    for (QMenu* menu : window->findChildren<QMenu*>()) {
        CollectControls(QAccessible::queryAccessibleInterface(menu),
                        window->objectName() + "/menu " + menu->objectName(), true,
                        scopes.emplace_back());
    }
    return scopes;
}

// An object name made for the code, not for people: "RzToolbar4", "HolderList", "qt_tab".
bool IsCodeName(const QString& name, const QSet<QString>& objectNames)
{
    static const QRegularExpression word("^[A-Z]?[a-z]+$|^[A-Z]+$");
    return objectNames.contains(name) && !word.match(name).hasMatch();
}

QSet<QString> ObjectNamesIn(QWidget* window)
{
    QSet<QString> names{window->objectName()};
    for (const QObject* object : window->findChildren<QObject*>())
        names.insert(object->objectName());
    names.remove(QString());
    return names;
}

// A name that says nothing, a name that is the code's, and a name that another control of the
// same role has.
QStringList Faults(const QList<TControl>& controls, const QSet<QString>& objectNames)
{
    static const QRegularExpression number("^\\s*\\d+\\s*$");
    QStringList faults;
    QHash<QPair<QString, int>, QString> seen;
    for (const TControl& control : std::as_const(controls)) {
        if (control.Name.trimmed().isEmpty())
            faults.append("no name: " + control.Where);
        else if (number.match(control.Name).hasMatch() &&
                 !TAllWindows::CatalogueNames().contains(control.Name))
            faults.append("a number for a name: " + control.Where);
        else if (IsCodeName(control.Name, objectNames))
            faults.append("an object name for a name: " + control.Where);
        const QPair<QString, int> key(control.Name, int(control.Role));
        if (!control.Name.isEmpty() && seen.contains(key))
            faults.append("the same name twice: " + seen.value(key) + " and " + control.Where);
        seen.insert(key, control.Where);
    }
    return faults;
}

// A field or box with a label and no name of its own is named by the label.
QStringList UnlabelledBuddies(QWidget* window)
{
    QStringList faults;
    for (const QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->buddy() || !label->isVisible() || !label->buddy()->accessibleName().isEmpty())
            continue;
        const QString name =
            QAccessible::queryAccessibleInterface(label->buddy())->text(QAccessible::Name);
        if (name != QString(label->text()).remove('&'))
            faults.append(QString("%1 is named \"%2\", its label says \"%3\"")
                              .arg(label->buddy()->objectName(), name, label->text()));
    }
    return faults;
}

} // namespace

// Every window as a screen reader finds it, in each language: every control has a name of
// its own that says what it is for.
class TestAccessibleTree : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { InstallTranslations(TUiLanguage::Untranslated); }

    void everyControlIsNamed_data()
    {
        QTest::addColumn<TUiLanguage>("language");
        QTest::addColumn<QString>("window");
        const QList<QPair<const char*, TUiLanguage>> languages = {
            {"no language", TUiLanguage::Untranslated},
            {"English", TUiLanguage::English},
            {"Traditional Chinese", TUiLanguage::TraditionalChinese},
            {"Simplified Chinese", TUiLanguage::SimplifiedChinese}};
        for (const auto& [languageName, language] : languages) {
            for (const QString& window : TAllWindows::Names())
                QTest::addRow("%s, %s", languageName, qPrintable(window)) << language << window;
        }
    }
    void everyControlIsNamed()
    {
        QFETCH(TUiLanguage, language);
        QFETCH(QString, window);
        InstallTranslations(language);
        const TAllWindows windows;
        QWidget* shown = windows.Window(window);
        QStringList faults = UnlabelledBuddies(shown);
        for (const QList<TControl>& controls : ControlsOf(shown))
            faults += Faults(controls, ObjectNamesIn(shown));
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join('\n')));
    }

    // A screen reader hears whether a box is checked, and which entry a drop-down list shows.
    void statesAndValuesAreTold_data()
    {
        QTest::addColumn<QString>("window");
        for (const QString& window : TAllWindows::Names())
            QTest::newRow(qPrintable(window)) << window;
    }
    void statesAndValuesAreTold()
    {
        QFETCH(QString, window);
        const TAllWindows windows;
        QWidget* shown = windows.Window(window);
        for (QCheckBox* box : shown->findChildren<QCheckBox*>()) {
            for (int i = 0; i < 2; ++i) {
                const QAccessible::State state =
                    QAccessible::queryAccessibleInterface(box)->state();
                QVERIFY2(state.checkable, qPrintable(box->objectName()));
                QCOMPARE(bool(state.checked), box->isChecked());
                box->toggle();
            }
        }
        for (QComboBox* list : shown->findChildren<QComboBox*>()) {
            QCOMPARE(QAccessible::queryAccessibleInterface(list)->text(QAccessible::Value),
                     list->currentText());
        }
    }
};

QTEST_MAIN(TestAccessibleTree)
#include "tst_accessibletree.moc"
