#include "uCategoryTabBar.h"

#include "uShownText.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTextStream>

#include <utility>

namespace {

constexpr int LongestCaption = 200; // pixels, in bold

QFont BoldFont(QFont font)
{
    font.setBold(true);
    return font;
}

} // namespace

TCategoryTabBar::TCategoryTabBar(QWidget* parent)
    : QTabBar(parent)
{
    setShape(QTabBar::RoundedWest);
    setMovable(true);
    setFocusPolicy(Qt::TabFocus);
    setIconSize(QSize(32, 32));
    setExpanding(false);
    setUsesScrollButtons(true);
    // As tall as the window lets it, never taller: more categories than fit scroll, and the
    // window does not grow with them.
    setSizePolicy(sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    connect(this, &QTabBar::tabMoved, this, &TCategoryTabBar::FollowMove);
}

void TCategoryTabBar::ClearTabs()
{
    while (count() > 0)
        removeTab(0);
    m_selected = -1;
    update();
}

void TCategoryTabBar::AddCategoryTab(const QString& name, const QIcon& picture)
{
    const QFontMetrics bold(BoldFont(font()));
    const int index = addTab(picture, ShownAsShortCaption(name, bold, LongestCaption));
    setTabData(index, name); // the accessible tab reads its name from here
    setTabToolTip(index, name);
}

void TCategoryTabBar::SelectTab(int index)
{
    if (index < 0 || index >= count())
        return;
    m_selected = index;
    setCurrentIndex(index);
    update();
    if (hasFocus()) {
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild(index);
        QAccessible::updateAccessibility(&focus);
    }
    emit TabClick(index);
}

void TCategoryTabBar::SelectNextTab(int steps)
{
    if (count() == 0 || steps == 0)
        return;
    const int from = m_selected >= 0 ? m_selected : (steps > 0 ? -1 : count());
    SelectTab(((from + steps) % count() + count()) % count());
}

// Upright captions: a west tab as wide as a north tab would be, measured in bold. The tabs are
// laid out again at every tab added or removed, so each caption is measured once for its font.
QSize TCategoryTabBar::tabSizeHint(int index) const
{
    const QString caption = tabText(index);
    if (const auto known = m_tabSizes.constFind(caption); known != m_tabSizes.cend())
        return *known;
    const QFontMetrics bold(BoldFont(font()));
    const int width = iconSize().width() + bold.horizontalAdvance(caption) + 24;
    const int height = qMax(iconSize().height(), bold.height()) + 12;
    return *m_tabSizes.insert(caption, {width, height});
}

void TCategoryTabBar::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        m_tabSizes.clear();
    QTabBar::changeEvent(event);
}

// Only the tabs in the part to paint: of hundreds of categories, a screen shows a few.
void TCategoryTabBar::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    for (int i = 0; i < count(); ++i) {
        if (!event->region().intersects(tabRect(i)))
            continue;
        QStyleOptionTab option;
        initStyleOption(&option, i);
        option.state.setFlag(QStyle::State_Selected, i == m_selected);
        painter.drawPixmap(option.rect.topLeft(), TabPicture(option));
    }
}

// A tab as the style draws it, kept while nothing it is drawn from changes: its smoothed
// outline costs more than the rest of a category's showing, and a click repaints every tab.
QPixmap TCategoryTabBar::TabPicture(QStyleOptionTab option) const
{
    const qreal scale = devicePixelRatioF();
    QString key;
    QTextStream(&key) << "velmo-tab " << style()->name() << ' ' << palette().cacheKey() << ' '
                      << font().key() << ' ' << scale << ' ' << option.rect.width() << 'x'
                      << option.rect.height() << ' ' << int(option.state) << ' '
                      << int(option.position) << ' ' << int(option.selectedPosition) << ' '
                      << int(option.shape) << ' ' << option.icon.cacheKey() << ' ' << option.text;
    QPixmap picture;
    if (QPixmapCache::find(key, &picture))
        return picture;
    picture = QPixmap(option.rect.size() * scale);
    picture.setDevicePixelRatio(scale);
    picture.fill(Qt::transparent);
    QStylePainter painter(&picture, const_cast<TCategoryTabBar*>(this));
    option.rect.moveTopLeft({0, 0});
    painter.drawControl(QStyle::CE_TabBarTabShape, option);
    // The label as a north tab would have it, so the caption stands upright.
    option.shape = QTabBar::RoundedNorth;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter.setFont(selected ? BoldFont(font()) : font());
    painter.drawControl(QStyle::CE_TabBarTabLabel, option);
    painter.end();
    QPixmapCache::insert(key, picture);
    return picture;
}

void TCategoryTabBar::mousePressEvent(QMouseEvent* event)
{
    const int index = tabAt(event->position().toPoint());
    m_pressedAt = index;
    if (index >= 0) {
        m_selected = index;
        setCurrentIndex(index);
        update();
    }
    QTabBar::mousePressEvent(event);
    if (index >= 0)
        emit TabClick(index);
}

void TCategoryTabBar::keyPressEvent(QKeyEvent* event)
{
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QTabBar::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left:
        SelectNextTab(-1);
        break;
    case Qt::Key_Down:
    case Qt::Key_Right:
        SelectNextTab(1);
        break;
    case Qt::Key_Home:
        SelectTab(0);
        break;
    case Qt::Key_End:
        SelectTab(count() - 1);
        break;
    case Qt::Key_Space:
        SelectTab(currentIndex());
        break;
    default:
        QTabBar::keyPressEvent(event);
    }
}

// The tabs move while the mouse drags, and the pressed tab stays the selected one.
void TCategoryTabBar::mouseReleaseEvent(QMouseEvent* event)
{
    const int pressedAt = std::exchange(m_pressedAt, -1);
    QTabBar::mouseReleaseEvent(event);
    if (pressedAt < 0 || m_selected < 0 || m_selected == pressedAt)
        return;
    if (tabAt(event->position().toPoint()) < 0)
        moveTab(m_selected, pressedAt);
    else
        emit TabOrderChange();
}

void TCategoryTabBar::FollowMove(int from, int to)
{
    if (m_selected == from)
        m_selected = to;
    else if (from < m_selected && to >= m_selected)
        --m_selected;
    else if (from > m_selected && to <= m_selected)
        ++m_selected;
}
