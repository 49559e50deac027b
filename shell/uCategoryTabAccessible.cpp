/*
 * Gives screen readers the category tab bar and each of its tabs. Install puts in, once per
 * process, a factory that answers for TCategoryTabBar widgets with a TCategoryTabBarAccessible.
 * That interface creates one interface per tab when first asked for it, registers it with
 * QAccessible, and keeps the ids so that it deletes them in its destructor. Each tab interface
 * reads its name, rectangle and state from the bar at its index every time it is asked.
 */
#include "uCategoryTabAccessible.h"

#include "uCategoryTabBar.h"

#include <QPointer>

namespace {

// One tab, addressed by its position in the bar.
class TCategoryTabAccessible : public QAccessibleInterface {
public:
    TCategoryTabAccessible(TCategoryTabBar* tabBar, int index)
        : m_tabBar(tabBar)
        , m_index(index)
    {
    }

    // The QPointer turns null when the bar is destroyed, and an index at or past count marks a tab
    // removed since; both make the interface invalid.
    bool isValid() const override { return m_tabBar && m_index < m_tabBar->count(); }
    // A tab is not a QObject of its own, so there is none to give.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_tabBar->window()->windowHandle(); }
    QAccessibleInterface* parent() const override
    {
        return QAccessible::queryAccessibleInterface(m_tabBar.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QString text(QAccessible::Text kind) const override
    {
        if (!isValid() || kind != QAccessible::Name)
            return {};
        // The name is the category name kept in tabData, the same value GetCurrentGroupName
        // returns.
        return m_tabBar->tabData(m_index).toString();
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = m_tabBar->tabRect(m_index);
        // tabRect is in the bar's coordinates; the rectangle returned is moved to screen
        // coordinates.
        return {m_tabBar->mapToGlobal(tab.topLeft()), tab.size()};
    }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.selectable = true;
        // Selected follows the bar's SelectedIndex, while focused needs keyboard focus on the bar
        // and the index being Qt's currentIndex.
        state.selected = isValid() && m_index == m_tabBar->SelectedIndex();
        state.invisible = !isValid() || !m_tabBar->isVisible();
        state.focusable = isValid();
        state.focused =
            state.focusable && m_tabBar->hasFocus() && m_index == m_tabBar->currentIndex();
        return state;
    }

private:
    QPointer<TCategoryTabBar> m_tabBar;
    int m_index;
};

QAccessibleInterface* CategoryTabBarFactory(const QString& className, QObject* object)
{
    // isWidgetType is checked before the static_cast, so that only widgets are treated as the tab
    // bar.
    if (className == QLatin1String("TCategoryTabBar") && object && object->isWidgetType())
        return new TCategoryTabBarAccessible(static_cast<TCategoryTabBar*>(object));
    return nullptr;
}

} // namespace

TCategoryTabBarAccessible::TCategoryTabBarAccessible(TCategoryTabBar* tabBar)
    : QAccessibleWidget(tabBar, QAccessible::PageTabList)
{
}

TCategoryTabBarAccessible::~TCategoryTabBarAccessible()
{
    // The tab interfaces registered in child are deleted along with the bar's own interface.
    for (const QAccessible::Id id : std::as_const(m_tabs))
        QAccessible::deleteAccessibleInterface(id);
}

void TCategoryTabBarAccessible::Install()
{
    // A function-local static is initialised only once, so repeated Install calls add the factory
    // once.
    static const bool installed = [] {
        QAccessible::installFactory(CategoryTabBarFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

TCategoryTabBar* TCategoryTabBarAccessible::TabBar() const
{
    return static_cast<TCategoryTabBar*>(widget());
}

int TCategoryTabBarAccessible::childCount() const
{
    return TabBar()->count();
}

QAccessibleInterface* TCategoryTabBarAccessible::child(int index) const
{
    if (index < 0 || index >= childCount())
        return nullptr;
    // Interfaces are made in index order up to the one asked for: child(2) with none made yet
    // creates those for 0, 1 and 2. They stay after tabs are removed and report invalid from then
    // on.
    while (m_tabs.size() <= index) {
        auto* tab = new TCategoryTabAccessible(TabBar(), static_cast<int>(m_tabs.size()));
        m_tabs.append(QAccessible::registerAccessibleInterface(tab));
    }
    return QAccessible::accessibleInterface(m_tabs.at(index));
}

int TCategoryTabBarAccessible::indexOfChild(const QAccessibleInterface* child) const
{
    for (int i = 0; i < childCount(); ++i) {
        // The comparison is by pointer, and child may create interfaces for the tabs it passes on
        // the way.
        if (this->child(i) == child)
            return i;
    }
    return -1;
}

QAccessibleInterface* TCategoryTabBarAccessible::childAt(int x, int y) const
{
    // Screen coordinates are mapped into the bar's; tabAt gives −1 where there is no tab.
    const int index = TabBar()->tabAt(TabBar()->mapFromGlobal(QPoint(x, y)));
    return index < 0 ? nullptr : child(index);
}
