#pragma once

#include "uPinyin.h"

#include <QAbstractProxyModel>
#include <QHash>
#include <QPointer>

// The rows that match the typed text in any letter case, best matches first: the name is the
// text, starts with it, has a word that starts with it, holds it; the name's pinyin (for a name
// with Chinese characters) has a syllable that starts with it, or its syllables' initials hold
// it; the file's name without its extension holds it; the name of the file's folder holds it.
// Among equal matches the most used come first (their frecency score), then the source order.
// With no text: every row in the source order. Its source is a TShortCutListModel, whose rows
// change by a reset, or by rows read at its end as the view asks for more.
//
// A key typed costs one look at each row that may match, and no sort: what each row is matched
// by and the order among equal matches are made once for each load of rows (and kept while
// another source is shown), so a key only puts the matching rows into one bucket for each kind
// of match. A text that extends the previous one looks only at the rows that matched that one.
// New frecency scores for the same rows only put the kept keys in their new order.
class TFindFilterModel : public QAbstractProxyModel {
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

    // A text folded to one letter case, with a bit for each character it holds (characters
    // share bits): a key that lacks a bit of the typed text's cannot hold it, and is passed
    // over without a search.
    struct TFolded {
        QString Text;
        quint64 Letters = 0;

        TFolded() = default;
        explicit TFolded(QString folded);
        // False when a key with these letters cannot hold this text.
        bool MayBeIn(quint64 keyLetters) const { return (keyLetters & Letters) == Letters; }
    };

    // What a row is matched by; made once for each load of rows.
    struct TKeys {
        TFolded Name;
        TPinyin Pinyin;
        quint64 PinyinLetters = 0; // of its whole, which holds its initials' too
        TFolded FileBaseName;      // without its extension
        TFolded FolderName;
        int SourceRow = 0;
    };

    void setSourceModel(QAbstractItemModel* source) override;
    void SetFindText(const QString& text);
    const QString& FindText() const { return m_text; }
    // The frecency scores by stored path; they order the rows from the next text found.
    void SetStartScores(QHash<QString, double> scores);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;
    QModelIndex mapToSource(const QModelIndex& proxyIndex) const override;
    QModelIndex mapFromSource(const QModelIndex& sourceIndex) const override;

private:
    void Load();
    void AddSourceRows(int first, int last); // at the source's end
    QList<int> Shown();                      // the source rows to show for the text, in their order
    QList<int> Found();
    void MakeKeys();
    void PutMostUsedFirst(); // orders m_keys by m_scores, then by the source order
    void ForgetKeys();
    void Arrange(QList<int> sourceRows);
    void Show(QList<int> sourceRows);

    QString m_text;
    QHash<QString, double> m_scores;
    bool m_scoresChanged = false; // since m_keys were put in their order
    TPinyinMaker m_pinyin;
    // Of every row of m_keysSource, most used first, then in the source order; made at the
    // first text typed after a load of its rows.
    QList<TKeys> m_keys;
    QPointer<const QAbstractItemModel> m_keysSource;
    QMetaObject::Connection m_keysSourceReset;
    QString m_narrowed;          // the folded text the candidates matched
    QList<int> m_candidates;     // where in m_keys the rows are that matched m_narrowed
    QList<int> m_shown;          // the source row of each row, in order
    QList<int> m_rowOfSourceRow; // the row of each source row; -1 for one not shown
    QMetaObject::Connection m_sourceAboutToBeReset;
    QMetaObject::Connection m_sourceReset;
    QMetaObject::Connection m_sourceRowsAdded;
};
