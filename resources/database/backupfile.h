#pragma once

#include <QString>

// The copy of the database that a compaction keeps beside it until it is done; the messages
// name it so that the user can go back to it.
inline QString backupFileName() {
    return QStringLiteral("zqjbup.mdb");
}
