/*
 * Gives a catalogue a random 128-bit identity, kept as 32 lowercase hexadecimal digits in a table
 * of one row, and reads it back. GiveIdentity first asks IdentityOf, so it writes only where no
 * valid identity is read. IdentityOfFile opens a file read-only and hands its connection to the
 * same reader, and IdentityTag shortens an identity to a hash prefix.
 */
#include "uCatalogueIdentity.h"

#include "uRegularFile.h"
#include "uSqlite.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace {

const char* const CreateIdentityTable =
    "CREATE TABLE IF NOT EXISTS t_stick (Identity TEXT NOT NULL)";
// The row is added only while the table is empty, so a table that already holds any row is left
// unchanged.
const char* const InsertIdentity =
    "INSERT INTO t_stick (Identity) SELECT ?1 WHERE NOT EXISTS (SELECT 1 FROM t_stick)";
// At most two rows: a second one is enough to tell that there is more than one.
const char* const SelectIdentity = "SELECT Identity FROM t_stick LIMIT 2";

// 128 random bits, as VELMO writes them.
const QRegularExpression IdentityPattern("^[0-9a-f]{32}$");
constexpr int IdentityBytes = 16;
constexpr int TagLength = 16; // hexadecimal digits of the identity's hash
constexpr int LongestRead = 1024;

QString NewIdentity()
{
    QByteArray bytes(IdentityBytes, Qt::Uninitialized);
    // Four 32-bit words fill the 16 bytes, and toHex then gives the 32 lowercase digits that
    // IdentityPattern accepts.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()),
                                          IdentityBytes / sizeof(quint32));
    return QString::fromLatin1(bytes.toHex());
}

} // namespace

void GiveIdentity(TSqliteDatabase& catalogue)
{
    if (!IdentityOf(catalogue.Handle()).isEmpty())
        return; // nothing written at a start
    catalogue.Execute(CreateIdentityTable);
    TSqliteStatement(catalogue.Handle(), InsertIdentity).Bind(1, NewIdentity()).Run();
}

QString IdentityOf(sqlite3* database)
{
    try {
        // A catalogue without the table fails here, and the catch below turns that into an empty
        // identity.
        TSqliteStatement query(database, SelectIdentity);
        if (!query.Step())
            return {};
        const QString identity = query.Text(0);
        // Two rows are none VELMO wrote.
        if (query.Step() || !IdentityPattern.match(identity).hasMatch())
            return {};
        return identity;
    } catch (const ESqliteError&) {
        return {};
    }
}

QString IdentityOfFile(const QString& filePath)
{
    // A pipe or a device put in the catalogue's place would stall the engine's reads.
    if (QFile file(filePath); !OpenRegularFile(file, TLinks::Refused))
        return {};
    try {
        const TSqliteDatabase database = TSqliteDatabase::ReadOnly(filePath, LongestRead);
        return IdentityOf(database.Handle());
    } catch (const ESqliteError&) {
        return {};
    }
}

QString IdentityTag(const QString& identity)
{
    // The SHA-256 digest is 64 hexadecimal digits, and its first 16 (8 of its bytes) are the tag.
    return QString::fromLatin1(
        QCryptographicHash::hash(identity.toLatin1(), QCryptographicHash::Sha256)
            .toHex()
            .left(TagLength));
}
