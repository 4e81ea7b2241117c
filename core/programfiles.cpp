/*
 * Refuses any file name that would land on one of the program's own files: its picture file, its
 * temporary bitmap, and its databases and backup along with their -journal, -wal and -shm
 * companions in the program's folder. A ProgramFileCheck resolves the program folder and the
 * chosen folder once, and records the identity of each of those files that exists at that moment.
 * refuse then checks a name three ways: by its folder and name, by the folder and name its links
 * lead to, and by identity, which catches any other path to the same existing file. Each refusal
 * is a PathFileAccessError. setLookupObserver installs a callback that receives each path before
 * it is looked up.
 */
#include "programfiles.h"

#include "backupfile.h"

#include "runtime/app.h"
#include "runtime/vberror.h"

#include <QFileInfo>
#include <QStringList>
#include <utility>

namespace {
// As the system gives up on a loop of links.
constexpr int kMaxLinks = 40;

// A function-local static, so the observer exists before its first use; it stays empty until
// setLookupObserver sets one.
std::function<void(const QString&)>& lookupObserver() {
    static std::function<void(const QString&)> observer;
    return observer;
}

// Every look at the file system goes through these two.
QFileInfo lookedUp(const QString& path) {
    if (lookupObserver()) lookupObserver()(path);
    return QFileInfo(path);
}

std::optional<FileIdentity> identityOf(const QString& path) {
    if (lookupObserver()) lookupObserver()(path);
    return fileIdentity(path);
}

const QStringList& programFileNames() {
    // Built once. Each database name grows four entries: zqj.mdb gives zqj.mdb, zqj.mdb-journal,
    // zqj.mdb-wal and zqj.mdb-shm. So the list holds the two plain names plus four for each of the
    // three database names.
    static const QStringList names = [] {
        QStringList all{QStringLiteral("zqj.pic"), QStringLiteral("zqjtemp.bmp")};
        for (const QString& database :
             {QStringLiteral("zqj.mdb"), QStringLiteral("zqj1.mdb"), backupFileName()}) {
            for (const char* suffix : {"", "-journal", "-wal", "-shm"})
                all << database + QLatin1String(suffix);
        }
        return all;
    }();
    return names;
}

// The folder as the file system resolves it ("..", linked folders), or as it stands when it
// does not exist.
QString resolvedFolder(const QString& folder) {
    // canonicalFilePath is empty for a path that does not exist, and only then is the folder kept
    // exactly as given.
    const QString canonical = lookedUp(folder).canonicalFilePath();
    return canonical.isEmpty() ? folder : canonical;
}

std::pair<QString, QString> folderAndName(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    // Worked: "/data/a.mdb" gives ("/data", "a.mdb"). "/a.mdb" keeps "/" as its folder, because
    // slash 0 is widened to 1. "a.mdb" with no slash gives (".", "a.mdb").
    return {slash < 0 ? QStringLiteral(".") : path.left(qMax(slash, qsizetype(1))), path.mid(slash + 1)};
}

// The path with its links followed; a link to a name that does not exist yet (a journal) ends there.
QString linksFollowed(QString path) {
    // After kMaxLinks hops, the path reached so far is returned as it stands.
    for (int links = 0; links < kMaxLinks; ++links) {
        const QFileInfo info = lookedUp(path);
        if (!info.isSymLink()) break;
        path = info.symLinkTarget();
    }
    return path;
}

[[noreturn]] void refuseAsProgramFile(const QString& name) {
    throw VbError(VbError::PathFileAccessError,
                  QStringLiteral("%1 is a file of the program itself: choose another name.").arg(name));
}
} // namespace

ProgramFileCheck::ProgramFileCheck(const QString& folder)
    : m_programFolder(resolvedFolder(App::Path())), m_folder(resolvedFolder(folder)) {
    for (const QString& name : programFileNames()) {
        // Only files that exist now get an identity; a program file created later is caught by its
        // name alone.
        if (const auto identity = identityOf(m_programFolder + QLatin1Char('/') + name))
            m_existing.push_back({name, *identity});
    }
}

void ProgramFileCheck::refuse(const QString& name) const {
    const auto refuseOwnPath = [this](const QString& folder, const QString& fileName) {
        if (folder == m_programFolder && programFileNames().contains(fileName)) refuseAsProgramFile(fileName);
    };
    const QString target = m_folder + QLatin1Char('/') + name;
    const QString linked = linksFollowed(target);
    // A name that is not a link is checked by the chosen folder and name. A link is checked by the
    // folder and name where its links end, so a link pointing into the program folder is refused
    // too.
    if (linked == target) {
        refuseOwnPath(m_folder, name);
    } else {
        const auto [folder, linkedName] = folderAndName(linked);
        refuseOwnPath(resolvedFolder(folder), linkedName);
    }
    if (const auto identity = identityOf(target)) {
        for (const OwnFile& own : m_existing) {
            if (own.identity == *identity) refuseAsProgramFile(own.name);
        }
    }
}

void ProgramFileCheck::setLookupObserver(std::function<void(const QString&)> observer) {
    lookupObserver() = std::move(observer);
}

// Each call builds a fresh check, so the folders are resolved and the identities read again every
// time.
void refuseProgramFile(const QString& path) {
    const auto [folder, name] = folderAndName(path);
    ProgramFileCheck(folder).refuse(name);
}
