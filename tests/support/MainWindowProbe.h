#pragma once

#include "uCatalogueView.h"
#include "uCategoryTabBar.h"
#include "uFrmMain.h"
#include "uTrayMenu.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QStringList>
#include <QToolBar>
#include <QtTest>

// The main window's parts, found by their well-known names as a user's tools find them.
template <typename Part> Part* PartOf(const TfrmMain& window, const char* name)
{
    Part* part = window.findChild<Part*>(name);
    if (!part)
        qFatal("The main window has no %s", name);
    return part;
}

inline TCatalogueView* View(const TfrmMain& window)
{
    return window.findChild<TCatalogueView*>();
}
inline QListView* List(const TfrmMain& window)
{
    return PartOf<QListView>(window, "RzListView1");
}
inline TCategoryTabBar* Tabs(const TfrmMain& window)
{
    return PartOf<TCategoryTabBar>(window, "RzTabControl1");
}
inline QLineEdit* FindBox(const TfrmMain& window)
{
    return PartOf<QLineEdit>(window, "RzFindEdit");
}
inline TTrayMenu* TrayMenu(const TfrmMain& window)
{
    return PartOf<TTrayMenu>(window, "PopupMenu1");
}
// A submenu of the tray as it is opened: it gets its items then.
inline QMenu* Opened(QMenu* submenu)
{
    emit submenu->aboutToShow();
    return submenu;
}
inline QMenu* ListMenu(const TfrmMain& window)
{
    return PartOf<QMenu>(window, "PopupMenu2");
}
inline QLabel* StatusPane(const TfrmMain& window)
{
    return PartOf<QLabel>(window, "RzStatusPane1");
}
inline QToolBar* Toolbar(const TfrmMain& window)
{
    return PartOf<QToolBar>(window, "RzToolbar4");
}
inline QAction* Action(const TfrmMain& window, const char* name)
{
    return PartOf<QAction>(window, name);
}

// What the main window's list shows, in its order: the captions of its items.
inline QStringList ItemCaptions(const TfrmMain& window)
{
    QStringList captions;
    for (int row = 0; row < List(window)->model()->rowCount(); ++row)
        captions.append(List(window)->model()->index(row, 0).data().toString());
    return captions;
}

// A click on a category tab, as the user makes it.
inline void ClickTab(TfrmMain& window, int index, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(Tabs(window), button, {}, Tabs(window)->tabRect(index).center());
}
