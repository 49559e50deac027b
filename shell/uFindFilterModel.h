#pragma once

#include "uPinyin.h"

#include <QHash>
#include <QSortFilterProxyModel>

// The rows that match the typed text in any letter case, best matches first: the name is the
// text, starts with it, has a word that starts with it, holds it; the name's pinyin (for a name
// with Chinese characters) has a syllable that starts with it, or its syllables' initials hold
// it; the file's name without its extension holds it; the name of the file's folder holds it.
// Among equal matches the most used come first (their frecency score), then the source order.
// With no text: every row in the source order. Its source is a TShortCutListModel.
class TFindFilterModel : public QSortFilterProxyModel {
public:
    explicit TFindFilterModel(QObject* parent);

    // How well a row matches, best first.
    enum TMatch {
        ExactName,
        NameStart,
        NameWordStart,
        InsideName,
        PinyinWhole,
        PinyinInitials,
        FileName,
        FolderName,
        NoMatch,
    };

    // What a row is matched by, folded to one letter case; made once for each load of rows.
    struct TKeys {
        QString Name;
        TPinyin Pinyin;
        QString FileBaseName; // without its extension
        QString FolderName;
        double Score = 0; // frecency
    };

    void setSourceModel(QAbstractItemModel* source) override;
    void SetFindText(const QString& text);
    const QString& FindText() const { return m_text; }
    // The frecency scores by stored path; applies from the next load of rows.
    void SetStartScores(QHash<QString, double> scores);
    TMatch MatchOf(int sourceRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const TKeys& KeysOf(int sourceRow) const;

    QString m_text;
    QString m_foldedText;
    QHash<QString, double> m_scores;
    mutable TPinyinMaker m_pinyin;
    mutable QList<TKeys> m_keys; // by source row, made at the first ranking after a reset
    QMetaObject::Connection m_sourceReset;
    mutable QList<int> m_matches; // by source row, as the last filtering found them
};
