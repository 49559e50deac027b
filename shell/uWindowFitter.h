#pragma once

#include <QObject>

// Fits every window and dialog of the application into its screen's available area as it is
// shown, wherever its own code placed it (a dialog centred on its parent, a message box).
class TWindowFitter : public QObject {
    Q_OBJECT

public:
    // Watches the whole application for as long as the fitter lives.
    explicit TWindowFitter(QObject* parent);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
