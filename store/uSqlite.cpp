#include "uSqlite.h"

#include "uError.h"

#include <QFile>

#include <utility>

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

// The engine asks every InstructionsPerLook instructions whether a step may go on. A step of
// VELMO's own statements takes a few million at the largest catalogue.
constexpr int InstructionsPerLook = 1000;
constexpr int MostLooksPerStep = 100000; // 100 million instructions
// Counted for the step under way on this thread: each connection is used by one thread at a
// time, and a step runs to its end before the next begins.
thread_local int t_looksThisStep = 0;

int StopRunawayStep(void*)
{
    return ++t_looksThisStep > MostLooksPerStep ? 1 : 0;
}

void BeginStep()
{
    t_looksThisStep = 0;
}

// The engine's memory in this process, for every connection together: a file that makes it
// ask for more fails with SQLITE_NOMEM instead of exhausting the computer's memory.
constexpr sqlite3_int64 MostEngineMemory = 64LL * 1024 * 1024;

// The bounds of a statement beside the lengths of values: VELMO's statements and schema are
// far within them.
constexpr std::pair<int, int> StatementLimits[] = {
    {SQLITE_LIMIT_SQL_LENGTH, 100000},        {SQLITE_LIMIT_COLUMN, 64},
    {SQLITE_LIMIT_EXPR_DEPTH, 100},           {SQLITE_LIMIT_COMPOUND_SELECT, 8},
    {SQLITE_LIMIT_FUNCTION_ARG, 8},           {SQLITE_LIMIT_ATTACHED, 0},
    {SQLITE_LIMIT_LIKE_PATTERN_LENGTH, 1000}, {SQLITE_LIMIT_VARIABLE_NUMBER, 32},
    {SQLITE_LIMIT_TRIGGER_DEPTH, 1},          {SQLITE_LIMIT_WORKER_THREADS, 0},
};

// The one virtual table VELMO's statements use: it reads only the value it is given.
const char* KeptModules[] = {"json_each", nullptr};

void Harden(sqlite3* db, int longestValue)
{
    sqlite3_hard_heap_limit64(MostEngineMemory);
    sqlite3_limit(db, SQLITE_LIMIT_LENGTH, longestValue);
    for (const auto& [limit, value] : StatementLimits)
        sqlite3_limit(db, limit, value);
    Check(db, sqlite3_drop_modules(db, KeptModules));
    for (const auto& [option, value] :
         {std::pair{SQLITE_DBCONFIG_DEFENSIVE, 1}, std::pair{SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0},
          std::pair{SQLITE_DBCONFIG_ENABLE_TRIGGER, 0}, std::pair{SQLITE_DBCONFIG_ENABLE_VIEW, 0},
          std::pair{SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0}})
        Check(db, sqlite3_db_config(db, option, value, nullptr));
    sqlite3_progress_handler(db, InstructionsPerLook, StopRunawayStep, nullptr);
    Check(db, sqlite3_exec(db, "PRAGMA temp_store=MEMORY", nullptr, nullptr, nullptr));
}

} // namespace

TSqliteStatement::TSqliteStatement(sqlite3* db, const char* sql)
    : m_db(db)
    , m_statement(nullptr, sqlite3_finalize)
{
    sqlite3_stmt* statement = nullptr;
    BeginStep(); // preparing may read the schema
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
    BeginStep();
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
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW,
                      LongestCatalogueValue)
{
}

TSqliteDatabase::TSqliteDatabase(const QByteArray& name, int flags, int longestValue)
{
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(name.constData(), &db, flags, nullptr);
    m_db = {db, sqlite3_close};
    Check(db, code);
    Harden(db, longestValue);
}

TSqliteDatabase TSqliteDatabase::ReadOnly(const QString& filePath, int longestValue)
{
    // The file's name as raw bytes in a URI: everything but letters, digits and "/" escaped.
    const QByteArray uri =
        "file:" + QFile::encodeName(filePath).toPercentEncoding("/") + "?mode=ro&immutable=1";
    return TSqliteDatabase(uri, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW,
                           longestValue);
}

qint64 DatabaseBytes(sqlite3* database)
{
    TSqliteStatement bytes(database, "SELECT p.page_count * s.page_size"
                                     " FROM pragma_page_count() AS p, pragma_page_size() AS s");
    return bytes.Step() ? bytes.Integer(0) : 0;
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
    BeginStep();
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
