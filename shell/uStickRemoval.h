#pragma once

#include <QObject>

class Tdm;
struct TMountEntry;
struct TUdisksStick;

// The removal of the stick VELMO runs from: offered for a stick only; once udisks2 is found
// to know the stick, what holds it is named and ended with the user's consent; then udisks2
// releases it, or, when VELMO's own program is on the stick, a program of the system does.
// The catalogue is closed for it and opened again when the stick stays.
class TStickRemoval : public QObject {
    Q_OBJECT

public:
    TStickRemoval(Tdm& catalogue, QWidget* window);

    // Whether VELMO runs from a stick that udisks2 can remove.
    static bool Offered();
    void ActionRemoveStickExecute();

private:
    static QString Title(); // of the notes while the stick works
    // False when the user would rather keep them running, or stopped waiting for the stick.
    bool EndStickHoldersAsked(const TMountEntry& stick);
    void RemoveStick(const TMountEntry& stick, const TUdisksStick& udisksStick);
    // The removal failed with the stick still there: the user is told, and VELMO works on.
    void KeepWorking(const QString& error);

    Tdm& m_catalogue;
    QWidget* m_window;
};
