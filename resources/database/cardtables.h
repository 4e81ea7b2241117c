#pragma once
// The card tables (tblCard, tblCharacter, tblLargeCard) as the file keeps them. Each keeps its
// pictures in a table of their own (tblCardPictures beside tblCardData, one row each by the
// same key): SQLite writes a row whole, so a keystroke in a title, renumbering a set or storing a
// card's file name would otherwise write every picture of the row again. The name the program
// reads (tblCard) is a view of the two whose triggers write through it, so that any statement
// reads and writes it as the one table it was, but for a change of key: the view refuses it, as
// its triggers see the rows as they were before the statement, and the data table's own trigger
// moves the pictures with each row. Statements that write many rows (renumbering, file names)
// write the data table itself. The pictures table's key REFERENCES the data
// table's, so that a recordset over the view writes a new row's pictures by its new key.
//
// Earlier layouts: the card tables kept whole, and then long texts kept with the pictures in
// tblCardBulk. Such a file is converted into a new one (layoutconversion.h).

#include <QString>
#include <QStringList>
#include <vector>

class Connection;

struct CardColumn {
    QString name, type, defaultValue;
    bool notNull = false, key = false, generated = false;
    QString storedIn;    // the table it was read from
    QString declaration; // as its table's CREATE TABLE text writes it
    QStringList names;   // the identifiers its declaration names besides its own
    bool apart = false;  // kept with the pictures
    bool isPicture() const { return apart; }
    // A generated column is computed by SQLite, never written.
    bool writable() const { return !generated; }
};

struct CardTable {
    QString name, key;
    QString data() const { return name + QStringLiteral("Data"); }
    QString pictures() const { return name + QStringLiteral("Pictures"); }
};

// tblCard, tblCharacter and tblLargeCard.
const std::vector<CardTable>& cardTables();

// A card table's columns in the order the program's schema gives them (columns the schema does
// not know follow), read from its stored tables in the schema (database) named.
std::vector<CardColumn> storedColumns(Connection& db, const CardTable& table,
                                      const QString& schema = QStringLiteral("main"));
// A card table of an earlier layout: its columns in its own order (those a user added to its
// stored tables last), and the rows that hold them, in which a column is read as
// "alias.name" where source() says. The schema's own columns take the schema's declarations; a
// user's keep their own, and one that would read columns of both stored tables is left out and
// named. Raises VbError, saying what to do, where the file keeps a card table in two layouts
// at once or lacks the table of its rows.
struct EarlierCardTable {
    std::vector<CardColumn> columns;
    QString rows;      // "schema.table AS d", or the two stored tables joined as "d" and "b"
    QString extension; // the table joined as "b"
    QStringList notCarried;
    QString source(const CardColumn& column) const;
};
EarlierCardTable earlierCardTable(Connection& db, const CardTable& table, const QString& schema);

// Creates the two stored tables of a card table, empty and without triggers.
void createStoredTables(Connection& db, const CardTable& table, const std::vector<CardColumn>& columns);
// The statements of the view and its triggers, by the name of what each makes.
std::vector<std::pair<QString, QString>> accessStatements(const CardTable& table,
                                                          const std::vector<CardColumn>& columns);
// Whether a schema object is one of the card tables' own, in this layout or an earlier one.
bool isOwnCardObject(const QString& name);

// Replaces the whole card tables of a new database, still empty, by their stored layout.
void storeCardTablesApart(Connection& db);

// Whether the card tables are kept in an earlier layout.
bool hasEarlierCardLayout(Connection& db);

// Makes again what the layout defines and a tool dropped or changed, or an earlier version
// made otherwise: a view, a trigger, the pictures table (its pictures are gone), or gives the
// pictures table its name again where a tool renamed it and the view still reads it, in one
// transaction. Returns what was missing, named (a pictures table made again says where its
// pictures may be); raises VbError, naming it, when a data table is missing, which cannot be
// mended.
QStringList mendCardTables(Connection& db);

// The card table that a stored table (or the card table itself) belongs to, or none.
const CardTable* cardTableHolding(const QString& storedTable);
// The card table that a stored table belongs to ("tblCard" for "tblCardPictures"); any other
// name as it is.
QString cardTableOf(const QString& storedTable);
