#pragma once

#include "uRecentlyUsed.h"

#include <QFont>
#include <QMenu>
#include <functional>

class Tdm;
class TProgramPictures;
class TQShortCut;

// The tray icon's menu: the main window's entry, the most used programs ("最近使用", when any
// was started), a submenu of programs for each category, then the fixed items. It reads the
// catalogue afresh at every opening, in one read, and after every change to it, so a tray that
// keeps a copy of the menu never shows a stale one. A submenu gets its items, and their pictures
// from the catalogue, when it is first opened; when the menu closes they are let go.
class TTrayMenu : public QMenu {
    Q_OBJECT

public:
    // The main window's entry shows title() and triggers showMain.
    TTrayMenu(Tdm& catalogue, TProgramPictures& pictures, std::function<QString()> title,
              QAction* showMain, QWidget* parent);

    // An item among the fixed ones, above those added before it.
    void AddFixedItem(QAction* item);
    // Reads the catalogue and rebuilds the items above the fixed ones.
    void BuildTrayMenu();

private:
    void ClearProgramItems();
    void AddMostUsed(QAction* before);
    QMenu* ProgramsMenu(const QString& caption, std::function<QList<TQShortCut>()> shortCuts);
    void AddProgramItems(QMenu* submenu, const QList<TQShortCut>& shortCuts);
    void EmptyProgramsMenus();
    QString Caption(const QString& name);
    QIcon PictureOf(const TQShortCut& shortCut);

    Tdm& m_catalogue;
    TProgramPictures& m_pictures;
    std::function<QString()> m_title;
    QAction* m_showMain;
    QAction* m_fixedItems;                      // the separator above them
    TRecentlyUsed<QString, QString> m_captions; // the captions by their names
    QFont m_captionFont;                        // the font they were cut for
    QList<QObject*> m_programItems;             // what the last rebuild made
};
