#pragma once

#include "CatalogueFixture.h"

#include <QList>
#include <QWidget>

#include <memory>

class TfrmMain;

// The windows VELMO shows, made as the commands make them, each shown at its own size and
// known by its object name: the main window, every dialog, a message box, the file chooser and
// a field with its standard context menu.
class TAllWindows {
public:
    TAllWindows();
    ~TAllWindows();

    // The object names of the windows, in the order they are made.
    static QStringList Names();
    // The names of the catalogue's one category and its one shortcut: numbers, the same in
    // every language.
    static QStringList CatalogueNames();
    QWidget* Window(const QString& name) const;

    TCatalogueFixture Catalogue;
    std::unique_ptr<TfrmMain> Main;
    QList<QWidget*> Shown; // the main window first
};
