#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

namespace qb {

// A text written into a query as a literal: between single quotes, every quote inside doubled.
QString sqlQuote(const QString& text);
// A table or column name written into a query: between double quotes, every one inside doubled.
QString sqlQuoteName(const QString& name);

// One open folder database file, through SQLite.
//
// The file stays plain SQLite, readable by any SQLite tool; what the program expects of its
// engine beyond that is set up on each connection when it opens:
// - Like follows the program's own pattern language (LikePattern), not SQLite's % and _;
// - text compares without regard to letter case (CaseFold) under "=", so a wording finds its
//   theme however it is capitalised;
// - "Select *" from a table yields the row id first, in a column named rowid, then the columns
//   of the table.
// A table's bare name stands for a view of it that takes no writes (see shadowTables()); a
// statement that changes a table names it main.<table>.
// The journal is kept in the classic rollback form and every commit reaches the disk before it
// returns, so a crash leaves either the old or the new content. A "-journal" file left by a crash
// is what SQLite rolls the file back with on the next open; nothing here ever moves or deletes it.
//
// No call throws; a failed call returns false or nothing and leaves its reason in lastError().
class Database {
public:
    // Read access to the current result row of a query.
    class Row {
    public:
        int columnCount() const;
        QString columnName(int column) const;
        // An SQL NULL is a null QVariant; integers are qlonglong, texts QString.
        QVariant value(int column) const;

    private:
        friend class Database;
        explicit Row(sqlite3_stmt* statement) : statement_(statement) {}
        sqlite3_stmt* statement_;
    };

    // A transaction that rolls back when it goes out of scope, unless it was committed. While one
    // is open, change() writes inside it rather than committing on its own.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

        // The transaction could begin (the database is open and no other one is running).
        bool began() const { return began_; }
        // Whether the changes took place; lastChangeConfirmed() tells whether the disk confirmed
        // them.
        bool commit();

    private:
        Database& database_;
        bool began_ = false;
        bool committed_ = false;
    };

    Database() = default;
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Opens an existing database file for reading and writing; a missing file is an error, never
    // created. Closes the file open before, if any.
    bool open(const QString& path);
    void close();
    bool isOpen() const { return db_ != nullptr; }
    // The path given to the last successful open; empty while closed.
    QString path() const { return path_; }
    QString lastError() const { return error_; }

    // Runs one query with its parameters bound to ? in order, and calls visit for each row.
    bool select(const QString& sql, const QVariantList& parameters,
                const std::function<void(const Row&)>& visit);
    // select() for a query that reads the whole table, as a search does. From the first scan on,
    // the connection reads the file through a memory map instead of page by page into SQLite's
    // own cache, which holds only a part of a large file: a scan then copies no page, where it
    // would read and copy the whole file again each time. The map is made at the first scan, not
    // at the open, so that a start that never searches keeps the file's pages out of its memory;
    // it stays until the file is closed, as making it again for each scan costs more than the
    // copies it saves.
    bool scan(const QString& sql, const QVariantList& parameters,
              const std::function<void(const Row&)>& visit);
    // The first column of the first row; a null QVariant when there is no row.
    std::optional<QVariant> value(const QString& sql, const QVariantList& parameters = {});
    // Runs one statement that changes the file, as a transaction of its own unless a Transaction
    // is open; the number of rows it changed.
    std::optional<int> change(const QString& sql, const QVariantList& parameters = {});
    // The row id of the row inserted last on this connection.
    qint64 lastInsertRowId() const;
    // Whether the disk confirmed the last change that took place. A commit is done once SQLite
    // has deleted its journal; when the directory sync after that delete fails, the change stays,
    // in the file and for every reader, and only a power cut before the disk caught up could
    // bring the journal back and the change with it. lastError() then tells why.
    bool lastChangeConfirmed() const { return confirmed_; }
    // The names of the columns of a table of the file; nothing when it has no such table or the
    // file cannot be read.
    std::optional<QStringList> columnsOf(const QString& table);

    // The bytes of a database file that holds what the statements create. Built in memory, so
    // the caller writes it as any other data file; nothing when the engine cannot build it.
    static std::optional<QByteArray> build(const char* statements);

private:
    bool fail(const QString& what);
    bool execute(const char* sql);
    // COMMIT; whether the changes took place, confirmed or not.
    bool commitChanges();
    sqlite3_stmt* prepare(const QString& sql, const QVariantList& parameters);
    // A statement done with is kept, reset, for the next query of the same text; beyond
    // maxKept, the one run longest ago goes.
    void release(sqlite3_stmt* statement);
    bool installEngine();
    bool shadowTables();

    sqlite3* db_ = nullptr;
    // Prepared statements not in use, by their text: each query of the program is parsed once
    // per connection, its table's view with it. A search asks with a text of its own each time,
    // so only the queries run last are kept: the program's own few stay, and what the searches
    // hold does not grow with use.
    struct Kept {
        sqlite3_stmt* statement;
        quint64 lastUse;
    };
    static constexpr std::size_t maxKept = 32;
    std::map<QByteArray, Kept> idle_;
    quint64 uses_ = 0;
    QString path_;
    QString error_;
    bool confirmed_ = true;
    bool mapped_ = false;
};

} // namespace qb
