#pragma once

#include <QObject>

class Tdm;
class TEnvironment;
class TCatalogueView;

// The main window's commands that change the catalogue or act on a shown program. Each ends
// by reloading what the window shows as its rule says: the tabs after a category command, the
// list after a shortcut command, also when the user cancelled.
class TCatalogueCommands : public QObject {
    Q_OBJECT

public:
    TCatalogueCommands(Tdm& catalogue, TEnvironment& environment, TCatalogueView& view,
                       QWidget* window);

    void ActionNewGroupExecute();
    void ActionDelGroupExecute();
    void ActionAddScExecute();
    void ActionUpdateScExecute();
    void ActionDelScExecute();
    void ActionDeltreeExecute();
    void ActionOpenFolderExecute();
    void ActionOptionExecute();
    void ActionAboutExecute();

private:
    Tdm& m_catalogue;
    TEnvironment& m_environment;
    TCatalogueView& m_view;
    QWidget* m_window;
};
