#pragma once

#include <QObject>

class Tdm;
class TEnvironment;
class TCatalogueView;
class TQShortCut;
struct TRelinkPlan;

// The repair of missing paths: the programs of shortcuts whose files are missing are looked
// for on VELMO's own drive, and the user chooses which new paths the shortcuts take.
class TRelinkCommand : public QObject {
    Q_OBJECT

public:
    TRelinkCommand(Tdm& catalogue, TEnvironment& environment, TCatalogueView& view,
                   QWidget* window);

    void ActionRelinkExecute();
    // Shows the plan's proposals and stores those the user accepts.
    void RelinkShortCuts(const QList<TQShortCut>& shortCuts, const TRelinkPlan& plan);

    // What the status bar says when a check took too long and stopped early.
    static QString NotEveryShortCutChecked();

signals:
    void StatusChanged(const QString& text);

private:
    Tdm& m_catalogue;
    TEnvironment& m_environment;
    TCatalogueView& m_view;
    QWidget* m_window;
};

// The program paths of the shortcuts, in their order.
QStringList FileNamesOf(const QList<TQShortCut>& shortCuts);
