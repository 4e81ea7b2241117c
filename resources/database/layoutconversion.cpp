#include "layoutconversion.h"
#include "cardindexes.h"
#include "cardtables.h"
#include "temporarydatabase.h"

#include "db/connection.h"
#include "db/dberrors.h"
#include "db/recordset.h"
#include "db/sqlstatement.h"
#include "runtime/files.h"
#include "runtime/vberror.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <cerrno>
#include <cstring>
#include <sqlite3.h>
#include <unistd.h>

namespace {

const QString kEarlier = QStringLiteral("earlier"); // the earlier file, attached to the new one

// What the converted file's name carries of a copy kept of the earlier file.
const QString kCopyNote = QStringLiteral("copy-");

bool& linksRefusedForTests() {
    static bool refused = false;
    return refused;
}

std::function<void(ConversionStep)>& stepObserver() {
    static std::function<void(ConversionStep)> observer;
    return observer;
}

void beginStep(ConversionStep step) {
    if (stepObserver()) stepObserver()(step);
}

qint64 pragmaValue(Connection& db, const QString& pragma) {
    const RecordsetPtr rs = db.openSnapshot(QStringLiteral("SELECT * FROM pragma_%1").arg(pragma));
    return rs->eof() ? 0 : qint64(rs->field(pragma).toDouble());
}

// The pages of the earlier file, all of them or only those in use: what a copy of it and the new
// file will about hold.
qint64 pagesSize(Connection& db, bool withFree) {
    return (pragmaValue(db, QStringLiteral("page_count")) -
            (withFree ? 0 : pragmaValue(db, QStringLiteral("freelist_count")))) *
           pragmaValue(db, QStringLiteral("page_size"));
}

// Both figures in whole megabytes, the need rounded up and the room down, so that freeing their
// difference is enough.
[[noreturn]] void raiseNoRoom(qint64 needed, const QString& folder, bool copy) {
    const qint64 free = QStorageInfo(folder).bytesAvailable();
    const qint64 neededMb = (needed + (1 << 20) - 1) >> 20, freeMb = free >> 20;
    const QString what = copy ? QStringLiteral(" (for the new file and a copy of the earlier one: the drive "
                                               "cannot give a file a second name)")
                              : QString();
    const QString room =
        free < needed
            ? QStringLiteral("%1 MB of free space are needed%2, and %3 MB are free. Free %4 MB more in %5")
                  .arg(QString::number(neededMb), what, QString::number(freeMb),
                       QString::number(neededMb - freeMb), folder)
            : QStringLiteral("the disk filled up while it was written. Free more space in %1").arg(folder);
    DbError::raiseEngine(room, SQLITE_FULL);
}
// The file would stay theirs once the converted one takes its name.
void requireNoOtherHolder(const QString& path) {
    const QStringList holders = processesHolding(path);
    if (!holders.isEmpty())
        DbError::raiseEngine(QStringLiteral("it is open in %1").arg(holders.join(QStringLiteral(", "))),
                             SQLITE_BUSY);
}

struct SchemaObject {
    QString type, name, table, sql;
};

std::vector<SchemaObject> earlierObjects(Connection& db) {
    const RecordsetPtr rs = db.openSnapshot(
        QStringLiteral("SELECT type, name, tbl_name, sql FROM %1.sqlite_schema WHERE sql IS NOT NULL "
                       "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid")
            .arg(kEarlier));
    std::vector<SchemaObject> objects;
    for (; !rs->eof(); rs->moveNext()) {
        SchemaObject object{rs->field(QStringLiteral("type")).concatText(),
                            rs->field(QStringLiteral("name")).concatText(),
                            rs->field(QStringLiteral("tbl_name")).concatText(),
                            rs->field(QStringLiteral("sql")).concatText()};
        if (!isOwnCardObject(object.name)) objects.push_back(object);
    }
    return objects;
}

// Runs a user's statement; what the new file cannot take is named, and the rest goes on.
bool carry(Connection& db, const SchemaObject& object, const QString& sql, QStringList& notCarried) {
    try {
        db.execute(QStringLiteral("SAVEPOINT carry"));
        db.execute(sql);
        // A view is made whatever it names: one that cannot be read is not carried over.
        if (object.type == QLatin1String("view"))
            db.openSnapshot(
                QStringLiteral("SELECT * FROM main.%1 LIMIT 0").arg(quoteIdentifier(object.name)));
        db.execute(QStringLiteral("RELEASE carry"));
        return true;
    } catch (const VbError& error) {
        if (DbError::causeOf(error) == DbError::Cause::Full) throw;
        db.execute(QStringLiteral("ROLLBACK TO carry; RELEASE carry"));
        notCarried << QStringLiteral("the %1 %2: %3").arg(object.type, object.name, error.description());
        return false;
    }
}

// An index on a card table goes to the table that now holds its columns.
QString retargeted(const SchemaObject& index) {
    const CardTable* cardTable = cardTableHolding(index.table);
    if (!cardTable) return index.sql;
    QString sql = index.sql;
    sql.replace(QRegularExpression(
                    QStringLiteral("\\bON\\s+(\"?)%1\\1\\s*\\(").arg(QRegularExpression::escape(index.table)),
                    QRegularExpression::CaseInsensitiveOption),
                QStringLiteral("ON %1 (").arg(cardTable->data()));
    return sql;
}

// The last key given in each table stays given, also where it was a card table's own.
QString lastKeysStatements() {
    QString mapped = QStringLiteral("CASE");
    for (const CardTable& table : cardTables())
        for (const QString& earlier : {table.name, table.data()})
            mapped += QStringLiteral(" WHEN name = %1 COLLATE NOCASE THEN %2")
                          .arg(quoteText(earlier), quoteText(table.data()));
    const QString given =
        QStringLiteral("(SELECT %1 ELSE name END AS name, max(seq) AS seq FROM %2.sqlite_sequence "
                       "GROUP BY 1)")
            .arg(mapped, kEarlier);
    return QStringLiteral("UPDATE main.sqlite_sequence SET seq = e.seq FROM %1 AS e "
                          "WHERE e.name = sqlite_sequence.name AND e.seq > sqlite_sequence.seq;"
                          "INSERT INTO main.sqlite_sequence (name, seq) SELECT e.name, e.seq FROM %1 AS e "
                          "WHERE e.name NOT IN (SELECT name FROM main.sqlite_sequence) "
                          "AND e.name IN (SELECT name FROM main.sqlite_schema WHERE type = 'table')")
        .arg(given);
}

// The columns SQLite stores, not those it computes.
QString writtenColumns(Connection& db, const QString& table) {
    QStringList names;
    for (const RecordsetPtr rs =
             db.openSnapshot(QStringLiteral("SELECT name FROM pragma_table_xinfo(%1, %2) WHERE hidden = 0")
                                 .arg(quoteText(table), quoteText(kEarlier)));
         !rs->eof(); rs->moveNext())
        names << quoteIdentifier(rs->field(QStringLiteral("name")).toText());
    return names.join(QStringLiteral(", "));
}

QStringList writeConverted(Connection& db, const QString& earlierPath) {
    QStringList notCarried;
    db.execute(QStringLiteral("ATTACH %1 AS %2").arg(quoteText(earlierPath), kEarlier));
    Transaction transaction(db);
    // What stops the conversion is told before anything is written.
    std::vector<EarlierCardTable> earlierTables;
    for (const CardTable& table : cardTables()) {
        earlierTables.push_back(earlierCardTable(db, table, kEarlier));
        notCarried << earlierTables.back().notCarried;
    }
    const std::vector<SchemaObject> objects = earlierObjects(db);
    QStringList tables;
    for (const SchemaObject& object : objects)
        if (object.type == QLatin1String("table") && carry(db, object, object.sql, notCarried))
            tables << object.name;
    for (const QString& table : tables)
        db.execute(QStringLiteral("INSERT INTO main.%1 (%3) SELECT %3 FROM %2.%1")
                       .arg(quoteIdentifier(table), kEarlier, writtenColumns(db, table)));
    for (std::size_t i = 0; i < cardTables().size(); ++i) {
        const CardTable& table = cardTables()[i];
        const EarlierCardTable& earlier = earlierTables[i];
        createStoredTables(db, table, earlier.columns);
        for (const bool pictures : {false, true}) {
            QStringList names, sources;
            for (const CardColumn& column : earlier.columns) {
                if (!column.writable() || (!column.key && column.isPicture() != pictures)) continue;
                names << quoteIdentifier(column.name);
                sources << earlier.source(column);
            }
            db.execute(QStringLiteral("INSERT INTO main.%1 (%2) SELECT %3 FROM %4")
                           .arg(pictures ? table.pictures() : table.data(), names.join(QStringLiteral(", ")),
                                sources.join(QStringLiteral(", ")), earlier.rows));
        }
    }
    db.execute(lastKeysStatements());
    db.execute(cardIndexStatements());
    for (const CardTable& table : cardTables())
        for (const auto& [name, sql] : accessStatements(table, storedColumns(db, table)))
            db.execute(sql);
    for (const SchemaObject& object : objects)
        if (object.type != QLatin1String("table"))
            carry(db, object, object.type == QLatin1String("index") ? retargeted(object) : object.sql,
                  notCarried);
    transaction.commit();
    db.execute(QStringLiteral("DETACH %1").arg(kEarlier));
    return notCarried;
}

struct KeptFile {
    QString path;
    bool madeNow = false; // removed again when the conversion fails after it
};

// A drive that cannot give a file a second name: FAT and exFAT drives, some network shares.
bool cannotLink(int error) {
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV || error == EMLINK;
}

// The errno of the failure, or 0.
int linkFile(const QString& from, const QString& to) {
    if (linksRefusedForTests()) return EPERM;
    return ::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0 ? 0 : errno;
}

bool keepsLinks(const QFileInfo& file) {
    const TemporaryDatabase probe(file); // removed as it goes
    return !cannotLink(linkFile(file.filePath(), probe.path()));
}

// zqj-earlier-version.mdb, then -2, -3 ... for the n-th.
QString keptName(int n) {
    const QString base = earlierFileName();
    return n == 1 ? base : QStringLiteral("%1-%2.mdb").arg(base.chopped(4)).arg(n);
}

// Keeps the earlier file under a name of its own by a second link to it, so that the database's
// name never stands empty; a link that a killed conversion made is used again.
KeptFile keepLinked(const QString& path) {
    const QDir folder = QFileInfo(path).absoluteDir();
    for (int n = 1;; ++n) {
        const QString kept = folder.filePath(keptName(n));
        if (QFileInfo(kept).isSymLink()) continue;
        if (QFileInfo::exists(kept)) {
            if (fileIdentity(kept) == fileIdentity(path)) return {kept};
            continue;
        }
        const int failure = linkFile(path, kept);
        if (failure == 0) return {kept, true};
        if (failure == EEXIST) continue;
        throw VbError(VbError::PathFileAccessError,
                      QStringLiteral("the earlier file cannot be kept as %1: %2")
                          .arg(kept, QString::fromLocal8Bit(std::strerror(failure))));
    }
}

// Where no second link can be made, a copy through SQLite, whole before it takes its name. Until
// the converted file takes the database's name it carries the copy's, so that the next start
// removes a copy that a killed conversion left (removeUnfinishedCopies).
KeptFile keepCopied(const QFileInfo& file, TemporaryDatabase& converted) {
    int n = 1;
    while (QFileInfo::exists(file.absoluteDir().filePath(keptName(n))) ||
           QFileInfo(file.absoluteDir().filePath(keptName(n))).isSymLink())
        ++n;
    const QString kept = file.absoluteDir().filePath(keptName(n));
    TemporaryDatabase copy(file);
    // Read by a connection of its own: SQLite backs up none that is writing.
    Connection::create(copy.path())->replaceContentWith(*Connection::open(file.filePath()));
    converted.note(kCopyNote + keptName(n));
    copy.placeAt(kept);
    return {kept, true};
}

void removeUnfinishedCopies(const QFileInfo& file) {
    const QRegularExpression keptNames(
        QStringLiteral("^%1(-[0-9]+)?\\.mdb$").arg(QRegularExpression::escape(earlierFileName().chopped(4))));
    for (const QString& note : TemporaryDatabase::leftoverNotes(file)) {
        const QString name = note.mid(kCopyNote.size());
        const QString copy = file.absoluteDir().filePath(name);
        const bool kept = note.startsWith(kCopyNote) && keptNames.match(name).hasMatch();
        if (kept && !QFileInfo(copy).isSymLink() && fileIdentity(copy) != fileIdentity(file.filePath()))
            QFile::remove(copy);
    }
}

} // namespace

QString earlierFileName() {
    return QStringLiteral("zqj-earlier-version.mdb");
}

ConvertedDatabase convertCardLayout(const QString& databasePath) {
    const QFileInfo link(databasePath);
    const QString path =
        link.canonicalFilePath().isEmpty() ? link.absoluteFilePath() : link.canonicalFilePath();
    const QFileInfo file(path);
    if (!canWriteIn(file.absolutePath()))
        DbError::raiseEngine(QStringLiteral("its folder %1 cannot be written").arg(file.absolutePath()),
                             SQLITE_READONLY);
    // What a killed conversion left: its new file and that file's journal, a copy it kept.
    removeUnfinishedCopies(file);
    TemporaryDatabase::removeLeftovers(file);
    beginStep(ConversionStep::Lock);
    // No other program writes the earlier file until the converted one has taken its name.
    const std::shared_ptr<Connection> earlier = Connection::open(path);
    const Transaction hold(*earlier, Transaction::Lock::Immediate);
    requireNoOtherHolder(path);
    const bool copy = !keepsLinks(file);
    const qint64 needed = pagesSize(*earlier, false) + (copy ? pagesSize(*earlier, true) : 0) + (1 << 20);
    if (QStorageInfo(file.absolutePath()).bytesAvailable() < needed)
        raiseNoRoom(needed, file.absolutePath(), copy);

    ConvertedDatabase converted;
    TemporaryDatabase target(file);
    KeptFile kept;
    try {
        beginStep(ConversionStep::Write);
        converted.notCarried = writeConverted(*Connection::create(target.path()), path);
        beginStep(ConversionStep::Keep);
        kept = copy ? keepCopied(file, target) : keepLinked(path);
    } catch (const VbError& error) {
        if (DbError::causeOf(error) != DbError::Cause::Full) throw;
        target.remove(); // before the free space is told
        raiseNoRoom(needed, file.absolutePath(), copy);
    }
    try {
        beginStep(ConversionStep::PutInPlace);
        requireNoOtherHolder(path);
        target.placeAt(path);
    } catch (const VbError&) {
        if (kept.madeNow) QFile::remove(kept.path);
        throw;
    }
    // From here on nothing may fail: zqj.mdb is the new file. The earlier file's transaction,
    // which wrote nothing, ends with its connection.
    converted.keptAs = kept.path;
    return converted;
}

void setLinksRefusedForTests(bool refused) {
    linksRefusedForTests() = refused;
}

void setConversionStepObserver(std::function<void(ConversionStep)> observer) {
    stepObserver() = std::move(observer);
}
