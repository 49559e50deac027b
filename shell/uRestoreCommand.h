#pragma once

#include <QObject>

class QAction;
class QWidget;
class Tdm;

// Restores the catalogue from a backup: the one the user picks in the restore dialog
// (還原目錄… in 檔案), or at start the newest sound backup offered for a damaged catalogue.
// The catalogue replaced is kept first: an open one as a backup, a damaged one renamed beside
// it. Then the catalogue is replaced in one step and opened again.
class TRestoreCommand : public QObject {
    Q_OBJECT

public:
    TRestoreCommand(Tdm& catalogue, QWidget* window);

    void Execute();
    QAction* Action() const { return m_action; } // 還原目錄…, which runs Execute

    // For a catalogue found damaged at start: offers this stick's newest sound backup. True
    // when the user took it (whether or not the restore worked, which is then told); false
    // when there is none or the user declined.
    static bool OfferForDamaged(Tdm& catalogue);

signals:
    void Restored();

private:
    Tdm& m_catalogue;
    QWidget* m_window;
    QAction* m_action;
};
