/*
 * Builds a database under a unique name beside its target, of the form "<target file
 * name>.<id>.tmp", then either moves it onto the target or deletes it with its "-journal". note()
 * renames it so that the name carries a text, which leftoverNotes() reads back from files a killed
 * run left; removeLeftovers() deletes such files. placeAt() or placeAtNew() sets m_placed, after
 * which remove() and the destructor leave it alone.
 */
#include "temporarydatabase.h"

#include "runtime/vberror.h"

#include <QDir>
#include <QFile>
#include <QUuid>
#include <cerrno>
#include <cstdio>
#include <unistd.h>

namespace {
[[noreturn]] void raiseNotWritten(const QString& target) {
    throw VbError(VbError::PathFileAccessError,
                  QStringLiteral("Path/File access error: %1 cannot be written.").arg(target));
}

// For target "cards.mdb" and unique "x", this gives "cards.mdb.x.tmp"; unique "*" gives the
// wildcard for every temporary name.
QString temporaryName(const QFileInfo& target, const QString& unique) {
    return QStringLiteral("%1.%2.tmp").arg(target.fileName(), unique);
}

const QString kNote = QStringLiteral("note-");
} // namespace

TemporaryDatabase::TemporaryDatabase(const QFileInfo& target)
    : m_target(target), m_path(target.absoluteDir().filePath(
                            temporaryName(target, QUuid::createUuid().toString(QUuid::Id128)))) {}

void TemporaryDatabase::removeLeftovers(const QFileInfo& target) {
    const QDir folder = target.absoluteDir();
    const QString pattern = temporaryName(target, QStringLiteral("*"));
    for (const QString& name :
         folder.entryList({pattern, pattern + QStringLiteral("-journal")}, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
}

void TemporaryDatabase::note(const QString& text) {
    const QString noted = m_target.absoluteDir().filePath(temporaryName(m_target, kNote + text));
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(noted).constData()) != 0)
        raiseNotWritten(noted);
    // m_path changes only after the rename succeeds, so remove() still finds the file if it fails.
    m_path = noted;
}

QStringList TemporaryDatabase::leftoverNotes(const QFileInfo& target) {
    // "cards.mdb.note-.tmp" becomes "cards.mdb.note-".
    const QString prefix = temporaryName(target, kNote).chopped(4); // without ".tmp"
    QStringList notes;
    for (const QString& name :
         target.absoluteDir().entryList({prefix + QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden))
        notes << name.mid(prefix.size()).chopped(4);
    return notes;
}

TemporaryDatabase::~TemporaryDatabase() {
    remove();
}

void TemporaryDatabase::remove() {
    // Once placed, the file belongs at the target and must survive.
    if (m_placed) return;
    QFile::remove(m_path);
    QFile::remove(m_path + QStringLiteral("-journal"));
}

void TemporaryDatabase::placeAt(const QString& target) {
    if (std::rename(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0)
        raiseNotWritten(target);
    m_placed = true;
}

void TemporaryDatabase::placeAtNew(const QString& target) {
    // A hard link fails when the name is taken, where a rename would replace it.
    if (::link(QFile::encodeName(m_path).constData(), QFile::encodeName(target).constData()) != 0) {
        if (errno == EEXIST)
            throw VbError(VbError::FileAlreadyExists, QStringLiteral("%1 is already there.").arg(target));
        raiseNotWritten(target);
    }
    // The link left two names for one file, and dropping the temporary one leaves only the target.
    QFile::remove(m_path);
    m_placed = true;
}
