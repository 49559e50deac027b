#include "uFinding.h"

#include "uDataModule.h"
#include "uFileKind.h"
#include "uFindFilterModel.h"
#include "uMessages.h"
#include "uProgramPictures.h"
#include "uShortCutListModel.h"

#include <QDateTime>

#include <utility>

namespace {

constexpr int MostUsedCount = 10;

} // namespace

TFinding::TFinding(Tdm& catalogue, TProgramPictures& pictures, TShortCutListModel& categoryRows,
                   QObject* parent)
    : QObject(parent)
    , m_catalogue(catalogue)
    , m_pictures(pictures)
    , m_categoryRows(categoryRows)
    , m_foundRows(new TShortCutListModel(
          [this](const TQShortCut& shortCut, bool exists) { return PictureOf(shortCut, exists); },
          true, this))
    , m_filter(new TFindFilterModel(this))
{
    m_filter->setSourceModel(&m_categoryRows);
    connect(&m_catalogue, &Tdm::Changed, this, &TFinding::CatalogueChanged);
}

TShortCutListModel* TFinding::ShownRows() const
{
    return static_cast<TShortCutListModel*>(m_filter->sourceModel());
}

void TFinding::SetItemSize(const QSize& size)
{
    m_foundRows->SetItemSize(size);
}

bool TFinding::ShowsFound() const
{
    return m_filter->sourceModel() == m_foundRows;
}

// Acted on once the change's command is done: a command that reloads the view at its end (and a
// batch of changes) then costs one reload.
void TFinding::CatalogueChanged(TCatalogueChange change)
{
    if (change == TCatalogueChange::Starts && m_kept) {
        m_scoresStale = true; // the same shortcuts, in a new order
    } else {
        m_stale = true;
        m_kept = false;
    }
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_stale && m_catalogue.IsOpen())
                Guarded([this] { Reload(); });
            else if (m_scoresStale && m_catalogue.IsOpen())
                Guarded([this] { RankAgain(); });
        },
        Qt::QueuedConnection);
}

// The found ones are every shortcut: their pictures stay in the catalogue until their rows are
// shown. A catalogue closed meanwhile (for the stick's removal) gives none.
QIcon TFinding::PictureOf(TQShortCut shortCut, bool exists)
{
    const TFileKind kind = FileKindOf(exists, shortCut.FileName);
    if ((kind == TFileKind::Program || kind == TFileKind::Other) && m_catalogue.IsOpen()) {
        try {
            shortCut.StoredPicture = m_catalogue.StoredPictureOf(shortCut);
        } catch (const ECatalogueFailure&) {
            // shown as a program without a picture; read again when shown after the next key
        }
    }
    return m_pictures.ListPicture(shortCut, kind);
}

void TFinding::Reload()
{
    m_stale = false;
    m_kept = false;
    if (!ShowsFound())
        return; // the next text typed loads them
    Load();     // the find box's text applies to what is stored now
    emit MatchCountChanged(m_filter->rowCount());
}

// Only the programs' starts changed: the kept shortcuts take their new scores, which rank them
// from the next text found.
void TFinding::Score()
{
    m_scoresStale = false;
    m_filter->SetStartScores(m_catalogue.StartScores(QDateTime::currentSecsSinceEpoch()));
}

void TFinding::RankAgain()
{
    Score();
    if (ShowsFound())
        Find(m_filter->FindText());
}

void TFinding::Load()
{
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    m_stale = false; // what is stored now is read
    m_kept = !m_showsMostUsed;
    m_scoresStale = false;
    if (m_showsMostUsed) {
        m_foundRows->Reset(m_catalogue.MostUsedShortCuts(now, MostUsedCount));
        return;
    }
    m_filter->SetStartScores(m_catalogue.StartScores(now));
    QList<TQShortCut> found;
    for (const TQShortCutGroup& group : m_catalogue.GetShortCutGroups())
        found.append(m_catalogue.GetShortCuts(group.GroupName, Tdm::TPictures::Unread));
    m_foundRows->Reset(std::move(found));
}

void TFinding::Find(const QString& text)
{
    const bool showedMostUsed = std::exchange(m_showsMostUsed, false);
    if (text.isEmpty()) {
        m_filter->SetFindText({}); // first: the category is not ranked for the last text
        ShowRows(&m_categoryRows);
        emit CategoryShown();
        return;
    }
    if (!ShowsFound() || showedMostUsed) {
        if (!m_kept)
            Load();
        ShowRows(m_foundRows);
    }
    if (m_scoresStale)
        Score();
    ForgetPictures();
    m_filter->SetFindText(text);
    emit MatchCountChanged(m_filter->rowCount());
}

void TFinding::ShowMostUsed()
{
    m_showsMostUsed = true;
    Load();
    ShowRows(m_foundRows);
    m_filter->SetFindText({});
    emit MatchCountChanged(m_filter->rowCount());
}

void TFinding::ShowRows(TShortCutListModel* rows)
{
    emit RowsAboutToShow(rows == m_foundRows);
    m_filter->setSourceModel(rows);
}

// The rows shown change at each key: the pictures of the rows shown before are let go, as far
// as the last keys' rows do not share them.
void TFinding::ForgetPictures()
{
    m_foundRows->ForgetPictures();
    m_pictures.NextLoad();
}
