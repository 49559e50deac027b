#pragma once

#include "uShortCut.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// A category and the rows of its shortcuts, as one read of the whole catalogue gives them.
struct TCategoryShortCuts {
    TQShortCutGroup Group;
    QList<qint64> ShortCutRows; // the catalogue rows of its shortcuts, in no order
};

// Puts the categories and shortcuts of one read together, in whatever order the rows come. A
// shortcut is filed under the category whose stored name equals its stored category as the
// engine's "=" finds them (their stored keys, TSqliteStatement::StoredKey): two names that read
// alike as text, their bytes differing where they are no UTF-8, keep their own shortcuts. A
// shortcut of no category, or of none stored (NULL), is in none.
class TShortCutTreeMaker {
public:
    void AddCategory(qint64 position, const QByteArray& storedName, TQShortCutGroup group);
    void AddShortCut(const QByteArray& storedCategory, qint64 row);
    QList<TCategoryShortCuts> Tree(); // the categories by position

private:
    struct TCategory {
        qint64 Position;
        QByteArray StoredName;
        TQShortCutGroup Group;
    };

    QList<TCategory> m_categories;
    QHash<QByteArray, QList<qint64>> m_rows; // the shortcuts' rows by their stored category
};
