#pragma once

#include "uBackupPlaces.h"
#include "uCatalogueCopy.h"
#include "uCatalogueFailure.h"
#include "uOtherCatalogue.h"
#include "uResult.h"
#include "uShortCut.h"
#include "uShortCutTree.h"
#include "uSqlite.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

// What a committed change to the catalogue changed.
enum class TCatalogueChange {
    Categories,    // categories were added or removed
    CategoryOrder, // the categories' positions
    ShortCuts,     // shortcuts were added, removed or changed, in one category or several
    Everything,    // the catalogue was opened or closed, or another was merged into it
    Starts,        // a start was recorded, or starts were forgotten
};

// When the whole catalogue file is checked for damage, every page of it read: as it opens, or
// later, as a start from a slow stick wants it; then only the categories, which the first window
// reads, are checked as it opens.
enum class TWholeFileCheck { AtOpen, Later };

// The catalogue's storage: the database in data/ beside the program (its pictures for the
// windows are uCataloguePictures). The windows reach the catalogue only through its operations,
// and follow it through Changed, which tells them after each committed change.
class Tdm : public QObject {
    Q_OBJECT

public:
    // Finds or creates data/ and the two tables. When that fails the data module stays without
    // a catalogue, and every operation raises the same reason again.
    TOutcome<TCatalogueFailure> DataModuleCreate(TWholeFileCheck check = TWholeFileCheck::AtOpen);
    // The check of the whole file that the opening left for later: a damaged catalogue is closed,
    // as one that did not open, and tells why.
    TOutcome<TCatalogueFailure> CheckWholeFile();

    QString DataDir;

    bool IsOpen() const { return m_database.IsOpen(); }
    // Closes the catalogue, so that its drive can be removed; DataModuleCreate opens it again.
    void Close();

    // The catalogue's reads and changes. Names and paths match exactly as stored (letter case
    // counting, nothing trimmed or expanded); a record read from the catalogue names the very
    // row it came from. Every failure raises ECatalogueFailure: a change that touches other than
    // exactly one row as NotOneRow, an engine failure as what it means for the user.
    bool ShortCutExists(const QString& fileName);
    void AddShortCut(const TQShortCut& shortCut); // stores the program file's picture of now
    void DeleteShortCut(const TQShortCut& shortCut);
    void DeleteShortCuts(const QList<TQShortCut>& shortCuts); // all of them or none
    void UpdateShortCut(const QString& oldFileName, const TQShortCut& shortCut);
    // The row of `stored` takes the category, caption and parameters of `changed`.
    void UpdateShortCut(const TQShortCut& stored, const TQShortCut& changed);
    // A picture is decoded now, or left as stored for the window to decode when it shows it,
    // or left unread in the catalogue for the window to read (StoredPictureOf) when it shows it.
    enum class TPictures { Decoded, AsStored, Unread };
    QList<TQShortCut> GetShortCuts(const QString& groupName, // by FileName, byte order
                                   TPictures pictures = TPictures::Decoded);
    // At most count of them from the first in that order (a window of a long category).
    QList<TQShortCut> GetShortCuts(const QString& groupName, int first, int count,
                                   TPictures pictures);
    QList<TQShortCut> GetAllShortCuts(); // of every category, by FileName; pictures as stored
    // Every category by position with the rows of its shortcuts, in one read, each shortcut
    // filed under the category whose stored name is its stored category byte for byte
    // (uShortCutTree). GetShortCutsOfRows reads the shortcuts of the categories shown.
    QList<TCategoryShortCuts> GetShortCutTree();
    // The shortcuts of the rows, by FileName, byte order, as they are now (a row gone is left
    // out), in one read; pictures as stored.
    QList<TQShortCut> GetShortCutsOfRows(const QList<qint64>& rows);
    // The picture bytes as stored now in the row the record was read from (by its key for a
    // record the program made); none when that row is gone.
    QByteArray StoredPictureOf(const TQShortCut& shortCut);
    // Each shortcut's row takes the new program path, its key: all of them or none. A new
    // path that another row stores already raises the engine's refusal.
    void SetShortCutFileNames(const QList<std::pair<TQShortCut, QString>>& changes);
    // A stored picture, or none when it is no PNG picture of at most 256 x 256: its size is
    // read from the header before anything is decoded.
    static QImage DecodedPicture(QByteArray bytes);
    // About what a new row takes in the catalogue's file: its values, its keys again in each
    // index that holds them (a category's name in one, a shortcut's path in two and its
    // category in one), and the engine's bytes around them, a page more for a long one.
    static qint64 StoredBytes(const TQShortCutGroup& group);
    static qint64 StoredBytes(const TQShortCut& shortCut);
    QList<TQShortCutGroup> GetShortCutGroups(); // by position
    bool ShortCutGroupExists(const QString& groupName);
    void AddShortCutGroup(const TQShortCutGroup& group); // goes after the last category
    void SetShortCutGroupIndex(const QString& groupName, int position);
    // The categories take the positions 1, 2, ... in the given order: all of them or none.
    void SetShortCutGroupOrder(const QList<TQShortCutGroup>& groups);
    void DeleteShortCutGroup(const QString& groupName);
    void DeleteShortCutGroup(const TQShortCutGroup& group);

    // The starts of programs, in a table of their own (t_starts) that older copies of VELMO
    // leave alone: a start is recorded with its time in seconds since the epoch; a program's
    // older starts are folded into one count, so the table keeps a few rows a program. A
    // catalogue that is read-only and older than the table has no starts: they are not kept.
    void RecordStart(const QString& fileName, qint64 startedAt);
    // Every started program's frecency score at `now`, by its stored path (uFrecency).
    QHash<QString, double> StartScores(qint64 now);
    // The shortcuts started most, best first, at most `count`; pictures as stored.
    QList<TQShortCut> MostUsedShortCuts(qint64 now, int count);
    void ForgetStarts(const QList<TQShortCut>& shortCuts); // they leave the most used
    void ForgetAllStarts();

    // A backup of the open catalogue into folder, made at `now`, with the older backups there
    // rotated (uBackupFolder); gives its path. Without a catalogue, raises why.
    TResult<QString, TBackupFailure> BackUp(const QString& folder, const QDateTime& now);
    // The same into one of the catalogue's backup places, within this computer's share there
    // (uBackupPlaces).
    TResult<QString, TBackupFailure> BackUp(const TBackupFolder& folder, const QDateTime& now);
    // Puts a copy of the backup in the catalogue's place in one step that a kill cannot leave
    // half done, the catalogue closed meanwhile; with keepReplacedAs, the file replaced is kept
    // by that name. Then opens the catalogue again: the restored one, or the old one when the
    // copy failed. Only after DataModuleCreate has found the catalogue's place.
    TOutcome<TBackupFailure> Restore(const QString& backupPath, const QString& keepReplacedAs = {});
    // Where the catalogue is, once DataModuleCreate has looked for it.
    const TCatalogueLocation& Location() const { return m_location; }
    // Writes a copy of the catalogue to filePath, a file the user picked (through links, as
    // the user reached it), whole or not at all (uCatalogueCopy); never onto the catalogue.
    TOutcome<TBackupFailure> ExportCatalogue(const QString& filePath);
    // Adds another catalogue's categories and shortcuts, in one transaction: a category of a
    // name already here and a shortcut to a stored path already here are left as they are; a
    // new category goes after the last one; a new shortcut keeps its picture as stored when it
    // is one DecodedPicture shows, and has none otherwise. The other catalogue is read as
    // untrusted (uOtherCatalogue) and never written. What it adds is read before anything is
    // written: one that adds more than TOtherCatalogue::LargestFileBytes (by StoredBytes), or
    // would make this catalogue larger than LargestBackupBytes and so too large to back up, is
    // refused as TooMuchToAdd. A refused one leaves this one as it was. A failure to write here
    // raises ECatalogueFailure.
    TResult<TMergeSummary, TOtherCatalogueRefusal> MergeCatalogue(const QString& filePath);

    static QString DatabaseFileName() { return "velmo.db"; }

signals:
    void Changed(TCatalogueChange change);
    void Closing(); // for the drive's removal: nothing may hold the file open

private:
    TOutcome<TCatalogueFailure> Open(TWholeFileCheck check);
    TOutcome<TCatalogueFailure> OpenDatabase(TWholeFileCheck check); // raises engine failures
    TCatalogueFailure Failure(TCatalogueProblem problem) const;      // at the catalogue's location
    TCatalogueFailure PlaceFailure(TCataloguePlace place) const;
    TSqliteDatabase& Database();
    bool HasStartTable(); // false for a catalogue that could not be given it (read-only)
    // Runs work on the open catalogue; an engine failure leaves it told in the user's words.
    template <typename Work> auto Use(Work&& work);
    // Runs work in one transaction; once it is committed, says what changed.
    template <typename Work> void Change(TCatalogueChange change, Work&& work);

    TSqliteDatabase m_database;
    TCatalogueLocation m_location;
    TCatalogueFailure m_notOpen; // why there is no open catalogue, while there is none
    bool m_hasStartTable = false;
};
