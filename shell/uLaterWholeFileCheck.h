#pragma once

#include <QObject>
#include <QPointer>

class QWidget;
class Tdm;
class TDriveSearch;

// The check of the whole catalogue file that a start leaves for later (TWholeFileCheck::Later):
// after the window's first frame, on a thread of its own (TDriveSearch), so that a large catalogue
// on a slow stick holds neither the window nor the user. What it finds is confirmed on the
// catalogue; a damaged one is then closed and offered its newest sound backup, as at start. It
// stops when the catalogue is closed for its drive's removal, and deletes itself when done (a child
// of the catalogue until then).
class TLaterWholeFileCheck : public QObject {
public:
    static void Begin(Tdm& catalogue, QWidget& window, bool shown);

    static QString Name() { return "LaterWholeFileCheck"; } // its objectName, for who waits

private:
    explicit TLaterWholeFileCheck(Tdm& catalogue);
    void Start();
    void Looked(bool looksDamaged);

    Tdm& m_catalogue;
    QPointer<TDriveSearch> m_look; // while it runs
};
