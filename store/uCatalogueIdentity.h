#pragma once

#include <QString>

class TSqliteDatabase;
struct sqlite3;

// A random identity VELMO writes into a catalogue the first time it opens it, and that its
// backups carry with them. A stick's filesystem serial can be given to any other stick; its
// identity cannot be guessed, so this computer's backups of a stick are kept apart by it and
// offered only to the stick whose catalogue holds it.

// Gives the open catalogue its identity when it has none. Raises ESqliteError, SQLITE_READONLY
// for a catalogue that cannot be written.
void GiveIdentity(TSqliteDatabase& catalogue);

// The identity the database holds; empty when it holds none, or none VELMO wrote, or it
// cannot be read. Never raises.
QString IdentityOf(sqlite3* database);

// The same of a catalogue file, read as untrusted (read-only, hardened, bounded).
QString IdentityOfFile(const QString& filePath);

// A short tag of the identity for a folder's name, from which the identity cannot be told.
QString IdentityTag(const QString& identity);
