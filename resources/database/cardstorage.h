#pragma once
// The writes and checks of the program that reach past the card tables' views to the tables
// that store them (cardtables.h): many rows in one statement, or one column by key, without
// reading or writing any picture.

#include <QString>
#include <QStringList>

class Connection;
class KeyedUpdate;
struct CardTable;

// Numbers the set's rows of the card table 1..n in the order of Nr and then the key, in one
// statement. A number already in place is not written again.
void renumberCards(Connection& db, const CardTable& table, qint32 setID);

// Writes small cards' FileName by their key, prepared once for many cards.
KeyedUpdate prepareCardFileNames(Connection& db);

// The card tables that a database with these tables lacks, named by the table that holds
// their rows.
QStringList missingCardTables(const QStringList& tables);
