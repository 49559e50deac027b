/*
 * Helpers over the catalogue's statements: they read shortcut rows into records, encode a record's
 * picture for storing, and fold a program's older start rows into one.
 */
#include "uCatalogueRows.h"

#include "uFrecency.h"

#include <QBuffer>

#include <algorithm>

namespace {

// The newest starts of a program kept apart; the older ones fold into one count.
constexpr qint64 KeptStartsApart = 8;

} // namespace

bool HasRow(TSqliteDatabase& database, const char* sql, const QString& key)
{
    TSqliteStatement query(database.Handle(), sql);
    return query.Bind(1, key).Step();
}

TResult<QByteArray, TCatalogueFailure> PictureBytes(const TQShortCut& shortCut)
{
    QByteArray bytes;
    if (shortCut.Icon.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed encoding is reported as PictureNotKept naming the file, rather than stored as empty
    // bytes, which would mean no picture.
    if (!shortCut.Icon.save(&buffer, "PNG")) {
        TCatalogueFailure failure(TCatalogueProblem::PictureNotKept);
        failure.Subject = shortCut.FileName;
        return Failed(failure);
    }
    return bytes;
}

TQShortCut ReadShortCut(const TSqliteStatement& row, Tdm::TPictures pictures)
{
    TQShortCut shortCut;
    shortCut.GroupName = row.Text(0);
    shortCut.SCText = row.Text(1);
    shortCut.FileName = row.Text(2);
    shortCut.Parameters = row.Text(3);
    if (pictures == Tdm::TPictures::Decoded)
        shortCut.Icon = Tdm::DecodedPicture(row.Blob(4));
    else if (pictures == Tdm::TPictures::AsStored)
        shortCut.StoredPicture = row.Blob(4); // Unread: its bytes are not even fetched
    // The rowid lets later changes address this exact row, even when its key does not read back as
    // the same text.
    shortCut.StoredRow = row.Integer(5);
    return shortCut;
}

QList<TQShortCut> ReadShortCuts(TSqliteStatement& query, Tdm::TPictures pictures)
{
    QList<TQShortCut> shortCuts;
    while (query.Step())
        shortCuts.append(ReadShortCut(query, pictures));
    return shortCuts;
}

void FoldOlderStarts(TSqliteDatabase& database, const QString& fileName)
{
    TSqliteStatement older(database.Handle(), OlderStarts);
    older.BindAll(fileName, KeptStartsApart);
    QList<qint64> rows;
    qint64 lastStart = 0;
    qint64 starts = 0;
    while (older.Step()) {
        rows.append(older.Integer(0));
        lastStart = std::max(lastStart, older.Integer(1));
        starts = StartsAdded(starts, older.Integer(2));
    }
    // One older row or none needs no folding. For example, with ten single starts, the two beyond
    // the newest eight become one row.
    if (rows.size() < 2)
        return;
    // Each delete must touch exactly one row; otherwise ChangeOneRow throws, and the caller's
    // transaction undoes the fold.
    for (const qint64 row : std::as_const(rows))
        ChangeOneRow(database, DeleteStartRow, row);
    ChangeOneRow(database, InsertFoldedStarts, fileName, lastStart, starts);
}
