#pragma once

#include "uShortCut.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

class Tdm;
class TFindFilterModel;
class TProgramPictures;
class TShortCutListModel;
enum class TCatalogueChange;

// What the list shows: the loaded category's rows, or the found ones, through the one filter
// model the list is handed (Shown). The found ones are every shortcut, ranked by how well each
// name matches the typed text and then by the program's starts; or, while the find box is empty,
// the programs started most. They follow every change to the catalogue: a change reloads them
// once the change's command is done; a start only ranks them again. No widget here: the view
// shows what it is told.
class TFinding : public QObject {
    Q_OBJECT

public:
    // categoryRows: the rows of the loaded category, which the view loads.
    TFinding(Tdm& catalogue, TProgramPictures& pictures, TShortCutListModel& categoryRows,
             QObject* parent);

    TFindFilterModel* Shown() const { return m_filter; }
    TShortCutListModel* ShownRows() const; // the filter's source
    bool ShowsFound() const;               // rather than the category
    bool ShowsMostUsed() const { return m_showsMostUsed; }
    void SetItemSize(const QSize& size); // of the found rows, as of the category's

    // Shows the shortcuts of every category that match the text; empty text returns to the
    // category.
    void Find(const QString& text);
    // Shows the programs started most, best first (Enter in the empty find box).
    void ShowMostUsed();
    // Reads the found ones again, as stored now, where they are shown; else the next text does.
    void Reload();

signals:
    // Before the filter shows the found rows (found true) or the category's.
    void RowsAboutToShow(bool found);
    void CategoryShown(); // the text was emptied
    void MatchCountChanged(int count);

private:
    void CatalogueChanged(TCatalogueChange change);
    void Load();
    void Score();
    void RankAgain(); // while they are shown
    void ShowRows(TShortCutListModel* rows);
    void ForgetPictures();
    QIcon PictureOf(TQShortCut shortCut, bool exists);

    Tdm& m_catalogue;
    TProgramPictures& m_pictures;
    TShortCutListModel& m_categoryRows;
    TShortCutListModel* m_foundRows = nullptr; // every category, or the most used
    TFindFilterModel* m_filter = nullptr;      // what the list shows of either
    bool m_stale = false; // the catalogue changed since the found ones were loaded
    // The found ones are every shortcut as stored now, kept from the last finding for the next.
    bool m_kept = false;
    bool m_scoresStale = false;   // programs were started since the found ones were ranked
    bool m_showsMostUsed = false; // the found ones are the most used, the find box empty
};
