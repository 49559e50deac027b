#pragma once

#include <QObject>
#include <QString>

// Brings the copy of VELMO that runs forward over the session bus: that copy offers Show, and
// a later start asked to show it calls it there instead of starting a copy of its own.
class TSummonService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.velmo.Velmo")

public:
    using QObject::QObject;

    // Offers Show on the session bus; false when there is no bus or another copy offers it.
    bool Offer();

public slots:
    // Shows the window with the find box focused and the text typed in it.
    Q_SCRIPTABLE void Show(const QString& findText);

signals:
    void ShowAsked(const QString& findText);
};

// Asks the copy that runs to show its window with the text in its find box. A copy that is
// still starting is waited for a few seconds; false when none answers.
bool AskRunningCopyToShow(const QString& findText);
