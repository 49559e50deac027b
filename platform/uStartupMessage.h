#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The text of a startup notification message: "new: ID=… NAME=…", each value quoted, a '"' or
// '\' inside it escaped by a '\'.
using TStartupFields = QList<QPair<QString, QString>>;
QByteArray StartupMessage(const QString& kind, const TStartupFields& fields);

// The kind ("remove") and the fields of a message's text; a text without ':' has no kind.
struct TParsedStartupMessage {
    QString Kind;
    TStartupFields Fields;
    QString Field(const QString& key) const;
};
TParsedStartupMessage ParseStartupMessage(const QByteArray& text);
