/*
 * Statements that write the card data tables themselves rather than through their views, and a
 * check for card tables a database lacks.
 */
#include "cardstorage.h"
#include "cardtables.h"

#include "db/connection.h"
#include "db/keyedupdate.h"

void renumberCards(Connection& db, const CardTable& table, qint32 setID) {
    // ROW_NUMBER numbers the set's rows by Nr, with ties broken by key, and the join writes each
    // row its number unless it already has it. Example: keys 3, 1, 2 with Nr 5, 5, 9 get 2, 1, 3.
    db.execute(QStringLiteral("UPDATE %1 SET Nr = numbered.n FROM (SELECT %2 AS id, "
                              "ROW_NUMBER() OVER (ORDER BY Nr, %2) AS n FROM %1 WHERE SetID = %3) "
                              "AS numbered WHERE %1.%2 = numbered.id AND %1.Nr IS NOT numbered.n")
                   .arg(table.data(), table.key)
                   .arg(setID));
}

KeyedUpdate prepareCardFileNames(Connection& db) {
    return db.prepareUpdate(cardTableHolding(QStringLiteral("tblCard"))->data(),
                            {QStringLiteral("FileName")});
}

QStringList missingCardTables(const QStringList& tables) {
    QStringList missing;
    for (const CardTable& table : cardTables()) {
        // Of the current layout a card table is a view, and its rows are in its data table.
        if (!tables.contains(table.name, Qt::CaseInsensitive) &&
            !tables.contains(table.data(), Qt::CaseInsensitive))
            missing << table.data();
    }
    return missing;
}
