// The card tables' layout and indexes: a database of an earlier build is brought to them when it
// opens, and every statement the program runs on those tables uses the indexes.

#include "cardindexes.h"
#include "cardtables.h"
#include "layoutconversion.h"
#include "modData.h"
#include "programfolder.h"
#include "smallcardfixture.h"

#include "db/dberrors.h"
#include "runtime/files.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <random>

namespace {

const QStringList kIndexes = {"idxCardSetNr", "idxCharacterSetNr", "idxLargeCardSetNr"};

QString text(const Variant& value) {
    if (value.type() == Variant::Type::Bytes)
        return QString::fromLatin1(
            QCryptographicHash::hash(value.toBytes(), QCryptographicHash::Md5).toHex());
    return value.isNull() ? QStringLiteral("<null>") : value.toText();
}

// One column's values from the first row on, the first column unless named.
QStringList columnValues(Recordset& rs, const QString& name = {}) {
    QStringList values;
    for (; !rs.eof(); rs.moveNext())
        values << text(rs.field(name.isEmpty() ? rs.fieldName(0) : name).value());
    return values;
}

QStringList indexes(Connection& db) {
    const RecordsetPtr rs =
        db.openSnapshot(QStringLiteral("SELECT name FROM sqlite_schema WHERE type = 'index' ORDER BY name"));
    return columnValues(*rs);
}

const QStringList kAllTables = {"tblSet",      "tblFont",      "tblLanguage",      "tblPicFormat",
                                "tblArea",     "tblAlignment", "tblCharacterBack", "tblCardType",
                                "tblCardBack", "tblCard",      "tblCharacter",     "tblLargeCard"};

// Every row of the tables as the program reads it, whatever table or view holds it.
QStringList readableRows(Connection& db, const QStringList& tables = kAllTables) {
    QStringList dump;
    for (const QString& table : tables) {
        const RecordsetPtr rs = db.openSnapshot(QStringLiteral("SELECT * FROM %1 ORDER BY 1").arg(table));
        for (; !rs->eof(); rs->moveNext()) {
            QStringList fields; // in any order: a view may show them in another
            for (int i = 0; i < rs->fieldCount(); ++i)
                fields << rs->fieldName(i) + QLatin1Char('=') + text(rs->field(rs->fieldName(i)).value());
            fields.sort();
            dump << table + QLatin1Char('|') + fields.join(QLatin1Char('|'));
        }
    }
    return dump;
}

// The schema apart from the indexes, and every row.
QStringList contents(Connection& db) {
    return columnValues(
               *db.openSnapshot(QStringLiteral("SELECT type || ' ' || name || ' ' || sql FROM sqlite_schema "
                                               "WHERE type <> 'index' ORDER BY rowid"))) +
           readableRows(db);
}

// Makes the folder's database one of an earlier build, with a set of two cards; its contents.
QStringList makeOldDatabase(const ProgramFolder& folder) {
    const auto db = Connection::open(folder.databasePath());
    db->execute(
        QStringLiteral("DROP INDEX idxCardSetNr; DROP INDEX idxCharacterSetNr; "
                       "DROP INDEX idxLargeCardSetNr; INSERT INTO tblSet (SetName) VALUES ('Old'); "
                       "INSERT INTO tblCard (SetID, Nr, Picture) VALUES (1, 2, x'0102'), (1, 1, NULL)"));
    EXPECT_EQ(indexes(*db), QStringList());
    return contents(*db);
}

QString schemaText() {
    QFile schema(QStringLiteral(":/database/schema.sql"));
    EXPECT_TRUE(schema.open(QIODevice::ReadOnly));
    return QString::fromUtf8(schema.readAll());
}

// Makes the folder's database one that an earlier build kept its card tables whole in: pictures
// and long texts in the rows, the last card's key deleted.
void makeWholeTablesDatabase(const ProgramFolder& folder) {
    QFile::remove(folder.databasePath());
    const auto db = Connection::create(folder.databasePath());
    db->execute(schemaText());
    db->execute(QStringLiteral(
        "INSERT INTO tblSet (SetName) VALUES ('Old');"
        "INSERT INTO tblCard (SetID, Nr, Title, Information, Picture, Background, FileName) VALUES "
        "(1, 1, 'Axe', 'Cuts' || char(13, 10) || 'twice', x'0102', NULL, 'Axe'), (1, 2, 'Bow', NULL, NULL, "
        "x'03', NULL), "
        "(1, 3, 'Gone', NULL, NULL, NULL, NULL);"
        "DELETE FROM tblCard WHERE Title = 'Gone';"
        "INSERT INTO tblCharacter (SetID, Nr, Name, Abilities, Picture, PlayingPiece) VALUES (1, 1, 'Hero', "
        "'Swims', x'04', x'05');"
        "INSERT INTO tblLargeCard (SetID, Nr, Title, BGPicture, LargeCardBack) VALUES (1, 1, 'Map', x'06', "
        "x'07');"));
}

// Makes the folder's database keep its card tables as the last version did: long texts and
// pictures in <table>Bulk beside <table>Data, behind a view of the table's name; `added` runs
// before the views are made.
void keepLongValuesApart(const ProgramFolder& folder, const QString& added) {
    const auto db = Connection::open(folder.databasePath());
    const QStringList tables = {"tblCard", "tblCharacter", "tblLargeCard"};
    for (const QString& table : tables) {
        QStringList data, bulk, dataNames, bulkNames;
        for (const RecordsetPtr rs =
                 db->openSnapshot(QStringLiteral("SELECT * FROM pragma_table_info('%1')").arg(table));
             !rs->eof(); rs->moveNext()) {
            const QString name = rs->field(QStringLiteral("name")).toText(),
                          type = rs->field(QStringLiteral("type")).toText();
            const bool large = type == QLatin1String("BLOB") || type == QLatin1String("LONGTEXT");
            (large ? bulk : data) << name + QLatin1Char(' ') + type;
            (large ? bulkNames : dataNames) << name;
            if (rs->field(QStringLiteral("pk")).toBool())
                data.last() += QStringLiteral(" PRIMARY KEY AUTOINCREMENT");
        }
        const QString key = dataNames.first();
        db->execute(
            QStringLiteral(
                "CREATE TABLE %1Data (%2); CREATE TABLE %1Bulk (%3 INTEGER PRIMARY KEY REFERENCES %1Data "
                "(%3), %4);"
                "INSERT INTO %1Data SELECT %5 FROM %1; INSERT INTO %1Bulk SELECT %3, %6 FROM %1;"
                "INSERT INTO sqlite_sequence SELECT '%1Data', seq FROM sqlite_sequence WHERE name = '%1';"
                "DROP TABLE %1")
                .arg(table, data.join(", "), key, bulk.join(", "), dataNames.join(", "),
                     bulkNames.join(", ")));
    }
    db->execute(added);
    for (const QString& table : tables)
        db->execute(
            QStringLiteral("CREATE VIEW %1 AS SELECT * FROM %1Data LEFT JOIN %1Bulk USING (%2)")
                .arg(table, columnValues(*db->openSnapshot(
                                QStringLiteral("SELECT name FROM pragma_table_info('%1Data') WHERE pk")
                                    .arg(table)))[0]));
}

} // namespace

// A failure at any step of the conversion, another program's lock or a program that holds the
// file leaves the folder as it was and says why; the next start converts into a new file, keeps
// the earlier one as it was, and carries over what the user made in it or names it.
TEST(CardTablesOnOpening, AnEarlierFileIsConvertedIntoANewOneAndKept) {
    // Columns a user added keep their whole declaration; one that reads pictures and other
    // columns at once cannot live in either stored table and is named.
    const QString added = QStringLiteral(
        "ALTER TABLE %1 ADD COLUMN MyExtra TEXT DEFAULT 'x'; ALTER TABLE %1 ADD COLUMN Rating INTEGER "
        "CHECK (Rating /* stars, 1 to 5 */ IN (1, 2, 3, 4, 5)); ALTER TABLE %1 ADD COLUMN Code TEXT COLLATE "
        "BINARY;"
        "ALTER TABLE %1 ADD COLUMN Plain TEXT; ALTER TABLE %2 ADD COLUMN TitleUp AS (upper(Title));"
        "ALTER TABLE %2 ADD COLUMN PicSize AS (length(Picture)); UPDATE %1 SET Rating = 3, Code = 'abc', "
        "Plain = 'abc';");
    const struct {
        bool lastVersion, linksRefused;
        const char *data, *bulk, *named;
    } kFiles[] = {{false, false, "tblCard", "tblCard", "Both"},
                  {true, false, "tblCardData", "tblCardBulk", "myStamp"},
                  {false, true, "tblCard", "tblCard", "Both"}};
    for (const auto& earlierFile : kFiles) {
        SCOPED_TRACE(earlierFile.bulk);
        ProgramFolder folder;
        makeWholeTablesDatabase(folder);
        const QString userColumns = added.arg(earlierFile.data, earlierFile.bulk);
        if (earlierFile.lastVersion)
            keepLongValuesApart(folder, userColumns);
        else
            Connection::open(folder.databasePath())->execute(userColumns);
        Connection::open(folder.databasePath())
            ->execute(QStringLiteral(
                          "CREATE TABLE myNotes (Note TEXT, Loud AS (upper(Note))); INSERT INTO myNotes "
                          "VALUES ('mine');"
                          "CREATE VIEW myTitles AS SELECT Title FROM tblCard ORDER BY Title;"
                          "CREATE VIEW myMaps AS SELECT Title, length(BGPicture) AS Size FROM tblLargeCard;"
                          "CREATE INDEX myTitleIndex ON %1 (Title);"
                          "CREATE TRIGGER myStamp AFTER INSERT ON %1 BEGIN INSERT INTO myNotes VALUES "
                          "('added'); END;")
                          .arg(earlierFile.bulk));
        const QStringList before = readableRows(*Connection::open(folder.databasePath()));
        if (!earlierFile.lastVersion)
            Connection::open(folder.databasePath())
                ->execute(QStringLiteral("ALTER TABLE tblCard ADD COLUMN Both AS (length(Picture) + Nr)"));
        setLinksRefusedForTests(earlierFile.linksRefused);
        const QByteArray file = ReadFileBytes(folder.databasePath());
        const QStringList files = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
        const auto& messages = folder.dialogs().messages();
        const auto refusedStart = [&](const char* said) {
            const size_t shown = messages.size();
            EXPECT_FALSE(Main());
            ASSERT_EQ(messages.size(), shown + 1);
            EXPECT_TRUE(folder.dialogs().messages().back().prompt.contains(said))
                << folder.dialogs().messages().back().prompt.toStdString();
            EXPECT_EQ(ReadFileBytes(folder.databasePath()), file);
            EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), files);
        };

        const struct {
            ConversionStep step;
            int code;
            const char* said;
        } kFailures[] = {{ConversionStep::Lock, 10, "could not be rearranged"},
                         {ConversionStep::Write, 13, "too little room"}, // the disk full
                         {ConversionStep::Keep, 10, "could not be rearranged"},
                         {ConversionStep::PutInPlace, 10, "could not be rearranged"}};
        // What a kill just before the new file takes the database's name leaves.
        QTemporaryDir killed;
        for (const auto& failure : kFailures) {
            SCOPED_TRACE(int(failure.step));
            setConversionStepObserver([&](ConversionStep step) {
                if (earlierFile.linksRefused && step == ConversionStep::PutInPlace)
                    for (const QString& name : QDir(folder.path()).entryList(QDir::Files | QDir::Hidden))
                        QFile::copy(folder.file(name), killed.filePath(name));
                if (step == failure.step) DbError::raiseEngine(QStringLiteral("refused"), failure.code);
            });
            refusedStart(failure.said);
        }
        setConversionStepObserver({});
        for (const QString& name : QDir(killed.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::copy(killed.filePath(name), folder.file(name));
        {
            const auto other = Connection::open(folder.databasePath());
            other->execute(QStringLiteral("BEGIN IMMEDIATE"));
            refusedStart("in use by another program");
        }
        {
            // Open without a lock: once renamed, the file would stay that program's.
            QProcess holder;
            holder.start(QStringLiteral("bash"),
                         {QStringLiteral("-c"), QStringLiteral("exec 3<\"$1\"; exec sleep 60"),
                          QStringLiteral("bash"), folder.databasePath()});
            ASSERT_TRUE(holder.waitForStarted());
            for (int tries = 0; tries < 500 && processesHolding(folder.databasePath()).isEmpty(); ++tries)
                QThread::msleep(10);
            refusedStart("it is open in");
            holder.kill();
            holder.waitForFinished();
        }

        const size_t shown = messages.size();
        ASSERT_TRUE(Main());
        EXPECT_EQ(readableRows(*cnData), before);
        ASSERT_GT(messages.size(), shown);
        const QString prompt = messages[shown].prompt;
        EXPECT_TRUE(prompt.contains(earlierFileName()) && prompt.contains(QStringLiteral("myStamp")) &&
                    prompt.contains(QLatin1String(earlierFile.named)))
            << prompt.toStdString();
        if (earlierFile.linksRefused)
            EXPECT_EQ(readableRows(*Connection::open(folder.file(earlierFileName()))).size(), before.size());
        else
            EXPECT_EQ(ReadFileBytes(folder.file(earlierFileName())), file);
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".mdb")),
                  QStringList({earlierFileName(), "zqj.mdb"}));
        const auto values = [&](const QString& sql) { return columnValues(*cnData->openSnapshot(sql)); };
        EXPECT_EQ(values(QStringLiteral("SELECT * FROM myTitles")), QStringList({"Axe", "Bow"}));
        EXPECT_EQ(values(QStringLiteral("SELECT Size FROM myMaps")), QStringList("1"));
        EXPECT_EQ(values(QStringLiteral("SELECT tbl_name FROM sqlite_schema WHERE name = 'myTitleIndex'")),
                  QStringList("tblCardData"));
        EXPECT_EQ(values(QStringLiteral("SELECT freelist_count FROM pragma_freelist_count")),
                  QStringList("0"));
        cnData->execute(QStringLiteral("INSERT INTO tblCard (SetID, Nr) VALUES (1, 3)"));
        EXPECT_EQ(values(QStringLiteral("SELECT max(CardID) FROM tblCard")), QStringList("4"));
        EXPECT_EQ(values(QStringLiteral("SELECT Note FROM myNotes")), QStringList("mine"));
        EXPECT_EQ(values(QStringLiteral(
                      "SELECT MyExtra || count(*) FROM tblCard WHERE CardID = 4 OR Code = 'ABC' "
                      "OR Plain = 'ABC' UNION ALL SELECT TitleUp || IFNULL(PicSize, '-') FROM tblCard")),
                  QStringList({"x1", "AXE2", "BOW-", "<null>"}));
        EXPECT_THROW(cnData->execute(QStringLiteral("UPDATE tblCard SET Rating = 9")), VbError);
        const size_t converted = messages.size();
        EXPECT_TRUE(Main());
        for (size_t i = converted; i < messages.size(); ++i)
            EXPECT_FALSE(messages[i].prompt.contains(QStringLiteral("made again")))
                << messages[i].prompt.toStdString();
    }
    setLinksRefusedForTests(false);
}

// Through the views every write leaves the rows that the plain tables of an earlier file leave,
// or fails in both and changes nothing; a key change through a view is refused and changes nothing.
TEST(CardTablesAsViews, EveryWriteLeavesTheRowsOfAPlainTable) {
    const char* const kWrites[] = {
        "INSERT INTO tblCard (SetID, Title, Picture) VALUES (1, 'New', x'AA')",
        "INSERT INTO tblCard (CardID, Title) VALUES (7, 'Seven')",
        "INSERT INTO tblCard (CardID, Title, Picture) VALUES (1, 'X', x'FF')",
        "INSERT OR IGNORE INTO tblCard (CardID, Title, Picture) VALUES (1, 'X', x'FF')",
        "INSERT OR REPLACE INTO tblCard (CardID, Title) VALUES (1, 'X')",
        "INSERT OR FAIL INTO tblCard (CardID, Title) VALUES (2, 'X')",
        "INSERT INTO tblCard (SetID, Title, Picture) SELECT SetID, Title || '2', Picture FROM tblCard",
        "UPDATE tblCard SET Title = 'Card One', Information = 'TEXT' WHERE CardID = 1",
        "UPDATE tblCard SET Picture = x'BB', Nr = 5 WHERE CardID = 2",
        "UPDATE tblCard SET CardID = 9 WHERE CardID = 1",
        "UPDATE tblCard SET CardID = 2 WHERE CardID = 1",
        "UPDATE OR IGNORE tblCard SET CardID = 2, Picture = x'CC' WHERE CardID = 1",
        "UPDATE OR REPLACE tblCard SET CardID = 2 WHERE CardID = 1",
        "UPDATE OR IGNORE tblCard SET OneLine = NULL, Picture = x'CC'",
        "DELETE FROM tblCard WHERE CardID = 2; INSERT INTO tblCard (Title) VALUES ('Next')",
    };
    for (const char* write : kWrites) {
        SCOPED_TRACE(write);
        QStringList rows[2];
        bool failed[2] = {false, false}, refused = false;
        for (int layout : {1, 0}) {
            const auto db = Connection::create(QStringLiteral(":memory:"));
            db->execute(schemaText());
            if (layout == 1) storeCardTablesApart(*db);
            // The last insert is a set's, whose key is also a card's.
            db->execute(QStringLiteral(
                "INSERT INTO tblCard (SetID, Nr, Title, Information, Picture, Background) VALUES "
                "(1, 1, 'card one', 'text', x'01', x'02'), (1, 2, 'card two', NULL, x'03', NULL);"
                "INSERT INTO tblSet (SetName) VALUES ('a'), ('b')"));
            try {
                if (!refused) db->execute(QString::fromLatin1(write));
            } catch (const VbError& error) {
                failed[layout] = true;
                refused = error.description().contains(QStringLiteral("the pictures follow it"));
            }
            rows[layout] = readableRows(*db, {QStringLiteral("tblCard")}) +
                           columnValues(*db->openSnapshot(QStringLiteral(
                               "SELECT seq FROM sqlite_sequence WHERE name IN ('tblCard', 'tblCardData')")));
        }
        EXPECT_EQ(failed[1], failed[0] || refused);
        EXPECT_EQ(rows[1], rows[0]);
    }
}

namespace {

// The statements of the random sequences. A word in braces is chosen anew each time: {t} the
// card table ({t}{D} its data table, the plain table in the other layout), {k} its key, {x} a
// text, {p} and {q} pictures, {or} a conflict choice, {n} a small number, {s} a set, {w} a text
// or Null, {v} a value of each storage class, {b} a Boolean or Null, {on} 0 or 1.
const char* const kStatementKinds[] = {
    "INSERT {or}INTO {t} (SetID, Nr, {x}, {p}) VALUES ({s}, {n}, {w}, {v})",
    "INSERT {or}INTO {t} ({k}, SetID, {x}, {p}, {q}) VALUES ({n}, {s}, {w}, {v}, {v}), ({n}, 1, {w}, {v}, "
    "{v})",
    "INSERT {or}INTO {t} ({k}, SetID, Nr, {x}, {q}) "
    "SELECT {k} + {n}, SetID, Nr + 1, upper({x}), {p} FROM {t} WHERE SetID = {s}",
    "INSERT {or}INTO {t} DEFAULT VALUES",
    "INSERT {or}INTO {t}{D} ({k}, SetID, {x}) VALUES ({n}, {s}, {w})",
    "UPDATE {or}{t} SET {x} = {w}, Nr = {n} WHERE {k} = {n}",
    "UPDATE {or}{t} SET {x} = upper({x}) WHERE SetID = {s}",
    "UPDATE {or}{t} SET {p} = {v}, {q} = {v} WHERE {k} IN ({n}, {n})",
    "UPDATE {or}{t} SET UsePicture = {b}, {p} = {v} WHERE SetID = {s}",
    "UPDATE {or}{t} SET {k} = {k} + {n} WHERE SetID = {s}",
    "UPDATE {or}{t} SET {k} = {n}, {p} = {v} WHERE {k} = {n}",
    "UPDATE {or}{t}{D} SET {k} = {k} + {n} WHERE SetID = {s}",
    "UPDATE {or}{t}{D} SET {k} = {n}, {x} = {w} WHERE {k} IN ({n}, {n})",
    "UPDATE {or}{t}{D} SET {k} = {k} - 1",
    "DELETE FROM {t} WHERE {k} = {n}",
    "DELETE FROM {t} WHERE SetID = {s}",
    "DELETE FROM {t}{D} WHERE {k} IN ({n}, {n})",
    "DELETE FROM {t}",
    "SAVEPOINT s",
    "ROLLBACK TO s",
    "RELEASE s",
    "PRAGMA foreign_keys = {on}",
    "PRAGMA recursive_triggers = {on}",
};

const struct {
    const char *name, *key, *text, *picture, *other;
} kViewTables[] = {{"tblCard", "CardID", "Title", "Picture", "Background"},
                   {"tblCharacter", "CharacterID", "Name", "Picture", "PlayingPiece"},
                   {"tblLargeCard", "LargeCardID", "Title", "BGPicture", "LargeCardBack"}};

const std::map<QString, QStringList> kChoices = {
    {"or", {"", "OR ABORT ", "OR FAIL ", "OR IGNORE ", "OR REPLACE ", "OR ROLLBACK "}},
    {"n", {"1", "2", "3", "4", "5", "6"}},
    {"s", {"1", "2"}},
    {"w", {"'ab'", "'AB'", "'Ab'", "'c'", "NULL"}},
    {"v", {"1", "1.0", "2.5", "'1'", "'x'", "x'01'", "x'0A'", "x''", "NULL"}},
    {"b", {"-1", "0", "NULL"}},
    {"on", {"0", "1"}}};

// Every row of the card tables, by storage class, and the tables' last keys.
QStringList cardRows(Connection& db, const QStringList& columns) {
    QStringList rows;
    for (int t = 0; t < 3; ++t)
        rows << QStringLiteral("SELECT '%1|' || %2 FROM %1 ORDER BY %3")
                    .arg(kViewTables[t].name, columns[t], kViewTables[t].key);
    rows << QStringLiteral("SELECT replace(name, 'Data', '') || ' ' || seq FROM sqlite_sequence ORDER BY 1");
    QStringList values;
    for (const QString& sql : rows)
        values += columnValues(*db.openSnapshot(sql));
    return values;
}

} // namespace

// Seeded random statements on plain card tables and on the views over their stored tables
// leave the same rows after each statement; the views may instead refuse a key change, which
// changes nothing. CARD_VIEW_SEEDS and CARD_VIEW_STATEMENTS make the run longer.
TEST(CardTablesAsViews, RandomStatementsLeaveTheRowsOfPlainTables) {
    const int seeds = std::max(3, qEnvironmentVariableIntValue("CARD_VIEW_SEEDS"));
    const int length = std::max(1000, qEnvironmentVariableIntValue("CARD_VIEW_STATEMENTS"));
    for (int seed = 1; seed <= seeds; ++seed) {
        std::mt19937 random(seed);
        const auto pick = [&](const QStringList& from) { return from[int(random() % from.size())]; };
        const auto plain = Connection::create(QStringLiteral(":memory:"));
        const auto views = Connection::create(QStringLiteral(":memory:"));
        plain->execute(schemaText() + QString(cardIndexStatements()).replace(QStringLiteral("Data ("), " ("));
        plain->execute(QStringLiteral("ALTER TABLE tblCard ADD COLUMN Stamp TEXT DEFAULT 'none'"));
        views->execute(schemaText());
        storeCardTablesApart(*views);
        views->execute(QStringLiteral("ALTER TABLE tblCardData ADD COLUMN Stamp TEXT DEFAULT 'none'"));
        mendCardTables(*views);
        QStringList columns;
        for (const auto& table : kViewTables)
            columns << columnValues(*plain->openSnapshot(
                QStringLiteral("SELECT group_concat('quote(' || name || ')', ' || ''|'' || ') "
                               "FROM pragma_table_info('%1')")
                    .arg(table.name)));
        for (int number = 1; number <= length; ++number) {
            const auto& table = kViewTables[random() % 3];
            QString sql = QString::fromLatin1(kStatementKinds[random() % std::size(kStatementKinds)]);
            const std::map<QString, QString> names = {{"t", table.name},
                                                      {"k", table.key},
                                                      {"x", table.text},
                                                      {"p", table.picture},
                                                      {"q", table.other}};
            static const QRegularExpression word(QStringLiteral("\\{([a-z]+)\\}"));
            for (auto m = word.match(sql); m.hasMatch(); m = word.match(sql)) {
                const auto named = names.find(m.captured(1));
                sql.replace(m.capturedStart(), m.capturedLength(),
                            named != names.end() ? named->second : pick(kChoices.at(m.captured(1))));
            }
            const QString forPlain = QString(sql).remove(QStringLiteral("{D}"));
            const QString forViews = QString(sql).replace(QStringLiteral("{D}"), QStringLiteral("Data"));
            const auto failure = [](Connection& db, const QString& statement) -> std::optional<QString> {
                try {
                    db.execute(statement);
                    return std::nullopt;
                } catch (const VbError& error) {
                    return error.description();
                }
            };
            const std::optional<QString> viewsFailed = failure(*views, forViews);
            const bool refused =
                viewsFailed && viewsFailed->contains(QStringLiteral("the pictures follow it"));
            const std::optional<QString> plainFailed = refused ? viewsFailed : failure(*plain, forPlain);
            const QStringList left = cardRows(*plain, columns), right = cardRows(*views, columns);
            QStringList onlyLeft = left, onlyRight = right;
            for (const QString& row : left)
                onlyRight.removeOne(row);
            for (const QString& row : right)
                onlyLeft.removeOne(row);
            ASSERT_TRUE(plainFailed.has_value() == viewsFailed.has_value() && left == right)
                << "seed " << seed << ", statement " << number << ": " << forViews.toStdString()
                << "\nplain table: " << plainFailed.value_or("done").toStdString() << "\n  "
                << onlyLeft.join("\n  ").toStdString()
                << "\nviews: " << viewsFailed.value_or("done").toStdString() << "\n  "
                << onlyRight.join("\n  ").toStdString();
        }
    }
}

// What a tool broke in the stored tables is made again at the start, or named when it cannot
// be; a card whose pictures row is gone takes a new picture, and a new card never takes over
// a pictures row that no card holds.
TEST(CardTablesOnOpening, WhatAToolBrokeIsMendedOrNamed) {
    const struct {
        const char* damage;
        bool opens;
        const char* named;
    } kDamages[] = {
        {"DROP TRIGGER tblCardInsert", true, "tblCardInsert"},
        {"DROP VIEW tblCharacter", true, "tblCharacter"},
        {"DROP TABLE tblLargeCardPictures", true, "tblLargeCardPictures"},
        {"DROP TABLE tblCardData", false, "tblCardData"},
        {"ALTER TABLE tblCardPictures RENAME TO tblPicturesOld", true, "renamed tblPicturesOld"},
        // Made a plain table again: converted where nothing else holds its cards.
        {"CREATE TABLE tblWhole AS SELECT * FROM tblCard; DROP VIEW tblCard; DELETE FROM tblCardData; "
         "ALTER TABLE tblWhole RENAME TO tblCard",
         true, "rearranged"},
        {"CREATE TABLE tblWhole AS SELECT * FROM tblCard; DROP VIEW tblCard; "
         "ALTER TABLE tblWhole RENAME TO tblCard",
         false, "kept twice"},
        {"DELETE FROM tblCardPictures WHERE CardID = 1; "
         "INSERT INTO tblCardPictures (CardID, Picture) VALUES (3, x'EE')",
         true, nullptr},
        // A column a user added takes its place in the view and triggers without a word.
        {"ALTER TABLE tblCardData ADD COLUMN Stamp TEXT DEFAULT 'none'", true, nullptr},
        // An earlier version's triggers are brought to this one's without a word.
        {"DROP TRIGGER tblCardUpdate; CREATE TRIGGER tblCardUpdate INSTEAD OF UPDATE ON tblCard "
         "BEGIN SELECT 1; END; CREATE TRIGGER tblCardDataFreeKey BEFORE INSERT ON tblCardData "
         "BEGIN SELECT RAISE(ABORT, 'earlier'); END",
         true, nullptr}};
    for (const auto& damage : kDamages) {
        SCOPED_TRACE(damage.damage);
        ProgramFolder folder;
        Connection::open(folder.databasePath())
            ->execute(QStringLiteral("INSERT INTO tblCard (SetID, Nr, Title, Picture) VALUES "
                                     "(1, 1, 'One', x'01'), (1, 2, 'Two', x'02');") +
                      QString::fromLatin1(damage.damage));
        EXPECT_EQ(Main(), damage.opens);
        const auto& messages = folder.dialogs().messages();
        EXPECT_EQ(messages.size(), damage.named ? 1u : 0u);
        if (damage.named && !messages.empty()) {
            EXPECT_TRUE(messages[0].prompt.contains(damage.named)) << messages[0].prompt.toStdString();
        }
        if (!damage.opens) continue;

        RecordsetPtr cards;
        OpenRecordset(QStringLiteral("SELECT * FROM tblCard ORDER BY CardID"), cards);
        cards->field(QStringLiteral("Picture")) = Variant(QByteArray("\x09"));
        cards->update();
        cards->addNew();
        cards->field(QStringLiteral("Title")) = Variant(QStringLiteral("Three"));
        cards->update();
        cnData->execute(QStringLiteral("INSERT INTO tblCard (CardID, Title) VALUES (9, 'Nine')"));
        EXPECT_EQ(columnValues(*cnData->openSnapshot(
                      QStringLiteral("SELECT CardID || ' ' || Title || ' ' || quote(Picture) FROM tblCard"))),
                  QStringList({"1 One X'09'", "2 Two X'02'", "3 Three NULL", "9 Nine NULL"}));
    }
}

TEST(CardIndexesOnOpening, AnOldDatabaseGainsTheIndexesAndNothingElseChanges) {
    ProgramFolder folder;
    const QStringList before = makeOldDatabase(folder);
    folder.openDatabase();
    EXPECT_EQ(indexes(*cnData), kIndexes);
    EXPECT_EQ(contents(*cnData), before);
    cnData->execute(cardIndexStatements()); // a database that has them is left as it is
    EXPECT_EQ(indexes(*cnData), kIndexes);
}

// A database that cannot take them (another program holds its write lock here, as a read-only
// folder or medium refuses the journal) opens and is read as before; the next start adds them.
TEST(CardIndexesOnOpening, ADatabaseThatCannotTakeThemStillOpens) {
    ProgramFolder folder;
    const QStringList before = makeOldDatabase(folder);
    {
        const auto other = Connection::open(folder.databasePath());
        other->execute(QStringLiteral("BEGIN IMMEDIATE"));
        folder.openDatabase();
        EXPECT_EQ(indexes(*cnData), QStringList());
        EXPECT_EQ(contents(*cnData), before);
        RecordsetPtr cards;
        OpenRecordset(QStringLiteral("SELECT * FROM tblCard WHERE SetID = 1 ORDER BY Nr"), cards);
        EXPECT_EQ(columnValues(*cards, QStringLiteral("Nr")), QStringList({"1", "2"}));
        other->execute(QStringLiteral("ROLLBACK"));
    }
    cnData.reset();
    folder.openDatabase();
    EXPECT_EQ(indexes(*cnData), kIndexes);
}

// Without an index, or with one the plan cannot use, a set's opening would sort all its
// rows: the statements run while the editor shows, edits, adds and deletes cards, and the
// sets' character and large-card queries, must all come in index order.
using CardTableQueries = SmallCardFixture;

TEST_F(CardTableQueries, NoStatementOnTheCardTablesSortsTheirRows) {
    openNewSet(2);
    for (int nr = 1; nr <= 3; ++nr)
        insertCard(nr);
    QStringList run;
    cnData->setStatementObserver([&](const QString& sql) { run << sql; });
    FrmCard2nd& form = frmCard2nd.get();
    click(form.cmdCardNav[2]);
    click(form.cmdCardNav[3]);
    form.txtTitle.setText(QStringLiteral("Changed"));
    click(form.cmdCardAdd);
    click(form.cmdCardDelete);
    click(form.cmdCardNav[0]);
    for (const char* table : {"tblCharacter", "tblLargeCard"}) {
        RecordsetPtr rs;
        OpenRecordset(QStringLiteral("SELECT * FROM %1 WHERE SetID = %2 ORDER BY Nr").arg(table).arg(iSetID),
                      rs);
    }
    cnData->setStatementObserver({});

    const QRegularExpression cardTable(QStringLiteral("\\btbl(Card|Character|LargeCard)(Data)?\\b"),
                                       QRegularExpression::CaseInsensitiveOption);
    QStringList checked;
    for (const QString& sql : run) {
        if (!cardTable.match(sql).hasMatch() || checked.contains(sql)) continue;
        checked << sql;
        const QStringList plan = columnValues(
            *cnData->openSnapshot(QStringLiteral("EXPLAIN QUERY PLAN ") + sql), QStringLiteral("detail"));
        for (const QString& step : plan)
            // A scan of the set's rows numbered in a subquery reads no other set.
            EXPECT_FALSE(step.contains(QStringLiteral("TEMP B-TREE")) ||
                         (step.startsWith(QStringLiteral("SCAN ")) && cardTable.match(step).hasMatch()))
                << sql.toStdString() << ": " << step.toStdString();
    }
    for (const char* table : {"tblCard", "tblCharacter", "tblLargeCard"})
        EXPECT_FALSE(checked.filter(QStringLiteral(" FROM %1 WHERE SetID").arg(table)).isEmpty()) << table;
    EXPECT_FALSE(checked.filter(QStringLiteral("UPDATE")).isEmpty());
}
