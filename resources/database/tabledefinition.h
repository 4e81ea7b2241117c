#pragma once
// Reads the text of a CREATE TABLE statement as SQLite stores it, so that a column a user added
// can be declared again exactly as it was written (type, collation, default, constraints,
// generation), which SQLite's pragmas tell only in part.

#include <QString>
#include <QStringList>
#include <vector>

struct DefinitionPart {
    QString text;      // as written, comments left out
    QString column;    // the column it declares, unquoted; empty for a table constraint
    QStringList names; // the identifiers it names besides its own column, unquoted
};

// The parts between the statement's outer parentheses, split at their top-level commas. Quotes,
// brackets, nested parentheses and comments are respected.
std::vector<DefinitionPart> definitionParts(const QString& createTable);

// The identifiers an SQL text names, unquoted, in their order.
QStringList namesIn(const QString& sql);
