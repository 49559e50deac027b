#pragma once

#include "uLastRun.h"
#include "uShortCut.h"
#include "uStartQuestions.h"

#include <QObject>
#include <functional>

class QAction;
class Tdm;
class TEnvironment;
class TRelinkCommand;
class TStatusPane;
struct TRelinkPlan;

// The drive checks at start: whether removedrive should name VELMO's own drive, and, when
// VELMO runs from another drive than last time, the repair of the paths that went missing.
// Both read the whole catalogue, so they run only when due, after the window's first frame,
// and they test the drive's files on a thread of their own, within a bound.
class TStartCheck : public QObject {
    Q_OBJECT

public:
    struct TWindowParts {
        QWidget& Window;
        bool Shown; // whether the window shows at start
        TStatusPane& Status;
        QAction& Relink; // given back when the check ends
        TRelinkCommand& Relinker;
        std::function<void()> RemoveDriveChanged; // the user let it name VELMO's own drive
    };

    // Starts the check; it deletes itself when it has ended.
    static void Begin(Tdm& catalogue, TEnvironment& environment, const TWindowParts& window);

private:
    TStartCheck(Tdm& catalogue, TEnvironment& environment, const TWindowParts& window);
    void ReadCatalogue();
    void AskAboutRemoveDrive();
    void AskToUseOwnDrive();
    void OfferRelink();
    void Offer(const TRelinkPlan& plan);
    void End();
    void SaveLastRun(); // says why when it cannot

    Tdm& m_catalogue;
    TEnvironment& m_environment;
    TWindowParts m_window;
    TLastRun m_lastRun; // remembered once the check has asked what it had to
    TDriveFacts m_facts;
    TStartQuestions m_due;
    QList<TQShortCut> m_shortCuts; // as stored when the check began
    QStringList m_fileNames;       // theirs
};
