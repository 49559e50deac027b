#pragma once

#include <QLabel>

class QMainWindow;

// The status bar's text: one line, cut short with "…" where the pane ends, so a long path or
// parameter text never makes the window wider. text() and what a screen reader reads stay
// whole.
class TStatusPane : public QLabel {
    Q_OBJECT

public:
    explicit TStatusPane(QWidget* parent = nullptr);
    // The window's status bar, of one such pane, named as the program's own.
    static TStatusPane* AddTo(QMainWindow& window);

    void Show(const QString& text); // its tooltip says it whole too
    // Takes a note off the pane, unless another text has replaced it meanwhile.
    void EndNote(const QString& note);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
