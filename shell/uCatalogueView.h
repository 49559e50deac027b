#pragma once

#include "uShortCut.h"

#include <QWidget>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QListView;
class QMenu;
class TCategoryTabBar;
class Tdm;
class TFinding;
class TProgramPictures;
class TShortCutListModel;

// What the main window shows of the catalogue: the category tabs down the left, the list of
// the selected category's shortcuts, and the find box that shows those of every category whose
// names match. It loads what the window's commands ask for; the find box's results follow
// every change to the catalogue. Keys anywhere in the window step through the categories
// (Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn, Ctrl+PgUp) or choose one of the first nine (Alt+1 …
// Alt+9); the list's name tells a screen reader what it shows.
class TCatalogueView : public QWidget {
    Q_OBJECT

public:
    TCatalogueView(Tdm& catalogue, TProgramPictures& pictures, QWidget* parent);

    QLineEdit* FindBox() const { return m_findBox; } // placed by the window
    // The tabs, then the list: the order in which the Tab key reaches them.
    QList<QWidget*> PartsInTabOrder() const;
    void SetContextMenu(QMenu* menu);

    QString GetCurrentGroupName() const;
    std::optional<TQShortCutGroup> CurrentGroup() const; // the selected tab's category
    void LoadGroups();
    void LoadShortCuts(const QString& groupName);
    void RefreshShortCuts();
    // The records of the selected items in list order, as the list shows them (filtered or
    // not); the first is the one with the lowest index.
    QList<TQShortCut> SelectedShortCuts() const;

signals:
    void StatusChanged(const QString& text);
    void RemoveAsked();  // the Delete key on the list
    void RefreshAsked(); // F5 on the list
    void HideAsked();    // Esc with an empty find box

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateTabs();
    void CreateList();
    void CreateFindBox();
    void CreateCategoryKeys();
    void NameTheList();
    void OpenContextMenuByKey();
    const TQShortCut& ShortCutOf(const QModelIndex& item) const;
    void ShowMatchCount(int count);
    void ShowCategory(); // the find box was emptied
    void NameTheCategoryOf(const QModelIndex& item);
    void TabClicked();
    void TabOrderChanged();
    void ShowPathUnder(const QPoint& position);
    void StartSelected();
    void StartShortCut(const TQShortCut& shortCut);
    void StartSelectedOrFirst();
    void LayOutForRows(bool found);
    void ReachEveryRow();
    bool ListKeyPress(const QKeyEvent& key);
    bool FindKeyPress(const QKeyEvent& key);
    bool TypeIntoFindBox(const QKeyEvent& key);

    Tdm& m_catalogue;
    TProgramPictures& m_pictures;
    TCategoryTabBar* m_tabs = nullptr;
    QListView* m_list = nullptr;
    QLineEdit* m_findBox = nullptr;
    QList<TQShortCutGroup> m_shownGroups;              // the records of the tabs, in their order
    std::optional<QString> m_loadedGroupName;          // the category of m_categoryShortCuts
    TShortCutListModel* m_categoryShortCuts = nullptr; // the loaded category
    TFinding* m_finding = nullptr; // what the list shows: the category or the found ones
};
