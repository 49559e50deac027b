#pragma once

#include <QCoreApplication>
#include <QList>

class QAction;
class QMainWindow;
class QWidget;
class TBatchImport;
class TCatalogueCommands;
class TCatalogueView;
class TImageList;
class TRelinkCommand;
class TStickRemoval;

// The parts whose commands the main window's actions run.
struct TCommandParts {
    TCatalogueCommands& Commands;
    TBatchImport& Import;
    TCatalogueView& View;
    TRelinkCommand& Relink;
    TStickRemoval& Removal;
};

// The main window's actions, each with its well-known name as objectName. A command runs
// guarded: what it raises is shown in the standard error display. Adding a shortcut (Ctrl+N),
// editing one (F2) and refreshing (F5) have keys anywhere in the window.
struct TMainActions {
    QAction *NewGroup, *DelGroup, *AddSc, *UpdateSc, *DelSc, *Deltree, *SearchSc, *Refresh, *Option,
        *About, *ShowMain, *OpenFolder, *Relink, *RemoveStick;

    static constexpr int PictureCount = 11; // the pictures of the toolbar's buttons

    // ShowMain is left for the window to connect.
    static TMainActions Create(QMainWindow& window, const TImageList& pictures,
                               const TCommandParts& parts);

    // Their captions and hints.
    Q_DECLARE_TR_FUNCTIONS(TMainActions)
};

// The toolbar: the actions' buttons, with their pictures above their captions, each named for
// a screen reader by what it acts on. Returns the buttons, left to right.
QList<QWidget*> AddMainToolbar(QMainWindow& window, const TMainActions& actions);
