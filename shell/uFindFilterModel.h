#pragma once

#include <QSortFilterProxyModel>

// The rows whose name or file's name (its folders aside) holds the typed text in any letter case,
// best matches first: the name starts with the text, then a word of the name does, then the text is
// anywhere; in the source order within each. With no text: every row in the source order. Its
// source is a TShortCutListModel.
class TFindFilterModel : public QSortFilterProxyModel {
public:
    explicit TFindFilterModel(QObject* parent);

    void SetFindText(const QString& text);
    const QString& FindText() const { return m_text; }

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    int RankOf(int sourceRow) const;

    QString m_text;
    mutable QList<int> m_ranks; // by source row, as the last filtering found them
};
