#pragma once

#include <QList>
#include <QObject>

class QAction;
class Tdm;
class TCatalogueView;
struct TBackupFailure;
struct TMergeSummary;
struct TOtherCatalogueRefusal;

// The catalogue's export to a file the user picks, and the merge of another catalogue (a
// backup, an export, another stick's) into it: the commands of 檔案 and their words.
class TCatalogueTransfer : public QObject {
    Q_OBJECT

public:
    TCatalogueTransfer(Tdm& catalogue, TCatalogueView& view, QWidget* window);

    QList<QAction*> Actions() const; // the menu's items: export, then merge

    void ActionExportExecute();
    void ActionMergeExecute();

    static QString ExportFailureText(const TBackupFailure& failure);
    static QString MergeRefusalText(const TOtherCatalogueRefusal& refusal);
    static QString MergeSummaryText(const QString& filePath, const TMergeSummary& summary);

signals:
    void StatusChanged(const QString& text);

private:
    void AddAction(const char* name, const QString& caption, void (TCatalogueTransfer::*command)());

    Tdm& m_catalogue;
    TCatalogueView& m_view;
    QWidget* m_window;
    QList<QAction*> m_actions;
};
