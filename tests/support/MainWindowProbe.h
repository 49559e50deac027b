#pragma once

#include "uCategoryTabBar.h"
#include "uFrmMain.h"

#include <QListView>
#include <QStringList>
#include <QtTest>

// What the main window's list shows, in its order: the captions of its items.
inline QStringList ItemCaptions(const TfrmMain& window)
{
    QStringList captions;
    for (int row = 0; row < window.RzListView1->model()->rowCount(); ++row)
        captions.append(window.RzListView1->model()->index(row, 0).data().toString());
    return captions;
}

// A click on a category tab, as the user makes it.
inline void ClickTab(TfrmMain& window, int index, Qt::MouseButton button = Qt::LeftButton)
{
    QTest::mouseClick(window.RzTabControl1, button, {},
                      window.RzTabControl1->tabRect(index).center());
}
