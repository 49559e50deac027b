#pragma once

#include <QLabel>
#include <QTextDocument>

// What a label shows, read the way the label itself reads its text: markup rendered when the
// label takes its text for rich text, the text itself otherwise.
inline QString ShownText(const QLabel* label)
{
    const QString text = label->text();
    const bool rich = label->textFormat() == Qt::RichText ||
                      (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
    if (!rich)
        return text;
    QTextDocument document;
    document.setHtml(text);
    return document.toPlainText();
}
