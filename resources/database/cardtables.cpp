#include "cardtables.h"
#include "cardindexes.h"
#include "tabledefinition.h"

#include "db/connection.h"
#include "db/dberrors.h"
#include "db/recordset.h"
#include "db/sqlstatement.h"
#include "runtime/vberror.h"

#include <QFile>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>

namespace {

// Appended to a card table's name, this gives the earlier layout's extension table, e.g.
// tblCardBulk; isOwnCardObject and cardTableHolding count that table as the card table's own.
const QString kBulk = QStringLiteral("Bulk"); // the earlier table of pictures and long texts

bool same(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// An empty schema leaves the catalogue unqualified; a named one, such as an attached database, is
// read through that database's own catalogue.
QString catalogueOf(const QString& schema) {
    return schema.isEmpty() ? QStringLiteral("sqlite_schema")
                            : quoteIdentifier(schema) + QStringLiteral(".sqlite_schema");
}

// An empty result means the catalogue has no object of that name; mendCardTables relies on this to
// tell a missing view or trigger from a changed one.
QString storedSql(Connection& db, const QString& name, const QString& schema = {}) {
    const RecordsetPtr rs =
        db.openSnapshot(QStringLiteral("SELECT sql FROM %1 WHERE name = %2 COLLATE NOCASE")
                            .arg(catalogueOf(schema), quoteText(name)));
    return rs->eof() ? QString() : rs->field(QStringLiteral("sql")).concatText();
}

// The columns as SQLite tells them, each with its declaration as the table's text writes it.
std::vector<CardColumn> columnsOf(Connection& db, const QString& table, const QString& schema) {
    // A hidden value of 1 marks a virtual table's hidden columns, which are skipped; 2 and 3 are
    // generated columns, which are kept and flagged below.
    const RecordsetPtr rs = db.openSnapshot(
        QStringLiteral(
            "SELECT name, type, \"notnull\", dflt_value, pk, hidden FROM pragma_table_xinfo(%1, %2) "
            "WHERE hidden <> 1")
            .arg(quoteText(table), quoteText(schema)));
    const std::vector<DefinitionPart> parts = definitionParts(storedSql(db, table, schema));
    std::vector<CardColumn> columns;
    for (; !rs->eof(); rs->moveNext()) {
        CardColumn column;
        column.name = rs->field(QStringLiteral("name")).toText();
        column.type = rs->field(QStringLiteral("type")).toText();
        column.defaultValue = rs->field(QStringLiteral("dflt_value")).concatText();
        column.notNull = rs->field(QStringLiteral("notnull")).toBool();
        column.key = rs->field(QStringLiteral("pk")).toBool();
        column.generated = rs->field(QStringLiteral("hidden")).toDouble() != 0;
        column.storedIn = table;
        // Placement starts from the declared type: only a type of exactly BLOB counts as a picture
        // here, and storedColumns and earlierCardTable later override this.
        column.apart = column.type.compare(QLatin1String("BLOB"), Qt::CaseInsensitive) == 0;
        const auto part = std::find_if(parts.begin(), parts.end(),
                                       [&](const DefinitionPart& p) { return same(p.column, column.name); });
        if (part == parts.end())
            throw VbError(VbError::FileNotFound,
                          QStringLiteral("the declaration of the column %1 of %2 cannot be read.")
                              .arg(column.name, table));
        column.declaration = part->text;
        column.names = part->names;
        columns.push_back(column);
    }
    return columns;
}

// The names of a table's or view's columns, in its order.
QStringList columnNames(Connection& db, const QString& table, const QString& schema) {
    QStringList names;
    for (const RecordsetPtr rs =
             db.openSnapshot(QStringLiteral("SELECT name FROM pragma_table_xinfo(%1, %2) WHERE hidden <> 1")
                                 .arg(quoteText(table), quoteText(schema)));
         !rs->eof(); rs->moveNext())
        names << rs->field(QStringLiteral("name")).toText();
    return names;
}

// The columns of a table and of the one that extends it by key, in the order of `order`; those
// it does not name (a user added them) follow.
std::vector<CardColumn> joinedInOrder(Connection& db, const QString& table, const QString& extension,
                                      const QString& schema, const QStringList& order) {
    // The extension's key is skipped because the data table has it. Example: data (CardID, Title,
    // Note) and extension (CardID, Front), with the order CardID, Front, Title, give CardID,
    // Front, Title, Note.
    std::vector<CardColumn> columns = columnsOf(db, table, schema);
    for (const CardColumn& column : columnsOf(db, extension, schema))
        if (!column.key) columns.push_back(column);
    std::vector<CardColumn> ordered;
    for (const QString& named : order) {
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [&](const CardColumn& c) { return same(c.name, named); });
        // An ordered name that neither table has is skipped; erasing each match keeps a repeated
        // name from taking one column twice.
        if (found == columns.end()) continue;
        ordered.push_back(*found);
        columns.erase(found);
    }
    ordered.insert(ordered.end(), columns.begin(), columns.end());
    return ordered;
}

bool exists(Connection& db, const QString& type, const QString& name, const QString& schema = {}) {
    return !db.openSnapshot(QStringLiteral("SELECT 1 FROM %1 WHERE type = %2 AND name = %3 COLLATE NOCASE")
                                .arg(catalogueOf(schema), quoteText(type), quoteText(name)))
                ->eof();
}

// The card tables as the program's schema makes them, whole: the order of their columns.
const std::map<QString, std::vector<CardColumn>>& schemaColumns() {
    // Built on the first call; if reading the schema throws, the static stays unset and the next
    // call tries again.
    static const std::map<QString, std::vector<CardColumn>> columns = [] {
        QFile schema(QStringLiteral(":/database/schema.sql"));
        if (!schema.open(QIODevice::ReadOnly)) throw VbError(VbError::FileNotFound, schema.fileName());
        // A private in-memory database runs the bundled schema, so the reference never depends on
        // what the open file holds; columnsOf reads each card table from it directly, so placement
        // there follows the BLOB type alone.
        const std::shared_ptr<Connection> db = Connection::create(QStringLiteral(":memory:"));
        db->execute(QString::fromUtf8(schema.readAll()));
        std::map<QString, std::vector<CardColumn>> byTable;
        for (const CardTable& table : cardTables())
            byTable[table.name] = columnsOf(*db, table.name, QStringLiteral("main"));
        return byTable;
    }();
    return columns;
}

QString joined(const std::vector<CardColumn>& columns, const std::function<QString(const CardColumn&)>& text,
               const QString& separator = QStringLiteral(", ")) {
    QStringList parts;
    for (const CardColumn& column : columns)
        parts << text(column);
    return parts.join(separator);
}

std::vector<CardColumn> picturesOf(const std::vector<CardColumn>& columns, bool pictures) {
    std::vector<CardColumn> part;
    std::copy_if(columns.begin(), columns.end(), std::back_inserter(part),
                 [&](const CardColumn& c) { return c.isPicture() == pictures; });
    return part;
}

std::vector<CardColumn> writtenOf(std::vector<CardColumn> columns) {
    std::erase_if(columns, [](const CardColumn& c) { return !c.writable(); });
    return columns;
}

QString quotedName(const CardColumn& column) {
    return quoteIdentifier(column.name);
}

QString declarationOf(const CardColumn& column) {
    return column.declaration;
}

// The key is INTEGER PRIMARY KEY, which makes it a rowid alias, and it references the data table's
// key; the picture columns keep their declarations word for word.
void createPicturesTable(Connection& db, const CardTable& table, const std::vector<CardColumn>& pictures) {
    db.execute(QStringLiteral("CREATE TABLE %1 (%2 INTEGER PRIMARY KEY REFERENCES %3 (%2), %4)")
                   .arg(table.pictures(), quoteIdentifier(table.key), table.data(),
                        joined(pictures, declarationOf)));
}

// The message says "the rows" for the data table and "the pictures" for any other stored table
// passed, including an earlier extension table.
[[noreturn]] void raiseMissing(const CardTable& table, const QString& stored) {
    throw VbError(VbError::FileNotFound, QStringLiteral("the table %1, which holds %2 of %3, is missing.")
                                             .arg(stored,
                                                  same(stored, table.data()) ? QStringLiteral("the rows")
                                                                             : QStringLiteral("the pictures"),
                                                  table.name));
}

// Which one holds the sets only the user can tell.
[[noreturn]] void raiseKeptTwice(const CardTable& table, const QString& one, const QString& other) {
    DbError::raiseEngine(
        QStringLiteral("the cards of %1 are kept twice, in %2 and in %3, and both hold rows: which of them "
                       "holds your sets is not clear. Drop or rename the one that does not (for example "
                       "with the sqlite3 shell), then start the program again.")
            .arg(table.name, one, other));
}

// A generated column goes with the columns it reads. A column whose declaration reads columns of
// the other stored table, or of both, cannot live in either: it is left out and named. The key
// is in both.
void placeUserColumns(const CardTable& table, std::vector<CardColumn>& columns, QStringList& notCarried) {
    // Whole passes repeat until one changes nothing, since moving or removing one column changes
    // what the others read on each side. For each column, data and pictures record which side its
    // named non-key columns sit on; the key is on both sides, so it pulls neither way.
    for (bool changed = true; changed;) {
        changed = false;
        for (auto column = columns.begin(); column != columns.end() && !changed; ++column) {
            bool data = false, pictures = false;
            for (const CardColumn& other : columns)
                if (&other != &*column && !other.key &&
                    column->names.contains(other.name, Qt::CaseInsensitive))
                    (other.apart ? pictures : data) = true;
            // A generated column that reads one side only moves to that side. A column that reads
            // the side it is not on is removed; a generated column that reads both sides lands
            // here too. Example: a generated column kept with the data that reads only a picture
            // column gets apart set.
            if (column->generated && data != pictures && column->apart != pictures) {
                column->apart = pictures;
                changed = true;
            } else if (column->apart ? data : pictures) {
                notCarried << QStringLiteral("the column %1 of %2: it reads columns kept with the pictures "
                                             "and columns kept without them")
                                  .arg(column->name, table.name);
                columns.erase(column);
                changed = true;
                // erase invalidated the iterator, so the pass ends here and restarts; a move ends
                // the pass through the loop condition instead.
                break;
            }
        }
    }
}

// Tables not of the card tables' own that hold a card table's key and picture columns.
QStringList tablesLikePictures(Connection& db, const CardTable& table) {
    // The list holds the key and each schema picture column name as SQL text. A table counts when
    // as many of its columns match the list, case aside, as the list has names. Objects of the
    // layout itself are then skipped, so only a foreign table qualifies.
    QStringList wanted{quoteText(table.key)};
    for (const CardColumn& column : picturesOf(schemaColumns().at(table.name), true))
        wanted << quoteText(column.name);
    QStringList found;
    for (const RecordsetPtr rs = db.openSnapshot(
             QStringLiteral(
                 "SELECT name FROM sqlite_schema AS m WHERE type = 'table' AND (SELECT count(*) FROM "
                 "pragma_table_info(m.name) WHERE name COLLATE NOCASE IN (%1)) = %2")
                 .arg(wanted.join(QStringLiteral(", ")))
                 .arg(wanted.size()));
         !rs->eof(); rs->moveNext())
        if (const QString name = rs->field(QStringLiteral("name")).concatText(); !isOwnCardObject(name))
            found << name;
    return found;
}

// A tool that renamed the pictures table took the view and the triggers with it: the table the
// view reads gets its name back. Otherwise it is made again without pictures.
QString mendPicturesTable(Connection& db, const CardTable& table) {
    const QStringList alike = tablesLikePictures(db, table);
    // namesIn gives the identifiers named in the view's stored text. Only an alike table that the
    // view names is taken as the renamed pictures table, and the first such table wins.
    const QStringList read = namesIn(storedSql(db, table.name));
    for (const QString& name : alike) {
        if (!read.contains(name, Qt::CaseInsensitive)) continue;
        db.execute(
            QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoteIdentifier(name), table.pictures()));
        return QStringLiteral("the table %1, which a tool had renamed %2: it has its name again, with its "
                              "pictures")
            .arg(table.pictures(), name);
    }
    // With no such table, the pictures table is made from the schema's picture columns, with one
    // empty row per data row, which keeps one pictures row for each key.
    createPicturesTable(db, table, picturesOf(schemaColumns().at(table.name), true));
    db.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3")
                   .arg(table.pictures(), quoteIdentifier(table.key), table.data()));
    return alike.isEmpty()
               ? QStringLiteral("the table %1 (the pictures it held are lost)").arg(table.pictures())
               : QStringLiteral("the table %1, made again without pictures: they may be in %2, which has "
                                "its columns")
                     .arg(table.pictures(), alike.join(QStringLiteral(", ")));
}

} // namespace

const std::vector<CardTable>& cardTables() {
    static const std::vector<CardTable> tables = {
        {QStringLiteral("tblCard"), QStringLiteral("CardID")},
        {QStringLiteral("tblCharacter"), QStringLiteral("CharacterID")},
        {QStringLiteral("tblLargeCard"), QStringLiteral("LargeCardID")}};
    return tables;
}

// The schema gives the order. Placement then follows the table each column was read from, so a
// user's column in the pictures table counts as a picture.
std::vector<CardColumn> storedColumns(Connection& db, const CardTable& table, const QString& schema) {
    QStringList order;
    for (const CardColumn& column : schemaColumns().at(table.name))
        order << column.name;
    std::vector<CardColumn> columns = joinedInOrder(db, table.data(), table.pictures(), schema, order);
    for (CardColumn& column : columns)
        column.apart = same(column.storedIn, table.pictures());
    return columns;
}

// Columns read from the extension come from alias b, the rest from d; in the whole-table layout
// extension is empty, so every column comes from d.
QString EarlierCardTable::source(const CardColumn& column) const {
    return (same(column.storedIn, extension) ? QStringLiteral("b.") : QStringLiteral("d.")) +
           quoteIdentifier(column.name);
}

EarlierCardTable earlierCardTable(Connection& db, const CardTable& table, const QString& schema) {
    const QString prefix = quoteIdentifier(schema) + QLatin1Char('.');
    const auto isTable = [&](const QString& name) {
        return exists(db, QStringLiteral("table"), name, schema);
    };
    const auto holdsRows = [&](const QString& name) {
        return isTable(name) &&
               !db.openSnapshot(
                      QStringLiteral("SELECT 1 FROM %1%2 LIMIT 1").arg(prefix, quoteIdentifier(name)))
                    ->eof();
    };
    EarlierCardTable earlier;
    QStringList stored{table.name};
    // Whole-table layout: a data table beside the card table is tolerated only while it is empty;
    // otherwise the file holds the cards twice.
    if (isTable(table.name)) {
        if (holdsRows(table.data())) raiseKeptTwice(table, table.name, table.data());
        earlier.columns = columnsOf(db, table.name, schema);
        earlier.rows = prefix + quoteIdentifier(table.name) + QStringLiteral(" AS d");
    } else {
        // Long texts kept with the pictures, or this layout where a tool made another card table
        // whole again; the view showed the columns in its order.
        const QString bulk = table.name + kBulk;
        if (holdsRows(bulk) && holdsRows(table.pictures())) raiseKeptTwice(table, bulk, table.pictures());
        // Example: an empty Bulk table beside an empty pictures table chooses Bulk; a pictures
        // table with rows wins over an empty Bulk table; with no Bulk table the pictures table is
        // chosen.
        earlier.extension = isTable(bulk) && !holdsRows(table.pictures()) ? bulk : table.pictures();
        stored = {table.data(), earlier.extension};
        for (const QString& name : stored)
            if (!isTable(name)) raiseMissing(table, name);
        earlier.columns =
            joinedInOrder(db, table.data(), earlier.extension, schema, columnNames(db, table.name, schema));
        // Only with the pictures table is placement taken from where a column sat; a Bulk table
        // also held long texts, so there the declared type decides.
        for (CardColumn& column : earlier.columns)
            if (earlier.extension == table.pictures()) column.apart = same(column.storedIn, table.pictures());
        // The LEFT JOIN keeps data rows that lack an extension row; their extension columns read
        // as NULL.
        earlier.rows = QStringLiteral("%1%2 AS d LEFT JOIN %1%3 AS b ON b.%4 = d.%4")
                           .arg(prefix, quoteIdentifier(table.data()), quoteIdentifier(earlier.extension),
                                quoteIdentifier(table.key));
    }
    // A definition part with no column is a table-level clause; it is reported as not carried
    // rather than copied.
    for (const QString& name : stored)
        for (const DefinitionPart& part : definitionParts(storedSql(db, name, schema)))
            if (part.column.isEmpty())
                earlier.notCarried << QStringLiteral("the constraint \"%1\" of %2").arg(part.text, name);
    // Schema columns take the schema's declaration, names and placement, so the new layout decides
    // where they live; a user's column keeps what was read.
    const std::vector<CardColumn>& own = schemaColumns().at(table.name);
    for (CardColumn& column : earlier.columns) {
        const auto found = std::find_if(own.begin(), own.end(),
                                        [&](const CardColumn& c) { return same(c.name, column.name); });
        if (found == own.end()) continue;
        column.declaration = found->declaration;
        column.names = found->names;
        column.apart = found->apart;
    }
    // This runs last, once the schema's columns have their final placement, because a user's
    // generated column follows the columns it reads.
    placeUserColumns(table, earlier.columns, earlier.notCarried);
    return earlier;
}

void createStoredTables(Connection& db, const CardTable& table, const std::vector<CardColumn>& columns) {
    // The key is among the non-picture declarations, so the data table gets it with its own
    // declaration, while the pictures table declares its key itself.
    db.execute(QStringLiteral("CREATE TABLE %1 (%2)")
                   .arg(table.data(), joined(picturesOf(columns, false), declarationOf)));
    createPicturesTable(db, table, picturesOf(columns, true));
}

std::vector<std::pair<QString, QString>> accessStatements(const CardTable& table,
                                                          const std::vector<CardColumn>& columns) {
    // Generated columns are left out of every assignment below, but they stay in the view's select
    // list.
    const std::vector<CardColumn> data = writtenOf(picturesOf(columns, false)),
                                  pictures = writtenOf(picturesOf(columns, true));
    const QString key = quoteIdentifier(table.key), dataNames = joined(data, quotedName);
    const QString setPictures = joined(
        pictures, [](const CardColumn& c) { return QStringLiteral("%1 = NEW.%1").arg(quotedName(c)); });
    // IS NOT takes 1 and 1.0 for the same value; the table keeps which one was written.
    const QString changedPictures = joined(
        pictures,
        [](const CardColumn& c) {
            return QStringLiteral("NEW.%1 IS NOT OLD.%1 OR typeof(NEW.%1) <> typeof(OLD.%1)")
                .arg(quotedName(c));
        },
        QStringLiteral(" OR "));
    // A view has no defaults: a column the insert leaves out takes the table's.
    const QString insertValues = joined(data, [](const CardColumn& c) {
        return !c.defaultValue.isEmpty()
                   ? QStringLiteral("COALESCE(NEW.%1, %2)").arg(quotedName(c), c.defaultValue)
                   : QStringLiteral("NEW.") + quotedName(c);
    });
    // A trigger sees the rows as they were before the statement, where a table moving keys sees
    // each earlier row's move: only the data table's own trigger moves the pictures row by row.
    const QString keyRefused = quoteText(
        QStringLiteral("Change %1 in %2 instead (UPDATE %2 SET %1 = ...); the pictures follow it there.")
            .arg(table.key, table.data()));
    const QString view = table.name, stored = table.data(), extra = table.pictures();
    // The view comes first, so mendCardTables remakes it before its INSTEAD OF triggers, which
    // dropping it removes. The data table's triggers keep one pictures row per key: the insert
    // trigger clears any leftover row and adds an empty one, MoveKey removes a row already at the
    // new key before moving the old one, and the delete trigger removes the row. The view's update
    // trigger adds a missing pictures row before updating the data, so changes() then refers to
    // the data update.
    return {
        {view, QStringLiteral("CREATE VIEW %1 AS SELECT %2 FROM %3 AS d LEFT JOIN %4 AS b ON b.%5 = d.%5")
                   .arg(view,
                        joined(columns,
                               [](const CardColumn& c) {
                                   // Picture columns come from the pictures table b and the rest,
                                   // key included, from the data table d.
                                   return (c.isPicture() ? QStringLiteral("b.") : QStringLiteral("d.")) +
                                          quotedName(c);
                               }),
                        stored, extra, key)},
        // A new row starts without pictures, also where a REPLACE removed a row of the same key
        // without its delete trigger (recursive triggers off) or a tool left a pictures row behind.
        {stored + QStringLiteral("Insert"),
         QStringLiteral("CREATE TRIGGER %1Insert AFTER INSERT ON %1 BEGIN DELETE FROM %2 WHERE %3 = NEW.%3; "
                        "INSERT INTO %2 (%3) VALUES (NEW.%3); END")
             .arg(stored, extra, key)},
        {stored + QStringLiteral("MoveKey"),
         QStringLiteral("CREATE TRIGGER %1MoveKey AFTER UPDATE OF %3 ON %1 WHEN NEW.%3 IS NOT OLD.%3 BEGIN "
                        "DELETE FROM %2 WHERE %3 = NEW.%3; UPDATE %2 SET %3 = NEW.%3 WHERE %3 = OLD.%3; END")
             .arg(stored, extra, key)},
        {stored + QStringLiteral("Delete"),
         QStringLiteral(
             "CREATE TRIGGER %1Delete AFTER DELETE ON %1 BEGIN DELETE FROM %2 WHERE %3 = OLD.%3; END")
             .arg(stored, extra, key)},
        // changes() tells whether the row went in: one that OR IGNORE left out writes no pictures,
        // and last_insert_rowid() is then another row's key.
        {view + QStringLiteral("Insert"),
         QStringLiteral("CREATE TRIGGER %1Insert INSTEAD OF INSERT ON %1 BEGIN "
                        "INSERT INTO %2 (%3) VALUES (%4); "
                        "UPDATE %5 SET %6 WHERE changes() > 0 AND %7 = last_insert_rowid(); END")
             .arg(view, stored, dataNames, insertValues, extra, setPictures, key)},
        // The pictures are written only when the row was, and only when they changed.
        {view + QStringLiteral("Update"),
         QStringLiteral(
             "CREATE TRIGGER %1Update INSTEAD OF UPDATE ON %1 BEGIN "
             "SELECT RAISE(ABORT, %8) WHERE NEW.%3 IS NOT OLD.%3; "
             "INSERT INTO %2 (%3) SELECT OLD.%3 WHERE NOT EXISTS (SELECT 1 FROM %2 WHERE %3 = OLD.%3); "
             "UPDATE %4 SET %5 WHERE %3 = OLD.%3; "
             "UPDATE %2 SET %6 WHERE changes() > 0 AND %3 = OLD.%3 AND (%7); END")
             .arg(
                 view, extra, key, stored,
                 joined(data,
                        [](const CardColumn& c) { return QStringLiteral("%1 = NEW.%1").arg(quotedName(c)); }),
                 setPictures, changedPictures, keyRefused)},
        {view + QStringLiteral("Delete"),
         QStringLiteral(
             "CREATE TRIGGER %1Delete INSTEAD OF DELETE ON %1 BEGIN DELETE FROM %2 WHERE %3 = OLD.%3; END")
             .arg(view, stored, key)}};
}

// Counts index names, each card table's view, stored and Bulk tables, and triggers on the view or
// the data table, including the retired FreeKey, e.g. tblCardDataFreeKey.
bool isOwnCardObject(const QString& name) {
    if (cardIndexNames().contains(name, Qt::CaseInsensitive)) return true;
    for (const CardTable& table : cardTables()) {
        for (const QString& own : {table.name, table.data(), table.pictures(), table.name + kBulk})
            if (same(name, own)) return true;
        for (const QString& base : {table.name, table.data()})
            for (const char* trigger : {"Insert", "Update", "Delete", "FreeKey", "MoveKey"})
                if (same(name, base + QLatin1String(trigger))) return true;
    }
    return false;
}

// Each table's columns are read before the drop, which loses them; the new stored tables start
// empty because the database is new. Indexes come after every card table has been remade.
void storeCardTablesApart(Connection& db) {
    for (const CardTable& table : cardTables()) {
        const std::vector<CardColumn> columns = columnsOf(db, table.name, QStringLiteral("main"));
        db.execute(QStringLiteral("DROP TABLE %1").arg(table.name));
        createStoredTables(db, table, columns);
        for (const auto& [name, sql] : accessStatements(table, columns))
            db.execute(sql);
    }
    db.execute(cardIndexStatements());
}

bool hasEarlierCardLayout(Connection& db) {
    // In the current layout the card table's own name is a view, so a table of that name, or a
    // Bulk table, means an earlier layout.
    return std::any_of(cardTables().begin(), cardTables().end(), [&](const CardTable& table) {
        return exists(db, QStringLiteral("table"), table.name) ||
               exists(db, QStringLiteral("table"), table.name + kBulk);
    });
}

QStringList mendCardTables(Connection& db) {
    QStringList mended;
    // The transaction opens only at the first change, so a database that needs nothing is not
    // written; one commit covers every mend of every card table.
    std::optional<Transaction> transaction;
    for (const CardTable& table : cardTables()) {
        // This is checked before anything is written, because the data table holds the rows and
        // cannot be made again.
        if (!exists(db, QStringLiteral("table"), table.data())) raiseMissing(table, table.data());
        // The pictures table is mended first because storedColumns below reads it.
        if (!exists(db, QStringLiteral("table"), table.pictures())) {
            if (!transaction) transaction.emplace(db);
            mended << mendPicturesTable(db, table);
        }
        // An earlier version freed a new card's key before the insert; the insert trigger does it now.
        const QString retired = table.data() + QStringLiteral("FreeKey");
        if (exists(db, QStringLiteral("trigger"), retired)) {
            if (!transaction) transaction.emplace(db);
            db.execute(QStringLiteral("DROP TRIGGER %1").arg(retired));
        }
        // Read before any is made again: dropping the view drops its triggers with it.
        const auto statements = accessStatements(table, storedColumns(db, table));
        QStringList before;
        for (const auto& statement : statements)
            before << storedSql(db, statement.first);
        for (std::size_t i = 0; i < statements.size(); ++i) {
            const auto& [name, sql] = statements[i];
            const QString& stored = before[qsizetype(i)];
            // Stored text equal to the statement is left alone; any other difference, or absence,
            // remakes it. Example: a changed view is dropped with its triggers, and their turns
            // then find no text and remake them, but before still holds their text, so they are
            // not reported.
            if (storedSql(db, name) == sql) continue;
            if (!transaction) transaction.emplace(db);
            const bool view = same(name, table.name);
            db.execute(QStringLiteral("DROP %1 IF EXISTS %2")
                           .arg(view ? QStringLiteral("VIEW") : QStringLiteral("TRIGGER"), name));
            db.execute(sql);
            // One of an earlier version, one a column was added to, or one a rename rewrote is
            // no loss to report.
            if (stored.isEmpty())
                mended << (view ? QStringLiteral("the view %1") : QStringLiteral("the trigger %1")).arg(name);
        }
    }
    if (transaction) transaction->commit();
    return mended;
}

// The pointer points into the static list, so it stays valid while the program runs; names match
// regardless of case.
const CardTable* cardTableHolding(const QString& storedTable) {
    for (const CardTable& table : cardTables())
        for (const QString& stored : {table.name, table.data(), table.pictures(), table.name + kBulk})
            if (same(stored, storedTable)) return &table;
    return nullptr;
}

QString cardTableOf(const QString& storedTable) {
    const CardTable* table = cardTableHolding(storedTable);
    return table ? table->name : storedTable;
}
