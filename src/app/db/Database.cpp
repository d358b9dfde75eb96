#include "app/db/Database.h"

#include "app/db/ServerFiles.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlField>
#include <QSqlRecord>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <atomic>
#include <utility>
#include <sqlite3.h>

namespace valdora {
namespace {

std::atomic<int> connectionCounter{0};

// ROLNUM(x): a role number read as a number; NULL when the text is not one,
// so lists that order or compare numerically leave such roles out.
void rolnum(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    if (sqlite3_value_type(argv[0]) == SQLITE_INTEGER || sqlite3_value_type(argv[0]) == SQLITE_FLOAT) {
        sqlite3_result_double(ctx, sqlite3_value_double(argv[0]));
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const QString t = QString::fromUtf8(text ? text : "").trimmed();
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+(\\.[0-9]+)?$"));
    if (!number.match(t).hasMatch()) {
        sqlite3_result_null(ctx);
        return;
    }
    sqlite3_result_double(ctx, t.toDouble());
}

// Romanian order of names ("RO" collation).
int romanianCompare(void *, int la, const void *a, int lb, const void *b)
{
    static thread_local QCollator collator = [] {
        QCollator c{QLocale(QLocale::Romanian, QLocale::Romania)};
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    const QString sa = QString::fromUtf8(static_cast<const char *>(a), la);
    const QString sb = QString::fromUtf8(static_cast<const char *>(b), lb);
    const int r = collator.compare(sa, sb);
    return r != 0 ? r : sa.compare(sb);
}

// The statements of store code are written in the embedded engine's SQL. On the
// server, names written in quotes are folded to lower case as the server folds
// the unquoted ones (the tables are created that way), and LIKE ignores case
// as it does in the embedded engine. Quoted texts are left as they are.
QString serverSql(const QString &sql)
{
    QString out;
    out.reserve(sql.size() + 8);
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql[i];
        if (c == u'\'') {
            qsizetype j = i + 1;
            while (j < n) {
                if (sql[j] == u'\'') {
                    if (j + 1 < n && sql[j + 1] == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            out += sql.mid(i, j + 1 - i);
            i = j + 1;
        } else if (c == u'"') {
            const qsizetype end = sql.indexOf(u'"', i + 1);
            const qsizetype stop = end < 0 ? n : end + 1;
            out += sql.mid(i, stop - i).toLower();
            i = stop;
        } else if (c.isLetter() || c == u'_') {
            qsizetype j = i;
            while (j < n && (sql[j].isLetterOrNumber() || sql[j] == u'_'))
                ++j;
            const QStringView word = QStringView(sql).mid(i, j - i);
            if (word.compare(u"LIKE", Qt::CaseInsensitive) == 0)
                out += QStringLiteral("ILIKE");
            else
                out += word;
            i = j;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

// The statement cut at its placeholders ("?" outside quotes): n placeholders, n + 1 pieces.
QStringList placeholderPieces(const QString &sql)
{
    QStringList pieces;
    qsizetype from = 0;
    QChar quote;
    for (qsizetype i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u'?') {
            pieces << sql.mid(from, i - from);
            from = i + 1;
        }
    }
    pieces << sql.mid(from);
    return pieces;
}

// A value written as a literal, escaped by the driver as it escapes the values of a
// prepared statement, so the server infers its type from where it stands.
QString literalOf(const QSqlDriver *driver, const QVariant &v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QDate:
    case QMetaType::QTime:
    case QMetaType::QDateTime: {
        QSqlField field(QString(), v.metaType());
        field.setValue(v);
        return driver->formatValue(field);
    }
    default: {
        // Numbers and the rest: their text, quoted like a text (it holds no quote).
        const QString t = v.toString();
        if (t.contains(u'\'') || t.contains(u'\\'))
            throw DbError(QStringLiteral("Valoare nepotrivita pentru baza de date: %1").arg(t));
        return u'\'' + t + u'\'';
    }
    }
}

void checkParameterCount(qsizetype expected, const QVariantList &params, const QString &sql)
{
    if (expected != params.size())
        throw DbError(QStringLiteral("Instructiunea are %1 parametri, nu %2:\n%3").arg(expected).arg(params.size()).arg(sql));
}

QStringList checkedPieces(const QString &sql, const QVariantList &params)
{
    QStringList pieces = placeholderPieces(sql);
    checkParameterCount(pieces.size() - 1, params, sql);
    return pieces;
}

// The rows of the current result, in the columns given.
void readRows(QSqlQuery &q, ReadRows &rows)
{
    const int count = int(rows.columns.size());
    while (q.next()) {
        QVariantList row;
        row.reserve(count);
        for (int c = 0; c < count; ++c)
            row << q.value(c);
        rows.rows.push_back(std::move(row));
    }
}

QStringList columnsOf(const QSqlQuery &q)
{
    const QSqlRecord record = q.record();
    QStringList columns;
    for (int c = 0; c < record.count(); ++c)
        columns << record.fieldName(c);
    return columns;
}

QString withValues(const QSqlDriver *driver, const QString &sql, const QVariantList &params)
{
    const QStringList pieces = checkedPieces(sql, params);
    QString out = pieces.front();
    for (int i = 0; i < params.size(); ++i)
        out += literalOf(driver, params[i]) + pieces[i + 1];
    return out;
}

// A batch is sent before it grows past this, so a long run never holds much of it.
constexpr qsizetype BatchLimit = 1 << 20;

// What a server connection remembers of the server, so as not to ask again: the tables it
// has seen (a check every write repeats, the action log's), and the column names of each
// read it has sent together (later its rows come whole, without asking the driver to
// describe them, which would look a table up while the other results wait). Forgotten
// when a table is dropped or altered. Connections of other threads (the server's files)
// use it too, hence the lock.
struct ServerMemory {
    QSet<QString> tables;
    QHash<QString, QStringList> readColumns;
};

template <class F>
auto withServerMemory(const Database *db, F &&f)
{
    static QMutex lock;
    static QHash<const Database *, ServerMemory> memory;
    QMutexLocker locked(&lock);
    return f(memory, memory[db]);
}

void forgetServer(const Database *db)
{
    withServerMemory(db, [db](auto &all, ServerMemory &) { return all.remove(db); });
}

// What the embedded engine is given in code (ROLNUM, the RO collation, total(),
// round() of a floating value), made on the server once per schema.
const char *const serverSetup[] = {
    "CREATE OR REPLACE FUNCTION rolnum(x text) RETURNS double precision LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT CASE WHEN btrim(x) ~ '^[+-]?[0-9]+(\\.[0-9]+)?$' THEN btrim(x)::double precision END $$",
    "CREATE OR REPLACE FUNCTION rolnum(x numeric) RETURNS double precision LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT x::double precision $$",
    "CREATE OR REPLACE AGGREGATE total(numeric) (SFUNC = numeric_add, STYPE = numeric, INITCOND = '0')",
    "CREATE OR REPLACE AGGREGATE total(double precision) (SFUNC = float8pl, STYPE = double precision, INITCOND = '0')",
    "CREATE OR REPLACE FUNCTION round(x double precision, d integer) RETURNS numeric LANGUAGE sql IMMUTABLE AS "
    "$$ SELECT round(x::numeric, d) $$",
    "CREATE COLLATION IF NOT EXISTS ro (provider = icu, locale = 'ro-RO')",
    // The files an office keeps beside its tables (settings, users, templates); made last,
    // it also marks a schema whose functions are in place.
    "CREATE TABLE IF NOT EXISTS valdora_files (name text PRIMARY KEY, data bytea NOT NULL)",
};

struct ServerConnection {
    QString user, host, database, schema;
    int port = 5432;
};

ServerConnection parseConnection(const QString &location)
{
    const QUrl url(location, QUrl::StrictMode);
    ServerConnection c;
    if (!url.isValid() || url.path().size() < 2)
        throw DbError(QStringLiteral("Conexiunea \"%1\" nu este de forma postgresql://utilizator@server:port/baza.")
                          .arg(location));
    if (!url.password().isEmpty())
        throw DbError(QStringLiteral("Parola nu se scrie in conexiune: se ia din fisierul de parole al PostgreSQL "
                                     "(.pgpass) sau din PGPASSWORD."));
    c.user = url.userName();
    c.host = url.host().isEmpty() ? QStringLiteral("localhost") : url.host();
    c.port = url.port(5432);
    c.database = url.path().mid(1);
    c.schema = QUrlQuery(url).queryItemValue(QStringLiteral("schema"));
    static const QRegularExpression name(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    if (!c.schema.isEmpty() && !name.match(c.schema).hasMatch())
        throw DbError(QStringLiteral("Schema \"%1\" nu este un nume valid.").arg(c.schema));
    return c;
}

} // namespace

namespace {
// A column named as the catalogue spells it (the server gives its names in lower case).
QString catalogueSpelling(const QString &column)
{
    for (const TableDef &t : schema::tables())
        if (const Column *c = t.column(column))
            return c->name;
    return column;
}
} // namespace

QString describeSqlError(const QString &driverText)
{
    static const QRegularExpression check(
        QStringLiteral("(?:CHECK constraint failed: |violates check constraint \")(\\w+)"));
    const auto m = check.match(driverText);
    if (m.hasMatch()) {
        const QString name = m.captured(1);
        // Constraint names are "w_<COLUMN>" for widths.
        if (name.startsWith(QLatin1String("w_")))
            return QStringLiteral("Valoarea nu incape in campul %1.").arg(catalogueSpelling(name.mid(2)));
    }
    if (driverText.contains(QLatin1String("database is locked")) || driverText.contains(QLatin1String("deadlock detected")))
        return QStringLiteral("Baza de date este ocupata de alt calculator. Reincercati.");
    return QStringLiteral("Eroare la baza de date: %1").arg(driverText);
}

bool Database::isServerLocation(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql:/"), Qt::CaseInsensitive) ||
           location.startsWith(QLatin1String("postgres:/"), Qt::CaseInsensitive);
}

QString Database::cleanLocation(const QString &location)
{
    QString t = location.trimmed();
    if (!isServerLocation(t))
        return QDir::cleanPath(t);
    // A connection passed through a path function comes back with one slash after the scheme.
    static const QRegularExpression scheme(QStringLiteral("^(postgres(?:ql)?):/+"), QRegularExpression::CaseInsensitiveOption);
    return t.replace(scheme, QStringLiteral("\\1://"));
}

Database::Database(const QString &folder, bool readOnly)
{
    if (isServerLocation(folder)) {
        folder_ = cleanLocation(folder);
        openServer(folder_, readOnly);
        return;
    }
    folder_ = QDir::cleanPath(folder);
    open(folder_ + u'/' + QString::fromLatin1(FileName), readOnly);
}

void Database::openServer(const QString &connection, bool readOnly)
{
    const ServerConnection c = parseConnection(connection);
    dialect_ = Dialect::PostgreSQL;
    path_ = connection;
    name_ = QStringLiteral("valdora-%1").arg(connectionCounter.fetch_add(1));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    db_.setHostName(c.host);
    db_.setPort(c.port);
    db_.setDatabaseName(c.database);
    db_.setUserName(c.user);
    // The password comes from libpq's own places (password file, PGPASSWORD).
    QString options = QStringLiteral("connect_timeout=10;application_name=valdora");
    if (!c.schema.isEmpty())
        options += QStringLiteral(";options='-c search_path=%1'").arg(c.schema);
    db_.setConnectOptions(options);
    if (!db_.open())
        throw DbError(QStringLiteral("Nu se poate deschide baza de date %1: %2").arg(path_, db_.lastError().text()));
    exec(QStringLiteral("SET client_min_messages = warning"));
    if (!c.schema.isEmpty() && !readOnly)
        exec(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(c.schema));
    installServerFiles();
    if (!readOnly)
        installServerFunctions();
    else
        exec(QStringLiteral("SET default_transaction_read_only = on"));
}

void Database::installServerFunctions()
{
    const auto ready = [this] { return scalar(QStringLiteral("SELECT to_regclass('valdora_files') IS NOT NULL")).toBool(); };
    if (ready())
        return;
    // Two workstations starting on a new server make the functions once.
    exec(QStringLiteral("SELECT pg_advisory_lock(hashtext('valdora-setup'))"));
    try {
        if (!ready())
            for (const char *statement : serverSetup)
                exec(QString::fromLatin1(statement));
    } catch (...) {
        exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext('valdora-setup'))"));
        throw;
    }
    exec(QStringLiteral("SELECT pg_advisory_unlock(hashtext('valdora-setup'))"));
}

Database::Database(AtFile, const QString &filePath, bool readOnly)
{
    folder_ = QFileInfo(filePath).absolutePath();
    open(filePath, readOnly);
}

void Database::open(const QString &path, bool readOnly)
{
    path_ = QDir::cleanPath(path);
    if (readOnly) {
        // A read-only connection cannot roll back a hot journal and fails on it.
        try {
            recoverJournal(path_);
        } catch (const DbError &) {
            // The read-only open below reports what is wrong.
        }
    }
    if (!readOnly)
        QDir().mkpath(QFileInfo(path_).absolutePath());
    name_ = QStringLiteral("valdora-%1").arg(connectionCounter.fetch_add(1));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db_.setDatabaseName(path_);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(BusyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db_.setConnectOptions(options);
    if (!db_.open())
        throw DbError(QStringLiteral("Nu se poate deschide baza de date %1: %2").arg(path_, db_.lastError().text()));
    registerFunctions();
    // Never WAL: the file may live on a network share.
    if (!readOnly)
        exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
    exec(QStringLiteral("PRAGMA synchronous=FULL"));
}

Database::~Database()
{
    forgetServer(this);
    prepared_.clear();
    if (name_.isEmpty())
        return;
    db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(name_);
}

sqlite3 *Database::handle()
{
    if (onServer())
        throw DbError(QStringLiteral("Conexiune SQLite indisponibila"));
    const QVariant v = db_.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        throw DbError(QStringLiteral("Conexiune SQLite indisponibila"));
    return *static_cast<sqlite3 *const *>(v.constData());
}

bool Database::inTransaction()
{
    if (onServer())
        return serverTransaction_;
    return sqlite3_get_autocommit(handle()) == 0;
}

void Database::begin()
{
    if (!onServer()) {
        exec(QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    exec(QStringLiteral("BEGIN"));
    // One writer at a time per database, as in the embedded file: what a
    // transaction read stays true until it commits.
    exec(QStringLiteral("SELECT pg_advisory_xact_lock(hashtext(current_schema()))"));
}

void Database::commitTransaction()
{
    if (onServer()) {
        if (!batch_.isEmpty()) {
            // The gathered writes and the commit in one trip: the commit runs only when
            // every write before it did, and a failure on the way is read and thrown.
            batch_ += QStringLiteral("COMMIT;\n");
            try {
                sendBatch();
            } catch (const DbError &) {
                rollbackTransaction();
                throw;
            }
            serverTransaction_ = false;
            return;
        }
        // A server transaction in which a statement failed ends in a rollback when
        // asked to commit, without an error: ask it first, so that never passes for a commit.
        try {
            exec(QStringLiteral("SELECT 1"));
        } catch (const DbError &) {
            rollbackTransaction();
            throw DbError(QStringLiteral("Tranzactia nu s-a putut incheia: nimic nu a fost salvat."));
        }
        exec(QStringLiteral("COMMIT"));
        return;
    }
    exec(QStringLiteral("COMMIT"));
}

void Database::rollbackTransaction()
{
    exec(QStringLiteral("ROLLBACK"));
}

QString Database::translated(const QString &sql)
{
    if (!onServer())
        return sql;
    auto it = translations_.find(sql);
    if (it == translations_.end())
        it = translations_.emplace(sql, serverSql(sql)).first;
    return it->second;
}

void Database::registerFunctions()
{
    sqlite3 *h = handle();
    sqlite3_create_function_v2(h, "ROLNUM", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, rolnum, nullptr, nullptr,
                               nullptr);
    sqlite3_create_collation_v2(h, "RO", SQLITE_UTF8, nullptr, romanianCompare, nullptr);
}

QSqlQuery Database::exec(const QString &sql, const QVariantList &params)
{
    sendBatch();
    QSqlQuery q(db_);
    // On the server a forward-only query streams its rows, and the next statement on the
    // connection drops what was not read yet: there the whole result is fetched at once.
    q.setForwardOnly(!onServer());
    if (onServer()) {
        // One trip to the server: a statement run once is sent with its values written in as
        // quoted literals, escaped by the driver as it escapes the values of a prepared
        // statement, so the server infers each value's type from where it stands, as it does
        // for a prepared statement's parameters. Statements a run repeats are prepared
        // (execPrepared); transaction control and schema statements cannot be.
        // A table dropped or altered is looked up again; the transaction's state follows
        // its control statements, whoever runs them.
        const QString head = sql.trimmed().left(17).toUpper();
        if (head.startsWith(QLatin1String("DROP")) || head.startsWith(QLatin1String("ALTER")))
            forgetServer(this);
        const bool opens = head.startsWith(QLatin1String("BEGIN")) || head.startsWith(QLatin1String("START TRANSACTION"));
        if (head == QLatin1String("COMMIT") || head == QLatin1String("END") ||
            (head.startsWith(QLatin1String("ROLLBACK")) && !head.contains(QLatin1String(" TO"))))
            serverTransaction_ = false; // ended even when the statement fails
        const QString text = params.isEmpty() ? translated(sql) : withValues(db_.driver(), translated(sql), params);
        if (!q.exec(text))
            throw DbError(describeSqlError(q.lastError().text()));
        if (opens)
            serverTransaction_ = true;
        return q;
    }
    if (!q.prepare(translated(sql)))
        throw DbError(describeSqlError(q.lastError().text()) + QStringLiteral("\n") + sql);
    for (const QVariant &p : params)
        q.addBindValue(p);
    if (!q.exec())
        throw DbError(describeSqlError(q.lastError().text()));
    return q;
}

QSqlQuery &Database::execPrepared(const QString &sql, const QVariantList &params)
{
    sendBatch();
    auto it = prepared_.find(sql);
    if (it == prepared_.end()) {
        auto q = std::make_unique<QSqlQuery>(db_);
        q->setForwardOnly(!onServer());
        if (onServer() && params.isEmpty()) {
            // Kept but run as text each time (savepoints cannot be prepared on the server).
            const QString text = translated(sql);
            it = prepared_.emplace(sql, std::move(q)).first;
            QSqlQuery &kept = *it->second;
            if (!kept.exec(text)) {
                const QString error = describeSqlError(kept.lastError().text());
                prepared_.erase(it);
                throw DbError(error);
            }
            return kept;
        }
        if (!q->prepare(translated(sql)))
            throw DbError(describeSqlError(q->lastError().text()) + QStringLiteral("\n") + sql);
        it = prepared_.emplace(sql, std::move(q)).first;
    }
    QSqlQuery &q = *it->second;
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params[i]);
    if (!(onServer() && params.isEmpty() ? q.exec(translated(sql)) : q.exec())) {
        const QString error = describeSqlError(q.lastError().text());
        prepared_.erase(it); // prepared again next time, against the schema as it is then
        throw DbError(error);
    }
    return q;
}

int Database::runPrepared(const QString &sql, const QVariantList &params)
{
    if (batching_) {
        queue(sql, params);
        return -1; // not known until the batch is sent
    }
    QSqlQuery &q = execPrepared(sql, params);
    const int changed = q.numRowsAffected();
    q.finish();
    return changed;
}

const QVariant &ReadRows::value(const QVariantList &row, const QString &name) const
{
    const int i = column(name);
    if (i < 0 || i >= row.size())
        throw DbError(QStringLiteral("Coloana %1 lipseste din citire.").arg(name));
    return row.at(i);
}

std::vector<ReadRows> Database::readTogether(const std::vector<Read> &reads)
{
    std::vector<ReadRows> out(reads.size());
    if (!onServer()) {
        for (size_t i = 0; i < reads.size(); ++i) {
            QSqlQuery &q = execPrepared(reads[i].sql, reads[i].params);
            out[i].columns = columnsOf(q);
            readRows(q, out[i]);
            q.finish();
        }
        return out;
    }
    // Each read prepared once; then all of them executed in one text, one result after another.
    sendBatch();
    QString text;
    QStringList calls;
    for (const Read &r : reads)
        calls << preparedCall(r.sql, r.params, text);
    const qsizetype prepares = unsent_.size();
    text += calls.join(QStringLiteral(";\n"));
    std::vector<QStringList> known;
    withServerMemory(this, [&](auto &, ServerMemory &m) {
        for (const Read &r : reads)
            if (const auto it = m.readColumns.constFind(r.sql); it != m.readColumns.constEnd())
                known.push_back(*it);
        return 0;
    });
    const bool described = known.size() == reads.size();
    QSqlQuery q(db_);
    // Until every read's columns are known, rows are read as they come and described by
    // the driver, which then looks nothing up on the connection; later each result comes whole.
    q.setForwardOnly(!described);
    bool ok = q.exec(text);
    size_t read = 0;
    for (qsizetype result = 0; ok; ++result) {
        if (result >= prepares && read < reads.size()) {
            ReadRows &rows = out[read];
            rows.columns = described ? known[read] : columnsOf(q);
            ++read;
            readRows(q, rows);
        }
        if (!q.nextResult())
            break;
    }
    const QSqlError error = q.lastError();
    const QStringList made = std::exchange(unsent_, QStringList());
    if (!ok || error.isValid() || read != reads.size()) {
        for (const QString &sql : made)
            batchStatements_.erase(sql);
        throw DbError(describeSqlError(error.isValid() ? error.text() : QStringLiteral("Raspuns incomplet de la server.")));
    }
    if (!described)
        withServerMemory(this, [&](auto &, ServerMemory &m) {
            for (size_t i = 0; i < reads.size(); ++i)
                m.readColumns.insert(reads[i].sql, out[i].columns);
            return 0;
        });
    return out;
}

QString Database::preparedCall(const QString &sql, const QVariantList &params, QString &text)
{
    // Prepared once per connection, so the server parses and plans a statement once, not
    // once a row; a name is never reused, whether or not a failed text made it.
    auto it = batchStatements_.find(sql);
    if (it == batchStatements_.end()) {
        const QStringList pieces = checkedPieces(translated(sql), params);
        QString body = pieces.front();
        for (qsizetype i = 1; i < pieces.size(); ++i)
            body += u'$' + QString::number(i) + pieces[i];
        const QString name = QStringLiteral("vb%1").arg(++batchNames_);
        text += QStringLiteral("PREPARE %1 AS %2;\n").arg(name, body);
        it = batchStatements_.emplace(sql, BatchStatement{name, params.size()}).first;
        unsent_ << sql;
    } else {
        checkParameterCount(it->second.params, params, sql);
    }
    QString call = QStringLiteral("EXECUTE ") + it->second.name;
    if (!params.isEmpty()) {
        call += u'(';
        for (qsizetype i = 0; i < params.size(); ++i) {
            if (i > 0)
                call += u',';
            call += literalOf(db_.driver(), params[i]);
        }
        call += u')';
    }
    return call;
}

void Database::queue(const QString &sql, const QVariantList &params)
{
    if (params.isEmpty()) {
        // Savepoints and the like: sent as they are (they cannot be prepared).
        batch_ += translated(sql) + QStringLiteral(";\n");
    } else {
        const QString call = preparedCall(sql, params, batch_);
        batch_ += call + QStringLiteral(";\n");
    }
    if (batch_.size() > BatchLimit)
        sendBatch();
}

void Database::sendBatch()
{
    if (batch_.isEmpty())
        return;
    const QString text = std::exchange(batch_, QString());
    const QStringList made = std::exchange(unsent_, QStringList());
    QSqlQuery q(db_);
    // The driver answers for the first statement of the text: the others' results are
    // read one by one, so a failure further on is never taken for success.
    bool sent = q.exec(text);
    while (sent && q.nextResult()) {
    }
    if (!sent || q.lastError().isValid()) {
        // What the batch was to prepare is made again under new names.
        for (const QString &sql : made)
            batchStatements_.erase(sql);
        throw DbError(describeSqlError(q.lastError().text()));
    }
}

void Database::dropBatch()
{
    batch_.clear();
    for (const QString &sql : std::exchange(unsent_, QStringList()))
        batchStatements_.erase(sql);
    batching_ = false;
}

WriteBatch::WriteBatch(Database &db) : db_(db)
{
    if (db_.batching_)
        throw DbError(QStringLiteral("Un lot de scrieri este deja deschis."));
    // The file runs each write at once: nothing to gather.
    db_.batching_ = db_.onServer();
}

WriteBatch::~WriteBatch() { db_.dropBatch(); }

void WriteBatch::send()
{
    db_.batching_ = false;
    db_.sendBatch();
}

QVariant Database::scalar(const QString &sql, const QVariantList &params)
{
    QSqlQuery q = exec(sql, params);
    return q.next() ? q.value(0) : QVariant();
}

qint64 Database::count(const QString &table)
{
    return scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong();
}

QStringList Database::tables()
{
    QStringList out;
    if (onServer()) {
        // Named as the catalogue names them (the server keeps them in lower case).
        QSqlQuery q = exec(QStringLiteral("SELECT table_name FROM information_schema.tables WHERE "
                                          "table_schema=current_schema() AND table_type='BASE TABLE' AND "
                                          "table_name<>'valdora_files'"));
        while (q.next()) {
            const QString name = q.value(0).toString();
            const TableDef *t = schema::table(name);
            out << (t ? t->name : name);
        }
        out.sort();
        return out;
    }
    QSqlQuery q = exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool Database::hasTable(const QString &table)
{
    if (onServer()) {
        const QString key = table.toLower();
        if (withServerMemory(this, [&](auto &, ServerMemory &m) { return m.tables.contains(key); }))
            return true;
        const bool present = scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                                   "table_schema=current_schema() AND table_name=?"),
                                    {key})
                                 .toInt() > 0;
        if (present)
            withServerMemory(this, [&](auto &, ServerMemory &m) { return m.tables.insert(key); });
        return present;
    }
    return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type='table' AND lower(name)=lower(?)"),
                  {table})
               .toInt() > 0;
}

QStringList Database::columns(const QString &table)
{
    QStringList out;
    if (onServer()) {
        const TableDef *def = schema::table(table);
        QSqlQuery q = exec(QStringLiteral("SELECT column_name FROM information_schema.columns WHERE "
                                          "table_schema=current_schema() AND table_name=lower(?) AND "
                                          "column_name<>'rowid' ORDER BY ordinal_position"),
                           {table});
        while (q.next()) {
            const QString name = q.value(0).toString();
            const Column *c = def ? def->column(name) : nullptr;
            out << (c ? c->name : name);
        }
        return out;
    }
    QSqlQuery q = exec(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        out << q.value(0).toString();
    return out;
}

bool Database::hasColumn(const QString &table, const QString &column)
{
    return columns(table).contains(column, Qt::CaseInsensitive);
}

QString Database::declaredType(const QString &table, const QString &column)
{
    if (onServer()) {
        // The server keeps widths in the checks; the catalogue tells the type.
        const TableDef *def = schema::table(table);
        const Column *c = def ? def->column(column) : nullptr;
        return c && hasColumn(table, column) ? c->declaredType() : QString();
    }
    QSqlQuery q = exec(QStringLiteral("SELECT type FROM pragma_table_info(?) WHERE lower(name)=lower(?)"), {table, column});
    return q.next() ? q.value(0).toString() : QString();
}

void Database::recoverJournal(const QString &filePath)
{
    const QFileInfo file(filePath);
    if (!QFileInfo::exists(filePath + QStringLiteral("-journal")) || !file.isWritable())
        return;
    // Only a writable connection may roll a hot journal back; SQLite does it
    // on the first read. A journal still in use by a live writer is left alone.
    Database d(AtFile{}, filePath, false);
    d.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master"));
}

Database::FileCheck Database::inspectLocation(const QString &location, const QStringList &tables)
{
    if (!isServerLocation(location))
        return inspectFile(QDir::cleanPath(location) + u'/' + QString::fromLatin1(FileName), tables);
    try {
        Database d(cleanLocation(location), true);
        const QStringList present = d.tables();
        for (const QString &t : tables)
            if (!present.contains(t, Qt::CaseInsensitive))
                return {FileState::Incomplete, {}};
        return {FileState::Ready, {}};
    } catch (const DbError &e) {
        return {FileState::Unreadable, e.message()};
    }
}

Database::FileCheck Database::inspectFile(const QString &filePath, const QStringList &tables)
{
    if (!QFileInfo::exists(filePath))
        return {FileState::Missing, {}};
    try {
        recoverJournal(filePath);
        Database d(AtFile{}, filePath, true);
        const QStringList present = d.tables(); // fails here on a file that is not a database
        for (const QString &t : tables)
            if (!present.contains(t, Qt::CaseInsensitive))
                return {FileState::Incomplete, {}};
        return {FileState::Ready, {}};
    } catch (const DbError &e) {
        return {FileState::Unreadable, e.message()};
    }
}

bool Database::fileHasTables(const QString &filePath, const QStringList &tables)
{
    return inspectFile(filePath, tables).ready();
}

} // namespace valdora
