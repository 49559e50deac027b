#pragma once

#include <QHash>
#include <QPixmap>
#include <QStyleOptionTab>
#include <QTabBar>

// The category tabs down the left edge: captions upright so Chinese names read without
// turning the head, the selected tab's caption bold, and a selection that can be empty
// (QTabBar itself always has a current tab). The keyboard chooses as the mouse does: the arrow
// keys step to the tab before or after, Home and End go to the ends, Space chooses the tab with
// the focus again. Painting is ours, and so is what a screen reader is told about the tabs
// (TCategoryTabBarAccessible).
class TCategoryTabBar : public QTabBar {
    Q_OBJECT

public:
    explicit TCategoryTabBar(QWidget* parent = nullptr);

    int SelectedIndex() const { return m_selected; }
    void ClearTabs(); // removes every tab and leaves none selected
    // A tab for the category, its name as the tab's data, cut short in the caption when long.
    void AddCategoryTab(const QString& name, const QIcon& picture);
    // Chooses the tab as a click on it would.
    void SelectTab(int index);
    // Chooses the tab that many steps after the selected one (before it when negative), round
    // from the last to the first; with none selected the first step lands on an end.
    void SelectNextTab(int steps);

signals:
    // A tab chosen: any mouse button pressed on a tab, the selected one too, or a key.
    void TabClick(int index);
    // A drag dropped a tab on another tab and so moved it to another place. A drop beside
    // the tabs puts the tab back; a drag that ends where it began changes nothing.
    void TabOrderChange();

protected:
    QSize tabSizeHint(int index) const override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FollowMove(int from, int to);
    QPixmap TabPicture(QStyleOptionTab option) const;

    int m_selected = -1;
    int m_pressedAt = -1; // where the tab under the mouse button was when it was pressed
    mutable QHash<QString, QSize> m_tabSizes; // by caption, for the font now
};
