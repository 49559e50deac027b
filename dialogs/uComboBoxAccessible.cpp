/*
 * Gives screen readers a drop-down list's name, value, popup state, one child and an action to
 * open it. Install registers a factory once, and from then on Qt asks that factory for each combo
 * box's interface. Every method reads the live QComboBox through ComboBox.
 */
#include "uComboBoxAccessible.h"

#include <QAbstractItemView>
#include <QComboBox>

namespace {

QAccessibleInterface* ComboBoxFactory(const QString& className, QObject* object)
{
    // Returning null for anything else leaves that object to the other factories and to Qt's own
    // interfaces.
    if (className == QLatin1String("QComboBox") && object && object->isWidgetType())
        return new TComboBoxAccessible(static_cast<QComboBox*>(object));
    return nullptr;
}

} // namespace

TComboBoxAccessible::TComboBoxAccessible(QComboBox* comboBox)
    : QAccessibleWidget(comboBox, QAccessible::ComboBox)
{
}

void TComboBoxAccessible::Install()
{
    // A function-local static is initialised only once, so repeated Install calls register the
    // factory a single time.
    static const bool installed = [] {
        QAccessible::installFactory(ComboBoxFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

QComboBox* TComboBoxAccessible::ComboBox() const
{
    return static_cast<QComboBox*>(widget());
}

QString TComboBoxAccessible::text(QAccessible::Text kind) const
{
    // The value is always the chosen entry, whatever the name is.
    if (kind == QAccessible::Value)
        return ComboBox()->currentText();
    const QString text = QAccessibleWidget::text(kind);
    // A box nobody labelled is known by what it shows, as Qt reports it.
    if (kind == QAccessible::Name && text.isEmpty())
        return ComboBox()->currentText();
    return text;
}

QAccessible::State TComboBoxAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.hasPopup = true;
    state.expandable = true;
    // The state counts as expanded exactly while the popup view is visible; collapsed is always
    // the opposite.
    state.expanded = ComboBox()->view()->isVisible();
    state.collapsed = !state.expanded;
    state.editable = ComboBox()->isEditable();
    return state;
}

// The one child is the list of entries that drops down.
int TComboBoxAccessible::childCount() const
{
    return 1;
}

QAccessibleInterface* TComboBoxAccessible::child(int index) const
{
    // Only index 0 exists; any other index gives null.
    return index == 0 ? QAccessible::queryAccessibleInterface(ComboBox()->view()) : nullptr;
}

int TComboBoxAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    // Null, or any object other than the popup view, gives -1.
    return child && child->object() == ComboBox()->view() ? 0 : -1;
}

QStringList TComboBoxAccessible::actionNames() const
{
    // The show-menu action is listed first, ahead of the inherited actions.
    return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
}

void TComboBoxAccessible::doAction(const QString& actionName)
{
    // Every other action goes to the base class.
    if (actionName == showMenuAction())
        ComboBox()->showPopup();
    else
        QAccessibleWidget::doAction(actionName);
}
