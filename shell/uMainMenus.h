#pragma once

#include <QCoreApplication>
#include <QList>

class QAction;
class QLineEdit;
class QMainWindow;
class QMenu;
struct TMainActions;

// The main window's menus, each with its well-known name as objectName: 檔案 (the file
// commands given, the repair of missing paths, 離開) and 說明 in the menu bar, with the find box
// at the free end of its row, where it is always in sight (Ctrl+F reaches it); and the list's
// context menu.
struct TMainMenus {
    QMenu* File = nullptr;
    QAction* FileEnd = nullptr; // the separator above 離開
    QMenu* List = nullptr;

    static TMainMenus Add(QMainWindow& window, const TMainActions& actions,
                          const QList<QAction*>& fileCommands, QLineEdit* findBox);

    // Their captions.
    Q_DECLARE_TR_FUNCTIONS(TMainMenus)
};
