#pragma once

#include <QLabel>

// The status bar's text: one line, cut short with "…" where the pane ends, so a long path or
// parameter text never makes the window wider. text() and what a screen reader reads stay
// whole.
class TStatusPane : public QLabel {
    Q_OBJECT

public:
    explicit TStatusPane(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};
