#pragma once

#include "uShortCut.h"

#include <QByteArray>
#include <QHash>
#include <QList>

// A category and its shortcuts, as one read of the whole catalogue gives them.
struct TCategoryShortCuts {
    TQShortCutGroup Group;
    QList<TQShortCut> ShortCuts; // by FileName, byte order; their pictures left in the catalogue
};

// Puts the categories and shortcuts of one read together, in whatever order the rows come. A
// shortcut is filed under the category whose stored name equals its stored category as the
// engine's "=" finds them (their stored keys, TSqliteStatement::StoredKey): two names that read
// alike as text, their bytes differing where they are no UTF-8, keep their own shortcuts. A
// shortcut of no category, or of none stored (NULL), is in none.
class TShortCutTreeMaker {
public:
    void AddCategory(qint64 position, const QByteArray& storedName, TQShortCutGroup group);
    void AddShortCut(const QByteArray& storedCategory, QByteArray storedFileName,
                     TQShortCut shortCut);
    // The categories by position, each one's shortcuts by stored FileName as the engine orders
    // them (NULL first, then text, then bytes, each by its bytes).
    QList<TCategoryShortCuts> Tree();

private:
    struct TCategory {
        qint64 Position;
        QByteArray StoredName;
        TQShortCutGroup Group;
    };
    struct TFiledShortCut {
        QByteArray StoredFileName;
        TQShortCut ShortCut;
    };

    QList<TCategory> m_categories;
    QHash<QByteArray, QList<TFiledShortCut>> m_shortCuts; // by their stored category
};
