#include "platform/storage/Database.h"

#include "platform/storage/CaseFold.h"
#include "platform/storage/LikePattern.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <memory>
#include <sqlite3.h>
#include <unistd.h>

namespace qb {

namespace {

constexpr const char* kCollation = "NOCASE_LATIN1";
// How long SQLite keeps retrying on a file locked by another connection before it reports it busy.
constexpr int kBusyTimeoutMs = 2000;

std::string_view textOf(sqlite3_value* value) {
    // The text is asked for before its size, because that call may convert the value, and the size
    // has to be that of the UTF-8 form. The view borrows SQLite's memory and is not to be kept.
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(value));
    return {text, static_cast<std::size_t>(sqlite3_value_bytes(value))};
}

// like(pattern, text) and like(pattern, text, escape): "text Like pattern" in a query. A NULL on
// either side gives NULL, which a condition counts as false, so an abstract without a value never
// matches. The parsed pattern is kept with the statement while it stays the same constant.
void likeFunction(sqlite3_context* context, int argc, sqlite3_value** argv) {
    for (int i = 0; i < argc; ++i) {
        if (sqlite3_value_type(argv[i]) == SQLITE_NULL) {
            // A function that returns without setting a result gives NULL.
            return;
        }
    }
    // Zero stands for no escape character.
    char32_t escape = 0;
    if (argc == 3) {
        const std::string_view text = textOf(argv[2]);
        std::size_t length = 0;
        escape = text.empty() ? 0 : CaseFold::decode(text, 0, length);
        // One character must use up all the bytes: "é" is two bytes long and decodes with length
        // 2, so it passes, while "ab" decodes with length 1 and is refused.
        if (text.empty() || length != text.size()) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    auto answer = [&](const LikePattern& pattern) {
        // Stars alone: any value matches, and the text need not even be read.
        sqlite3_result_int(
            context, pattern.matchesEveryText() || pattern.matchesUtf8(textOf(argv[1])) ? 1 : 0);
    };
    // Slot 0 belongs to the pattern argument, and SQLite keeps its data only while that argument
    // is the same constant. The escape is another argument and may change from row to row, so it
    // is compared separately.
    const auto* kept = static_cast<const LikePattern*>(sqlite3_get_auxdata(context, 0));
    if (kept != nullptr && kept->escape() == escape) {
        answer(*kept);
        return;
    }
    auto parsed = std::make_unique<LikePattern>(LikePattern::fromUtf8(textOf(argv[0]), escape));
    answer(*parsed);
    // SQLite may drop the pattern at once, so it is handed over only after its last use here.
    sqlite3_set_auxdata(context, 0, parsed.release(),
                        [](void* p) { delete static_cast<LikePattern*>(p); });
}

// Sizes are in bytes and the texts need not end in a zero, so they are passed on as views.
int compareFolded(void*, int sizeA, const void* a, int sizeB, const void* b) {
    return CaseFold::compare({static_cast<const char*>(a), static_cast<std::size_t>(sizeA)},
                             {static_cast<const char*>(b), static_cast<std::size_t>(sizeB)});
}

bool bind(sqlite3_stmt* statement, int index, const QVariant& value) {
    // In Qt 6 a variant that holds a null QString is not null itself: it goes on to the text case
    // and is bound as an empty text, not as NULL.
    if (value.isNull()) {
        return sqlite3_bind_null(statement, index) == SQLITE_OK;
    }
    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return sqlite3_bind_int64(statement, index, value.toLongLong()) == SQLITE_OK;
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(statement, index, value.toDouble()) == SQLITE_OK;
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which are a local that is gone before the
        // statement runs. The text case below needs it for the same reason.
        return sqlite3_bind_blob64(statement, index, bytes.constData(),
                                   static_cast<sqlite3_uint64>(bytes.size()),
                                   SQLITE_TRANSIENT) == SQLITE_OK;
    }
    default: {
        const QByteArray text = value.toString().toUtf8();
        return sqlite3_bind_text64(statement, index, text.constData(),
                                   static_cast<sqlite3_uint64>(text.size()), SQLITE_TRANSIENT,
                                   SQLITE_UTF8) == SQLITE_OK;
    }
    }
}

// Lets a unique_ptr return its statement to the cache through Database::release() instead of
// finalizing it.
struct StatementCloser {
    std::function<void(sqlite3_stmt*)> release;
    void operator()(sqlite3_stmt* statement) const { release(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

} // namespace

QString sqlQuoteName(const QString& name) {
    // Quotes inside the name are doubled: a"b becomes "a""b".
    return '"' + QString(name).replace('"', QStringLiteral("\"\"")) + '"';
}

QString sqlQuote(const QString& text) {
    // Doubles single quotes, so it's becomes 'it''s'.
    return '\'' + QString(text).replace('\'', QStringLiteral("''")) + '\'';
}

int Database::Row::columnCount() const {
    return sqlite3_column_count(statement_);
}

QString Database::Row::columnName(int column) const {
    return QString::fromUtf8(sqlite3_column_name(statement_, column));
}

// The stored value's own type decides, not the column's declared one, so one column may give
// different types from row to row. NULL gives an invalid QVariant.
QVariant Database::Row::value(int column) const {
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return qlonglong(sqlite3_column_int64(statement_, column));
    case SQLITE_FLOAT:
        return sqlite3_column_double(statement_, column);
    case SQLITE_TEXT: {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
        return QString::fromUtf8(text, sqlite3_column_bytes(statement_, column));
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement_, column));
        return QByteArray(bytes, sqlite3_column_bytes(statement_, column));
    }
    default:
        return {};
    }
}

Database::~Database() {
    close();
}

bool Database::open(const QString& path) {
    close();
    error_.clear();
    const QByteArray name = QFile::encodeName(path);
    // Without SQLITE_OPEN_CREATE a missing file is an error and no empty database is made in its
    // place.
    const int rc = sqlite3_open_v2(name.constData(), &db_, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        error_ = QStringLiteral("Cannot open the database %1: %2")
                     .arg(path, QString::fromUtf8(db_ != nullptr ? sqlite3_errmsg(db_)
                                                                 : sqlite3_errstr(rc)));
        // SQLite usually hands out a handle even when opening fails, for its message to be read,
        // and it still has to be closed. Closing a null handle does nothing.
        sqlite3_close(db_);
        db_ = nullptr;
        return false;
    }
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The journal mode is the first statement that reads the file, so a file that is not a
    // database fails here. A commit ends when the journal is deleted; EXTRA also syncs the
    // directory after that delete, so a change already reported saved is not rolled back by a
    // power cut that brings the journal back.
    if (!execute("PRAGMA journal_mode=DELETE") || !execute("PRAGMA synchronous=EXTRA") ||
        !installEngine() || !shadowTables()) {
        const QString reason = error_;
        close();
        error_ = QStringLiteral("Cannot open the database %1: %2").arg(path, reason);
        return false;
    }
    // Set only once everything has succeeded; close() clears it, so after a failed open the path
    // is empty.
    path_ = path;
    return true;
}

void Database::close() {
    for (const auto& [text, kept] : idle_) {
        sqlite3_finalize(kept.statement);
    }
    idle_.clear();
    if (db_ != nullptr) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    mapped_ = false;
    path_.clear();
}

bool Database::fail(const QString& what) {
    error_ = what;
    return false;
}

bool Database::execute(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    return true;
}

bool Database::installEngine() {
    constexpr int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    // SQLite turns "x LIKE p" into like(p, x) and adds a third argument for ESCAPE. Each argument
    // count is a separate function, so both are replaced.
    for (int arguments : {2, 3}) {
        if (sqlite3_create_function_v2(db_, "like", arguments, flags, nullptr, likeFunction,
                                       nullptr, nullptr, nullptr) != SQLITE_OK) {
            return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
        }
    }
    if (sqlite3_create_collation_v2(db_, kCollation, SQLITE_UTF8, nullptr, compareFolded,
                                    nullptr) != SQLITE_OK) {
        return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    return true;
}

// SQLite takes a column's collation from the table's declaration only, and its own BINARY
// collation cannot be replaced soundly: the engine compares bytes directly wherever it knows a
// column is BINARY. Declaring our collation in the schema would tie the file to this program.
// Instead every table gets a temporary view of the same name on this connection only. A name
// without a schema finds the temporary one first, so the program's query texts run unchanged
// against the view, whose columns carry our collation; SQLite folds such a view into the query,
// so it costs nothing. The view also shows the row id, which "Select *" of a table does not.
bool Database::shadowTables() {
    // The names are collected first, so no query on the schema is still running when the views are
    // created.
    QStringList tables;
    if (!select(QStringLiteral("SELECT name FROM main.sqlite_schema WHERE type = 'table' AND "
                               "name NOT GLOB 'sqlite_*'"),
                {}, [&](const Row& row) { tables << row.value(0).toString(); })) {
        return false;
    }
    for (const QString& table : tables) {
        QStringList columns{QStringLiteral("rowid AS rowid")};
        if (!select(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), {table},
                    [&](const Row& row) {
                        const QString column = sqlQuoteName(row.value(0).toString());
                        // A column Id becomes "Id" COLLATE NOCASE_LATIN1 AS "Id"; the alias keeps
                        // the name that queries and columnName() see.
                        columns << QStringLiteral("%1 COLLATE %2 AS %1").arg(column, kCollation);
                    })) {
            return false;
        }
        // The main. prefix reaches the real table, as the bare name would mean the view itself.
        // SQLite does not write through such a view, so a changing statement has to name
        // main.THEMES, for example, rather than THEMES.
        const QString view = QStringLiteral("CREATE TEMP VIEW %1 AS SELECT %2 FROM main.%1")
                                 .arg(sqlQuoteName(table), columns.join(QStringLiteral(", ")));
        if (!execute(view.toUtf8().constData())) {
            return false;
        }
    }
    return true;
}

sqlite3_stmt* Database::prepare(const QString& sql, const QVariantList& parameters) {
    if (db_ == nullptr) {
        fail(QStringLiteral("The database is not open."));
        return nullptr;
    }
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const char* tail = "";
    if (const auto kept = idle_.find(text); kept != idle_.end()) {
        statement = kept->second.statement;
        idle_.erase(kept);
    } else if (sqlite3_prepare_v2(db_, text.constData(), static_cast<int>(text.size()), &statement,
                                  &tail) != SQLITE_OK) {
        fail(QString::fromUtf8(sqlite3_errmsg(db_)));
        return nullptr;
    }
    Statement owned(statement, {[this](sqlite3_stmt* s) { release(s); }});
    if (statement == nullptr || !QByteArray(tail).trimmed().isEmpty()) {
        fail(QStringLiteral("A query must hold exactly one statement: %1").arg(sql));
        return nullptr;
    }
    if (sqlite3_bind_parameter_count(statement) != parameters.size()) {
        fail(QStringLiteral("The query takes %1 values, %2 given: %3")
                 .arg(sqlite3_bind_parameter_count(statement))
                 .arg(parameters.size())
                 .arg(sql));
        return nullptr;
    }
    for (int i = 0; i < parameters.size(); ++i) {
        if (!bind(statement, i + 1, parameters[i])) {
            fail(QString::fromUtf8(sqlite3_errmsg(db_)));
            return nullptr;
        }
    }
    return owned.release();
}

void Database::release(sqlite3_stmt* statement) {
    if (statement == nullptr) {
        return;
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (sqlite3_db_handle(statement) != db_ ||
        !idle_.emplace(QByteArray(sqlite3_sql(statement)), Kept{statement, ++uses_}).second) {
        sqlite3_finalize(statement);
        return;
    }
    if (idle_.size() > maxKept) {
        const auto oldest = std::min_element(idle_.begin(), idle_.end(), [](auto& a, auto& b) {
            return a.second.lastUse < b.second.lastUse;
        });
        sqlite3_finalize(oldest->second.statement);
        idle_.erase(oldest);
    }
}

bool Database::select(const QString& sql, const QVariantList& parameters,
                      const std::function<void(const Row&)>& visit) {
    const Statement statement(prepare(sql, parameters), {[this](sqlite3_stmt* s) { release(s); }});
    if (!statement) {
        return false;
    }
    // One Row serves the whole loop and shows whatever row the statement stands on, so a visitor
    // must copy out what it wants to keep.
    const Row row(statement.get());
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        visit(row);
    }
    // Rows before an error have already been visited, so the caller has to discard what it
    // gathered when this returns false.
    if (rc != SQLITE_DONE) {
        return fail(QString::fromUtf8(sqlite3_errmsg(db_)));
    }
    return true;
}

bool Database::scan(const QString& sql, const QVariantList& parameters,
                    const std::function<void(const Row&)>& visit) {
    // A file larger than the map is read through it up to the map's size, and page by page
    // beyond.
    if (db_ != nullptr && !mapped_) {
        mapped_ = execute("PRAGMA mmap_size=1073741824");
    }
    return select(sql, parameters, visit);
}

// Nothing is returned only when the query fails. A query without rows gives an invalid QVariant,
// just as a NULL in the first column does.
std::optional<QVariant> Database::value(const QString& sql, const QVariantList& parameters) {
    QVariant first;
    bool seen = false;
    if (!select(sql, parameters, [&](const Row& row) {
            if (!seen) {
                first = row.value(0);
                seen = true;
            }
        })) {
        return std::nullopt;
    }
    return first;
}

Database::Transaction::Transaction(Database& database) : database_(database) {
    // Autocommit is off while a transaction is open, so a nested one does not begin and leaves the
    // outer one untouched. IMMEDIATE takes the write lock at once, so waiting for another writer
    // happens here and not halfway through the changes.
    began_ = database.db_ != nullptr && sqlite3_get_autocommit(database.db_) != 0 &&
             database.execute("BEGIN IMMEDIATE");
}

Database::Transaction::~Transaction() {
    // A failed COMMIT can leave the transaction open; it is rolled back then too.
    if (began_ && !committed_ && database_.db_ != nullptr &&
        sqlite3_get_autocommit(database_.db_) == 0) {
        // Run directly instead of through execute(), so error_ keeps the reason for the failure
        // that led here.
        sqlite3_exec(database_.db_, "ROLLBACK", nullptr, nullptr, nullptr);
    }
}

bool Database::Transaction::commit() {
    committed_ = began_ && database_.commitChanges();
    return committed_;
}

bool Database::commitChanges() {
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) {
        confirmed_ = true;
        return true;
    }
    const int reason = sqlite3_extended_errcode(db_);
    fail(QString::fromUtf8(sqlite3_errmsg(db_)));
    // Only the deletion of the journal asks for this sync, and it comes after the deletion: the
    // journal is gone, so nothing can roll the file back any more.
    if (reason != SQLITE_IOERR_DIR_FSYNC) {
        return false;
    }
    confirmed_ = false;
    return true;
}

std::optional<int> Database::change(const QString& sql, const QVariantList& parameters) {
    const Statement statement(prepare(sql, parameters), {[this](sqlite3_stmt* s) { release(s); }});
    if (!statement) {
        return std::nullopt;
    }
    std::optional<Transaction> own;
    // Inside a caller's transaction own stays empty, and committing is left to the caller.
    if (sqlite3_get_autocommit(db_) != 0 && !own.emplace(*this).began()) {
        return std::nullopt;
    }
    // A statement that gives a row counts as failed here, so queries belong in select(). On this
    // return the destructor of own rolls the change back.
    if (sqlite3_step(statement.get()) != SQLITE_DONE) {
        fail(QString::fromUtf8(sqlite3_errmsg(db_)));
        return std::nullopt;
    }
    const int changed = sqlite3_changes(db_);
    if (own && !own->commit()) {
        return std::nullopt;
    }
    return changed;
}

std::optional<QStringList> Database::columnsOf(const QString& table) {
    QStringList columns;
    // Naming main reads the real table, without the rowid column that the view adds.
    if (!select(QStringLiteral("SELECT name FROM pragma_table_info(?, 'main')"), {table},
                [&](const Row& row) { columns << row.value(0).toString(); })) {
        return std::nullopt;
    }
    if (columns.isEmpty()) {
        fail(QStringLiteral("no such table: %1").arg(table));
        return std::nullopt;
    }
    return columns;
}

qint64 Database::lastInsertRowId() const {
    return db_ != nullptr ? sqlite3_last_insert_rowid(db_) : 0;
}

std::optional<QByteArray> Database::build(const char* statements) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return std::nullopt;
    }
    std::optional<QByteArray> bytes;
    if (sqlite3_exec(db, statements, nullptr, nullptr, nullptr) == SQLITE_OK) {
        sqlite3_int64 size = 0;
        if (unsigned char* image = sqlite3_serialize(db, "main", &size, 0)) {
            bytes = QByteArray(reinterpret_cast<const char*>(image), qsizetype(size));
            sqlite3_free(image);
        }
    }
    sqlite3_close(db);
    return bytes;
}

} // namespace qb
