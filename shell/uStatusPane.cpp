/*
 * A label that paints its text cut to the pane's width while keeping the full text in text() and
 * the tooltip. Its size hints ask for no width, so the text never widens the status bar.
 */
#include "uStatusPane.h"

#include <QMainWindow>
#include <QPainter>
#include <QStatusBar>
#include <QStyle>

TStatusPane::TStatusPane(QWidget* parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    // Ignored horizontally: the bar's layout gives the pane whatever width is left, whatever the
    // hint says.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

TStatusPane* TStatusPane::AddTo(QMainWindow& window)
{
    auto* bar = new QStatusBar(&window);
    bar->setObjectName("RzStatusBar1");
    bar->setAccessibleName(tr("狀態列"));
    bar->setFixedHeight(19);
    bar->setSizeGripEnabled(false);
    auto* pane = new TStatusPane(bar);
    pane->setObjectName("RzStatusPane1");
    bar->addWidget(pane, 1);
    window.setStatusBar(bar);
    return pane;
}

void TStatusPane::Show(const QString& text)
{
    setText(text);
    setToolTip(text);
}

void TStatusPane::EndNote(const QString& note)
{
    // Clears only while the note is still shown, so a message that replaced it is not wiped.
    if (text() == note)
        Show({});
}

QSize TStatusPane::sizeHint() const
{
    return minimumSizeHint();
}

QSize TStatusPane::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    return {margins.left() + margins.right(),
            fontMetrics().height() + margins.top() + margins.bottom()};
}

void TStatusPane::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideRight, area.width());
    style()->drawItemText(&painter, area, int(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
}
