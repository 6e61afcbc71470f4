/*
 * Keeps the register of issued certificates, either in an SQLite file or on a PostgreSQL server,
 * each object through a Qt SQL connection with a name of its own. The constructor opens the
 * connection and then prepares the schema, creating the tables or upgrading older ones inside a
 * write transaction; a missing SQLite file is first built under a temporary name and renamed into
 * place. Each writing method calls beginWrite, runs its statements, commits, and on any exception
 * rolls back and rethrows. Every failed statement ends in fail, which turns the driver's error
 * into a RegisterError worded for the operator, and bookLines reads through a cloned connection
 * that it hands to the cursor it returns.
 */
#include "CertificateRegister.h"

#include "RegisterColumns.h"
#include "RegisterError.h"
#include "RegisterLineCursor.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>
#include <QUuid>
#include <QVariant>

#include <atomic>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// SQLite's primary result codes that say why a statement failed.
constexpr int kSqliteBusy = 5;
constexpr int kSqliteLocked = 6;
constexpr int kSqliteReadOnly = 8;
constexpr int kSqliteCorrupt = 11;
constexpr int kSqliteNotADatabase = 26;

// A line counts as spoiled only when it has a non-empty reason; COALESCE makes NULL and '' both
// read as not spoiled.
const QString kSpoiled = u"COALESCE(spoiled_reason, '') <> ''"_s;

// Earlier reasons of a spoiled blank come first, each after the one before.
const QString kReasonSeparator = u"; "_s;

QString connectionName()
{
    // Qt keys connections by name, so each register and each book cursor needs a distinct one; the
    // atomic counter keeps the names distinct even when registers are made on several threads.
    static std::atomic<int> counter {0};
    return u"vorsela-register-%1"_s.arg(++counter);
}

QString readOnlyRefusal(const QString& where)
{
    return u"Журнал выданных свидетельств (%1) открыт только для чтения: это рабочее место "
           u"не может в него записывать."_s.arg(where);
}

// What a search compares: the text in small letters, with ё as е, since people type either.
QString searchKey(const QString& text) { return text.toLower().replace(u'ё', u'е'); }

// Compact JSON, such as ["a","b"], which textList reads back with its count checked.
QString jsonList(const QStringList& texts)
{
    return QString::fromUtf8(
        QJsonDocument(QJsonArray::fromStringList(texts)).toJson(QJsonDocument::Compact));
}

// The texts of a JSON array with exactly `count` texts; nothing for anything else.
std::optional<QStringList> textList(const QString& json, int count)
{
    // For example, an array of five texts where kHourCount is six, or a number among the texts,
    // gives nothing, and entry reports the record as damaged.
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isArray() || document.array().size() != count)
        return std::nullopt;
    QStringList texts;
    for (const QJsonValue value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        texts.append(value.toString());
    }
    return texts;
}

} // namespace

// The default mode builds a missing SQLite file aside and renames it into place.
CertificateRegister::CertificateRegister(const RegisterLocation& location, int busyTimeoutMs)
    : CertificateRegister(location, busyTimeoutMs, NewFile::MadeAside)
{
}

CertificateRegister::CertificateRegister(
    const RegisterLocation& location, int busyTimeoutMs, NewFile newFile)
    : fLocation(location),
      fDialect(location.kind),
      fConnection(connectionName()),
      fBusyTimeoutMs(busyTimeoutMs)
{
    // Only a file that is missing is built aside; a dangling symbolic link is not treated as
    // missing, so nothing is made beside it and open deals with the path as it stands.
    if (fLocation.kind == RegisterLocation::Kind::SQLite && newFile == NewFile::MadeAside
        && !QFileInfo(fLocation.file).exists() && !QFileInfo(fLocation.file).isSymLink())
        makeFileAside();
    try {
        open();
        prepareSchema();
    } catch (...) {
        QSqlDatabase::database(fConnection, false).close();
        QSqlDatabase::removeDatabase(fConnection);
        throw;
    }
}

CertificateRegister::~CertificateRegister()
{
    // The handle from database() is a temporary, so no copy of the connection is still alive when
    // removeDatabase runs.
    QSqlDatabase::database(fConnection, false).close();
    QSqlDatabase::removeDatabase(fConnection);
}

namespace {

void removeSqliteFiles(const QString& file)
{
    // Besides the database itself, this removes the write-ahead, shared-memory and rollback
    // journal files that SQLite may leave beside it.
    for (const QString& suffix : {u""_s, u"-wal"_s, u"-shm"_s, u"-journal"_s})
        QFile::remove(file + suffix);
}

} // namespace

void CertificateRegister::makeFileAside()
{
    // A random UUID in the name keeps two desks that build a new register at the same moment from
    // writing into the same file.
    const QString aside
        = fLocation.file + u".new-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // The nested register is made with MadeInPlace, so it writes the schema straight into the
    // aside file instead of building yet another file aside.
    try {
        // Closed when it ends, which writes its journal into the file and removes it.
        const CertificateRegister made(
            RegisterLocation::sqliteFile(aside), fBusyTimeoutMs, NewFile::MadeInPlace);
    } catch (const RegisterError& error) {
        removeSqliteFiles(aside);
        // The message names the temporary file; replacing that name with the real location shows
        // the operator the file they know.
        throw RegisterError(
            QString(error.message())
                .replace(RegisterLocation::sqliteFile(aside).describe(), fLocation.describe()));
    } catch (...) {
        removeSqliteFiles(aside);
        throw;
    }
    // Renaming never replaces a file: where another desk's new register came first, this
    // one is dropped and that one is opened.
    if (!QFile::rename(aside, fLocation.file))
        removeSqliteFiles(aside);
}

void CertificateRegister::open()
{
    QSqlDatabase db = QSqlDatabase::addDatabase(fDialect.driver(), fConnection);
    // The handle is invalid when the dialect's driver cannot be loaded.
    if (!db.isValid())
        throw RegisterError(u"Журнал выданных свидетельств недоступен: в системе нет "
                            u"драйвера базы данных %1."_s.arg(fDialect.driver()));
    if (fLocation.kind == RegisterLocation::Kind::SQLite) {
        if (QFileInfo(fLocation.file).isDir())
            throw RegisterError(u"Журнал выданных свидетельств (%1) недоступен: на месте "
                                u"файла журнала находится папка."_s.arg(fLocation.describe()));
        // No start of the program leaves an empty file: one is what remains of a register
        // that was cut off, and taking it as a new register would begin the numbers again.
        if (QFileInfo(fLocation.file).isFile() && QFileInfo(fLocation.file).size() == 0)
            throw RegisterError(u"Журнал выданных свидетельств (%1) недоступен: файл журнала "
                                u"пуст (0 байт), его содержимое утеряно — возможно, при записи "
                                u"на переполненный диск. Файл оставлен как есть; восстановите "
                                u"журнал из резервной копии."_s.arg(fLocation.describe()));
        // A file that exists but that this desk may not change, or whose folder takes no
        // journal files, is read as it is.
        const QFileInfo file(fLocation.file);
        // A file that does not exist yet is never read-only here, because opening it will create
        // it. An existing file is read-only when either the file itself or its folder (where the
        // journal files go) cannot be written.
        fReadOnly
            = file.exists() && (!file.isWritable() || !QFileInfo(file.absolutePath()).isWritable());
        // SQLite waits up to this many milliseconds for a lock held by another desk before it
        // reports busy.
        QString options = u"QSQLITE_BUSY_TIMEOUT=%1"_s.arg(fBusyTimeoutMs);
        if (fReadOnly)
            options += u";QSQLITE_OPEN_READONLY"_s;
        // A write-ahead-journal file is read through a shared-memory file beside it; where
        // there is none and this desk cannot create one, no desk has the file open, and it
        // is read as a file nobody changes meanwhile.
        if (fReadOnly && !QFileInfo::exists(fLocation.file + u"-shm"_s)
            && !QFileInfo(file.absolutePath()).isWritable()) {
            // The immutable=1 URI makes SQLite read without taking locks or looking for journal
            // files. The path is fully encoded so that characters such as spaces or # in it do not
            // break the URI, and QSQLITE_OPEN_URI makes the driver parse the name as a URI.
            db.setDatabaseName(
                QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
                + u"?immutable=1"_s);
            options += u";QSQLITE_OPEN_URI"_s;
        } else {
            db.setDatabaseName(fLocation.file);
        }
        db.setConnectOptions(options);
    } else {
        db.setHostName(fLocation.host);
        db.setPort(fLocation.port);
        db.setDatabaseName(fLocation.database);
        db.setUserName(fLocation.user);
        // connect_timeout is in seconds, so an unreachable server fails after five seconds instead
        // of hanging.
        db.setConnectOptions(u"connect_timeout=5"_s);
    }
    if (!db.open())
        throw RegisterError(u"Журнал выданных свидетельств (%1) недоступен: %2"_s.arg(
            fLocation.describe(), db.lastError().text()));
    // SQLite takes its busy timeout as a connection option; on the server the dialect's statements
    // set it once the connection is open.
    if (fLocation.kind == RegisterLocation::Kind::PostgreSQL)
        for (const QString& statement : fDialect.busyTimeout(fBusyTimeoutMs))
            exec(statement);
}

void CertificateRegister::prepareSchema()
{
    // 0 means the dialect's version statements found no row, so the database holds no register
    // yet.
    int version = schemaVersion();
    if (version == 0 && fReadOnly)
        throw RegisterError(u"Журнал выданных свидетельств (%1) недоступен: файл только для "
                            u"чтения, а журнала в нём ещё нет."_s.arg(fLocation.describe()));
    if (version == 0) {
        // Counting tables tells an empty database, which is made into a register, apart from one
        // that holds something else, which is left untouched.
        QSqlQuery tables = prepared(fDialect.countTables());
        exec(tables);
        tables.next();
        const int count = tables.value(0).toInt();
        tables.finish();
        // The tables may be those another desk has just made the register with.
        if (count > 0)
            version = schemaVersion();
        if (count > 0 && version == 0)
            throw RegisterError(
                u"%1 — не журнал выданных свидетельств: в базе данных есть "
                u"другие таблицы. Она оставлена как есть."_s.arg(fLocation.describe()));
        // Readers never wait for a writer, and a crash in the middle of a write leaves
        // the register as it was before it.
        if (fLocation.kind == RegisterLocation::Kind::SQLite)
            exec(u"PRAGMA journal_mode = WAL"_s);
        // The tables are created under the write lock so that two desks starting at once cannot
        // both create them.
        beginWrite();
        try {
            // Another desk may have created the tables while this one waited.
            version = schemaVersion();
            if (version == 0) {
                for (const QString& statement : fDialect.createSchema())
                    exec(statement);
                for (const QString& statement : fDialect.writeVersion(kSchemaVersion))
                    exec(statement);
                version = kSchemaVersion;
            }
            exec(u"COMMIT"_s);
        } catch (...) {
            rollback();
            throw;
        }
    }
    // A newer version is refused even when the register is read-only, since this program cannot
    // know its columns.
    if (version > kSchemaVersion)
        throw RegisterError(u"Журнал выданных свидетельств (%1) записан более новой версией "
                            u"программы; эта версия его не меняет."_s.arg(fLocation.describe()));
    if (!fReadOnly) {
        // On the server a login may be allowed to read but not to write. A row saying false
        // switches the register to read-only, while no row at all leaves it writable.
        QSqlQuery allowed = prepared(fDialect.canWrite());
        exec(allowed);
        fReadOnly = allowed.next() && !allowed.value(0).toBool();
    }
    fVersion = version;
    // A register this desk may only read is read in its own version.
    if (fVersion < kSchemaVersion && !fReadOnly)
        upgradeSchema();
}

void CertificateRegister::upgradeSchema()
{
    // Taking the write lock before reading the version means only one desk runs the upgrade
    // statements.
    beginWrite();
    try {
        // Another desk may have brought the tables up to date while this one waited.
        int version = schemaVersion();
        // For example, a register at version 1 with kSchemaVersion 3 runs upgradeFrom(1), then
        // upgradeFrom(2), and records 3. A register already up to date runs no upgrade step and
        // only writes its version again.
        for (; version < kSchemaVersion; ++version)
            for (const QString& statement : fDialect.upgradeFrom(version))
                exec(statement);
        for (const QString& statement : fDialect.writeVersion(version))
            exec(statement);
        exec(u"COMMIT"_s);
        // fVersion changes only after the commit, so a failed upgrade leaves lineColumns reading
        // the old columns.
        fVersion = version;
    } catch (...) {
        rollback();
        throw;
    }
}

int CertificateRegister::schemaVersion() const
{
    // The first statement that yields a row decides the version, so the dialect may list
    // fallbacks; when none yields a row the result is 0.
    for (const QString& statement : fDialect.readVersion()) {
        QSqlQuery query = prepared(statement);
        exec(query);
        if (query.next())
            return query.value(0).toInt();
    }
    return 0;
}

QString CertificateRegister::lineColumns(const QString& table) const
{
    QStringList columns;
    // A column that a register of an earlier schema lacks (the desk before the second, the
    // day a blank was spoiled before the third) reads as empty.
    for (const RegisterColumn& column : registerColumns())
        columns.append(fVersion >= column.sinceVersion ? table + column.name : u"''"_s);
    return columns.join(u", "_s);
}

void CertificateRegister::refuseWhenReadOnly() const
{
    if (fReadOnly)
        throw RegisterError(readOnlyRefusal(fLocation.describe()));
}

QList<qint64> CertificateRegister::record(const QList<RegisterEntry>& entries)
{
    QList<qint64> numbers;
    // An empty list returns at once, without the read-only check or the write lock.
    if (entries.isEmpty())
        return numbers;
    refuseWhenReadOnly();
    beginWrite();
    try {
        // The highest number is read inside the write lock, so two desks never give out the same
        // number; an empty register starts at 1.
        QSqlQuery last = prepared(u"SELECT COALESCE(MAX(number), 0) FROM certificates"_s);
        exec(last);
        last.next();
        qint64 number = last.value(0).toLongLong();
        // finish releases this result before the inserts run on the same connection.
        last.finish();

        QStringList columns;
        for (const RegisterColumn& column : registerColumns()) {
            if (column.recorded)
                columns.append(column.name);
        }
        columns.append(u"search_text"_s);
        // One placeholder per column; the values below are bound in the same order as
        // registerColumns lists them.
        QSqlQuery line = prepared(u"INSERT INTO certificates (%1) VALUES (%2)"_s.arg(
            columns.join(u", "_s), QStringList(columns.size(), u"?"_s).join(u", "_s)));
        QSqlQuery texts
            = prepared(u"INSERT INTO certificate_texts (number, school, school_2, locality, "
                       u"hours, grades, fields) VALUES (?, ?, ?, ?, ?, ?, ?)"_s);
        // For example, when the highest number is 41, three entries get 42, 43 and 44, all
        // committed together or not at all.
        for (const RegisterEntry& entry : entries) {
            ++number;
            for (const RegisterColumn& column : registerColumns()) {
                if (column.kind == RegisterColumn::Kind::Number)
                    line.addBindValue(number);
                else if (column.recorded)
                    line.addBindValue(column.stored(entry));
            }
            // Graduate and series are joined by a line break, so a search without a line break
            // cannot match text that runs from the end of one into the other.
            line.addBindValue(searchKey(entry.graduate + u'\n' + entry.series));
            exec(line);

            // The longer texts go into a second table under the same number, which keeps the
            // searched table narrow.
            texts.addBindValue(number);
            texts.addBindValue(storedText(entry.school));
            texts.addBindValue(storedText(entry.school2));
            texts.addBindValue(storedText(entry.locality));
            texts.addBindValue(jsonList(entry.hours));
            texts.addBindValue(jsonList(entry.grades));
            texts.addBindValue(jsonList(entry.fields));
            exec(texts);
            numbers.append(number);
        }
        exec(u"COMMIT"_s);
    } catch (...) {
        rollback();
        throw;
    }
    return numbers;
}

QList<RegisterLine> CertificateRegister::search(const RegisterQuery& query, int limit) const
{
    // The lines are picked from the narrow search index, which a search reads whole, and
    // only the picked ones are read from the table.
    QStringList conditions;
    QVariantList values;
    // An empty or all-blank key adds no text condition, so only the dates filter the lines.
    const QString text = searchKey(query.text);
    if (!text.isEmpty()) {
        // The first version kept ё apart in its search texts.
        conditions.append(fDialect.containsText(
            fVersion >= 2 ? u"search_text"_s : u"replace(search_text, 'ё', 'е')"_s));
        values.append(text);
    }
    if (!query.issuedFrom.isNull()) {
        conditions.append(u"issued_on >= ?"_s);
        values.append(storedDate(query.issuedFrom));
    }
    if (!query.issuedTo.isNull()) {
        conditions.append(u"issued_on <= ?"_s);
        values.append(storedDate(query.issuedTo));
    }
    QString statement = u"SELECT %1 FROM certificates"_s.arg(lineColumns(QString()));
    // The filter runs in a subquery over numbers, and only the lines it picks are read in full.
    if (!conditions.isEmpty())
        statement += u" WHERE number IN (SELECT number FROM certificates WHERE %1)"_s.arg(
            conditions.join(u" AND "_s));
    statement += u" ORDER BY number DESC"_s;
    // A limit of 0 or less returns every matching line, newest first.
    if (limit > 0)
        statement += u" LIMIT %1"_s.arg(limit);
    QSqlQuery select = prepared(statement);
    for (const QVariant& value : values)
        select.addBindValue(value);
    exec(select);
    QList<RegisterLine> lines;
    while (select.next())
        lines.append(registerLineOf(select));
    // A failure while stepping through rows makes next() return false; checking here keeps a
    // broken read from passing as a shorter list.
    if (select.lastError().isValid())
        fail(select);
    return lines;
}

RegisterEntry CertificateRegister::entry(qint64 number) const
{
    QSqlQuery select
        = prepared(u"SELECT %1, t.school, t.school_2, t.locality, t.hours, t.grades, t.fields "
                   u"FROM certificates c JOIN certificate_texts t ON t.number = c.number "
                   u"WHERE c.number = ?"_s.arg(lineColumns(u"c."_s)));
    select.addBindValue(number);
    exec(select);
    if (!select.next())
        throw RegisterError(u"В журнале выданных свидетельств нет записи № %1."_s.arg(number));
    RegisterEntry entry;
    // This fills the RegisterLine part of the entry from the leading line columns.
    static_cast<RegisterLine&>(entry) = registerLineOf(select);
    // The six text columns come right after the line columns, at positions count to count + 5.
    const int kLineColumnCount = int(registerColumns().size());
    entry.school = select.value(kLineColumnCount).toString();
    entry.school2 = select.value(kLineColumnCount + 1).toString();
    entry.locality = select.value(kLineColumnCount + 2).toString();
    const auto hours
        = textList(select.value(kLineColumnCount + 3).toString(), RegisterEntry::kHourCount);
    const auto grades
        = textList(select.value(kLineColumnCount + 4).toString(), RegisterEntry::kGradeCount);
    const auto fields
        = textList(select.value(kLineColumnCount + 5).toString(), RegisterEntry::kFieldCount);
    if (!hours || !grades || !fields)
        throw RegisterError(u"Запись № %1 журнала выданных свидетельств (%2) повреждена."_s.arg(
            QString::number(number), fLocation.describe()));
    entry.hours = *hours;
    entry.grades = *grades;
    entry.fields = *fields;
    return entry;
}

QString CertificateRegister::bookCondition(
    const RegisterBookQuery& query, QVariantList& values) const
{
    // "1 = 1" keeps the result valid as a WHERE clause when no other condition applies.
    QStringList conditions {u"1 = 1"_s};
    if (!query.from.isNull()) {
        conditions.append(fDialect.bookDate() + u" >= ?"_s);
        values.append(storedDate(query.from));
    }
    if (!query.to.isNull()) {
        conditions.append(fDialect.bookDate() + u" <= ?"_s);
        values.append(storedDate(query.to));
    }
    if (query.lines == RegisterBookQuery::Lines::Issued)
        conditions.append(u"NOT ("_s + kSpoiled + u")"_s);
    else if (query.lines == RegisterBookQuery::Lines::Spoiled)
        conditions.append(kSpoiled);
    return conditions.join(u" AND "_s);
}

std::unique_ptr<RegisterLineCursor> CertificateRegister::bookLines(
    const RegisterBookQuery& query) const
{
    QVariantList values;
    const QString condition = bookCondition(query, values);
    // Ordering by date falls back on number, so lines with the same date keep the order they were
    // issued in.
    const QString order = query.order == RegisterBookQuery::Order::ByDate
        ? fDialect.bookDate() + u", number"_s
        : u"number"_s;
    // A connection of the cursor's own: on the server, a query of this one's while the book's
    // rows are still coming would drop the rest of them.
    const QString connection = connectionName();
    std::unique_ptr<RegisterLineCursor> cursor;
    try {
        // The clone copies the connection's settings under a new name but has to be opened on its
        // own.
        QSqlDatabase reader = QSqlDatabase::cloneDatabase(fConnection, connection);
        if (!reader.open())
            throw RegisterError(u"Журнал выданных свидетельств (%1) недоступен: %2"_s.arg(
                fLocation.describe(), reader.lastError().text()));
        auto select = std::make_unique<QSqlQuery>(reader);
        select->setForwardOnly(true);
        if (!select->prepare(u"SELECT %1 FROM certificates WHERE %2 ORDER BY %3"_s.arg(
                lineColumns(QString()), condition, order)))
            fail(*select);
        // The cursor reports its failures through this register's fail, so the register has to
        // outlive the cursor.
        cursor = std::make_unique<RegisterLineCursor>(connection, std::move(select),
            std::move(values), [this](const QSqlQuery& failed) { fail(failed); });
    } catch (...) {
        // Until the cursor holds the connection, a failure leaves it to this handler to close and
        // remove it.
        QSqlDatabase::database(connection, false).close();
        QSqlDatabase::removeDatabase(connection);
        throw;
    }
    cursor->first();
    return cursor;
}

RegisterCounts CertificateRegister::bookCounts(const RegisterBookQuery& query) const
{
    // The counts ignore the lines filter, so both numbers always cover the whole period.
    RegisterBookQuery period = query;
    period.lines = RegisterBookQuery::Lines::All;
    QVariantList values;
    QSqlQuery count = prepared(
        u"SELECT COUNT(*), COALESCE(SUM(CASE WHEN %1 THEN 1 ELSE 0 END), 0) FROM certificates "
        u"WHERE %2"_s.arg(kSpoiled, bookCondition(period, values)));
    for (const QVariant& value : values)
        count.addBindValue(value);
    exec(count);
    if (!count.next())
        fail(count);
    RegisterCounts counts;
    counts.spoiled = count.value(1).toLongLong();
    // Issued is the total minus the spoiled; for example, 120 lines of which 4 are spoiled give
    // 116 issued.
    counts.issued = count.value(0).toLongLong() - counts.spoiled;
    return counts;
}

void CertificateRegister::markSpoiled(qint64 number, const QString& reason, const QDate& on)
{
    if (reason.trimmed().isEmpty())
        throw RegisterError(u"Укажите, почему бланк испорчен."_s);
    refuseWhenReadOnly();
    beginWrite();
    try {
        // The first reason is stored as it is, and later ones are appended after the separator, so
        // "torn" followed by "stained" reads "torn; stained". The date of the first spoiling is
        // kept.
        QSqlQuery update = prepared(u"UPDATE certificates SET spoiled_reason = CASE "
                                    u"WHEN spoiled_reason IS NULL OR spoiled_reason = '' THEN ? "
                                    u"ELSE spoiled_reason || ? || ? END, spoiled_on = CASE "
                                    u"WHEN spoiled_on = '' THEN ? ELSE spoiled_on END "
                                    u"WHERE number = ?"_s);
        update.addBindValue(reason.trimmed());
        update.addBindValue(kReasonSeparator);
        update.addBindValue(reason.trimmed());
        update.addBindValue(storedDate(on));
        update.addBindValue(number);
        exec(update);
        // Zero rows means no such number; the throw leads to the rollback below.
        if (update.numRowsAffected() != 1)
            throw RegisterError(u"В журнале выданных свидетельств нет записи № %1."_s.arg(number));
        exec(u"COMMIT"_s);
    } catch (...) {
        rollback();
        throw;
    }
}

QSqlQuery CertificateRegister::prepared(const QString& statement) const
{
    // Forward-only queries keep no rows already read, which is all a single pass over the results
    // needs.
    QSqlQuery query(QSqlDatabase::database(fConnection));
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        fail(query);
    return query;
}

void CertificateRegister::exec(QSqlQuery& query) const
{
    if (!query.exec())
        fail(query);
}

void CertificateRegister::exec(const QString& statement) const
{
    QSqlQuery query(QSqlDatabase::database(fConnection));
    if (!query.exec(statement))
        fail(query);
}

void CertificateRegister::beginWrite() const
{
    try {
        bool taken = true;
        {
            QSqlQuery attempt(QSqlDatabase::database(fConnection));
            // A busy error means another desk holds the write lock, so this attempt gives up
            // without failing; any other error goes to fail.
            for (const QString& statement : fDialect.tryBeginWrite()) {
                if (!attempt.exec(statement)) {
                    if (!busy(attempt.lastError()))
                        fail(attempt);
                    taken = false;
                    break;
                }
            }
            // Where the dialect's last statement returns a row, its value decides whether the lock
            // was taken.
            if (taken && attempt.next())
                taken = attempt.value(0).toBool();
        }
        // The wait of fBusyTimeoutMs is set for the statements that follow, whether or not the
        // lock was taken.
        for (const QString& statement : fDialect.busyTimeout(fBusyTimeoutMs))
            exec(statement);
        if (taken)
            return;
        // The notice comes before the blocking wait, so the operator learns that another desk is
        // writing.
        if (fWaitNotice)
            fWaitNotice();
        for (const QString& statement : fDialect.waitForWriteLock())
            exec(statement);
    } catch (...) {
        // Anything begun before the failure is rolled back so that the connection is not left
        // inside a transaction.
        rollback();
        throw;
    }
}

bool CertificateRegister::busy(const QSqlError& error) const
{
    if (fLocation.kind == RegisterLocation::Kind::SQLite) {
        // The low byte of an SQLite extended result code is its primary code, so every variant of
        // busy and locked is caught.
        const int code = error.nativeErrorCode().toInt() & 0xff;
        return code == kSqliteBusy || code == kSqliteLocked;
    }
    // 55P03 is PostgreSQL's code for a lock that is not available.
    return error.nativeErrorCode() == u"55P03"_s;
}

void CertificateRegister::rollback() const
{
    // The outcome is ignored; the rollback only has to leave no transaction open.
    QSqlQuery(QSqlDatabase::database(fConnection)).exec(u"ROLLBACK"_s);
}

void CertificateRegister::fail(const QSqlQuery& query) const
{
    const QSqlError error = query.lastError();
    const QString where = fLocation.describe();
    // The database's own text is used where there is one, and the driver's text otherwise.
    const QString detail = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    if (busy(error))
        throw RegisterError(
            u"Журнал выданных свидетельств (%1) занят другой программой: %2"_s.arg(where, detail));
    if (fLocation.kind == RegisterLocation::Kind::SQLite) {
        const int code = error.nativeErrorCode().toInt() & 0xff;
        if (code == kSqliteReadOnly)
            throw RegisterError(readOnlyRefusal(where) + u" "_s + detail);
        if (code == kSqliteCorrupt || code == kSqliteNotADatabase)
            throw RegisterError(u"Файл журнала выданных свидетельств (%1) повреждён: %2. "
                                u"Файл оставлен как есть."_s.arg(where, detail));
    } else if (error.nativeErrorCode() == u"42501"_s) {
        throw RegisterError(readOnlyRefusal(where) + u" "_s + detail);
    }
    // Any other error is reported as the register being unavailable, with the detail attached.
    throw RegisterError(u"Журнал выданных свидетельств (%1) недоступен: %2"_s.arg(where, detail));
}
