#pragma once

#include <QSortFilterProxyModel>

// The rows whose name or file's name (its folders aside) holds the typed text in any letter case,
// best matches first: the name starts with the text, then a word of the name does, then the text is
// anywhere; in the source order within each. With no text: every row in the source order. Its
// source is a TShortCutListModel.
class TFindFilterModel : public QSortFilterProxyModel {
public:
    explicit TFindFilterModel(QObject* parent);

    // A row's name and file's name, folded to one letter case.
    struct TFolded {
        QString Name;
        QString FilePart;
    };

    void setSourceModel(QAbstractItemModel* source) override;
    void SetFindText(const QString& text);
    const QString& FindText() const { return m_text; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int RankOf(int sourceRow) const;

    QString m_text;
    QString m_foldedText;
    mutable QList<TFolded> m_folded; // by source row, made at the first ranking after a reset
    QMetaObject::Connection m_sourceReset;
    mutable QList<int> m_ranks; // by source row, as the last filtering found them
};
