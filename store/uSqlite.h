#pragma once

#include "uError.h"

#include <QByteArray>
#include <QString>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// A failure of the engine: its text, its extended result code and the operating system's
// error number behind it (0 when none), so the data module can tell the user's situation.
class ESqliteError : public EVelmoError {
public:
    ESqliteError(const QString& text, int code, int systemError)
        : EVelmoError(text)
        , m_code(code)
        , m_systemError(systemError)
    {
    }
    int Code() const { return m_code; }
    int SystemError() const { return m_systemError; }

private:
    int m_code;
    int m_systemError;
};

// A thin owner of SQLite's handles: every failure raises ESqliteError with the engine's text.
class TSqliteStatement {
public:
    TSqliteStatement(sqlite3* db, const char* sql);

    TSqliteStatement& Bind(int index, const QString& text);
    TSqliteStatement& Bind(int index, const QByteArray& blob);
    TSqliteStatement& Bind(int index, qint64 number);

    // Binds the values to the parameters ?1, ?2 ... in order.
    template <typename... Values> TSqliteStatement& BindAll(const Values&... values)
    {
        int index = 0;
        (Bind(++index, values), ...);
        return *this;
    }

    bool Step(); // true while a row is there
    void Run();  // steps a statement that returns no rows

    QString Text(int column) const; // NULL reads as empty
    QByteArray Blob(int column) const;
    qint64 Integer(int column) const; // NULL reads as 0
    // The value as stored, told apart from another exactly as the engine's "=" does: its kind
    // (text or bytes) and its bytes, whether they read as text or not. NULL gives an empty key.
    // Ask before Text: reading a value as text makes the engine take it for text from then on.
    QByteArray StoredKey(int column) const;

private:
    sqlite3* m_db;
    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> m_statement;
};

// Every database VELMO opens comes from a stick or another untrusted place, its own catalogue
// included, so every connection is opened hardened: the file's own statements (triggers, views,
// functions of its schema) and the modules of virtual tables are kept from running, the schema
// cannot be written around the engine, temporary data stays in memory, lengths, columns and
// expression depth are bounded, the engine's memory is bounded, and each step of a statement
// may do a bounded amount of work (far beyond what VELMO's own statements need at the largest
// catalogue): past it, the step fails with SQLITE_INTERRUPT.
// What a copy of the open database weighs: all its pages. Raises ESqliteError.
qint64 DatabaseBytes(sqlite3* database);

class TSqliteDatabase {
public:
    static constexpr int LongestCatalogueValue = 16 * 1024 * 1024; // bytes

    TSqliteDatabase() = default;
    // For reading and writing, never through a link; no value longer than
    // LongestCatalogueValue bytes.
    explicit TSqliteDatabase(const QString& filePath);
    // A database of untrusted origin, for reading only: opened as a file nobody changes (the
    // engine writes nothing, not even a journal or a lock, and never follows a link to it),
    // and no value longer than longestValue bytes read (SQLITE_TOOBIG).
    static TSqliteDatabase ReadOnly(const QString& filePath, int longestValue);

    bool IsOpen() const { return m_db != nullptr; }
    // What the engine's quick check finds wrong in the whole file, or in one table and its
    // indexes; empty when it finds nothing.
    QString QuickCheckProblem(const QByteArray& table = {});
    sqlite3* Handle() const { return m_db.get(); }
    void Execute(const char* sql);
    int Changes() const; // rows changed by the last finished INSERT, UPDATE or DELETE

    // Runs the work as one write transaction: all of it is stored, with one sync, or nothing.
    template <typename Work> void InTransaction(Work&& work)
    {
        Execute("BEGIN IMMEDIATE");
        try {
            work();
            Execute("COMMIT");
        } catch (...) {
            RollBack();
            throw;
        }
    }

private:
    TSqliteDatabase(const QByteArray& name, int flags, int longestValue);
    void RollBack();

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_db{nullptr, nullptr};
};
