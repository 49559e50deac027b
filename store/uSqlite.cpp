#include "uSqlite.h"

#include "uError.h"

#include <QFile>

#include <sqlite3.h>

namespace {

[[noreturn]] void RaiseEngineError(sqlite3* db, const QString& text)
{
    throw ESqliteError(text, sqlite3_extended_errcode(db), sqlite3_system_errno(db));
}

[[noreturn]] void RaiseEngineError(sqlite3* db)
{
    RaiseEngineError(db, QString::fromUtf8(sqlite3_errmsg(db)));
}

void Check(sqlite3* db, int code)
{
    if (code != SQLITE_OK)
        RaiseEngineError(db);
}

} // namespace

TSqliteStatement::TSqliteStatement(sqlite3* db, const char* sql)
    : m_db(db)
    , m_statement(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    m_statement.reset(statement);
    Check(db, code);
}

TSqliteStatement& TSqliteStatement::Bind(int index, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // An empty QString has no data pointer; bind it as empty text, never as NULL.
    Check(m_db, sqlite3_bind_text64(m_statement.get(), index, utf8.isNull() ? "" : utf8.constData(),
                                    static_cast<sqlite3_uint64>(utf8.size()), SQLITE_TRANSIENT,
                                    SQLITE_UTF8));
    return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, const QByteArray& blob)
{
    Check(m_db, sqlite3_bind_blob64(m_statement.get(), index, blob.isNull() ? "" : blob.constData(),
                                    static_cast<sqlite3_uint64>(blob.size()), SQLITE_TRANSIENT));
    return *this;
}

TSqliteStatement& TSqliteStatement::Bind(int index, qint64 number)
{
    Check(m_db, sqlite3_bind_int64(m_statement.get(), index, number));
    return *this;
}

bool TSqliteStatement::Step()
{
    const int code = sqlite3_step(m_statement.get());
    if (code == SQLITE_ROW)
        return true;
    if (code == SQLITE_DONE)
        return false;
    RaiseEngineError(m_db);
}

void TSqliteStatement::Run()
{
    while (Step()) {
    }
}

QString TSqliteStatement::Text(int column) const
{
    const auto* text =
        reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
    return QString::fromUtf8(text, sqlite3_column_bytes(m_statement.get(), column));
}

QByteArray TSqliteStatement::Blob(int column) const
{
    const auto* data = static_cast<const char*>(sqlite3_column_blob(m_statement.get(), column));
    return QByteArray(data, sqlite3_column_bytes(m_statement.get(), column));
}

qint64 TSqliteStatement::Integer(int column) const
{
    return sqlite3_column_int64(m_statement.get(), column);
}

QByteArray TSqliteStatement::StoredKey(int column) const
{
    const int kind = sqlite3_column_type(m_statement.get(), column);
    if (kind == SQLITE_NULL)
        return {};
    // Text as its stored bytes (the engine gives them as they are when asked for bytes), never
    // through a QString, which would make alike the bytes that are no UTF-8.
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(m_statement.get(), column));
    const int size = sqlite3_column_bytes(m_statement.get(), column);
    QByteArray key;
    key.reserve(size + 1);
    return key.append(char(kind)).append(bytes, size);
}

TSqliteDatabase::TSqliteDatabase(const QString& filePath)
    : TSqliteDatabase(QFile::encodeName(filePath),
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW)
{
}

TSqliteDatabase::TSqliteDatabase(const QByteArray& name, int flags)
{
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    m_db = {db, sqlite3_close};
    Check(db, code);
}

TSqliteDatabase TSqliteDatabase::ReadOnly(const QString& filePath, int longestValue)
{
    // The file's name as raw bytes in a URI: everything but letters, digits and "/" escaped.
    const QByteArray uri =
        "file:" + QFile::encodeName(filePath).toPercentEncoding("/") + "?mode=ro&immutable=1";
    TSqliteDatabase database(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW);
    sqlite3* db = database.Handle();
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, longestValue);
    // No virtual table's module either: a table of the file's own making reads only as a table.
    Check(db, sqlite3_drop_modules(db, nullptr));
    for (const auto& [option, value] :
         {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
          std::pair{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0}, std::pair{SQLITE_DBCONFIG_ENABLE_VIEW, 0}})
        Check(db, sqlite3_db_config(db, option, value, nullptr));
    return database;
}

QString TSqliteDatabase::QuickCheckProblem(const QByteArray& table)
{
    const QByteArray sql =
        table.isEmpty() ? "PRAGMA quick_check" : "PRAGMA quick_check(" + table + ')';
    TSqliteStatement check(Handle(), sql.constData());
    if (!check.Step())
        return {};
    const QString found = check.Text(0);
    return found == "ok" ? QString() : found;
}

void TSqliteDatabase::Execute(const char* sql)
{
    char* message = nullptr;
    if (sqlite3_exec(m_db.get(), sql, nullptr, nullptr, &message) == SQLITE_OK)
        return;
    const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_db.get()));
    sqlite3_free(message);
    RaiseEngineError(m_db.get(), text);
}

void TSqliteDatabase::RollBack()
{
    // A failed write may already have ended the transaction (a full disk, an I/O error).
    if (!sqlite3_get_autocommit(m_db.get()))
        sqlite3_exec(m_db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
}

int TSqliteDatabase::Changes() const
{
    return sqlite3_changes(m_db.get());
}
