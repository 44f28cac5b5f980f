/*
 * Reads what stat says of a file and, while a TFileChecksHeld lives on the calling thread, keeps
 * the first identity found for each path in a thread-local table. Nested holders only raise a
 * depth count, and the table is emptied when the outermost one ends. Later lookups in that span
 * return the kept copy marked settled, so FileUnchanged treats the file as unchanged since its
 * first look.
 */
#include "base/uFileIdentity.h"

#include <QDateTime>
#include <QFile>
#include <QHash>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

struct TChecksHeld
{
    int depth = 0;
    QHash<QString, TFileIdentity> seen;
};

thread_local TChecksHeld t_checksHeld;

TFileIdentity lookAt(const QString &path)
{
    TFileIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status;
    // A failed stat returns the default identity, unsettled, so FileUnchanged never holds for it.
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return identity;
    identity.inode = quint64(status.st_ino);
    identity.size = qint64(status.st_size);
    identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    identity.changedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    // A file changed within the last two seconds is read again whatever its
    // stamps say.
    const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    // With the later stamp 3 s ago the difference is 3000000000 ns, so the file is settled; at 1 s
    // ago it is not.
    identity.settled = nowNs - qMax(identity.modifiedNs, identity.changedNs) > 2000000000LL;
#else
    Q_UNUSED(path);
#endif
    return identity;
}

} // namespace

TFileIdentity FileIdentity(const QString &path)
{
    if (t_checksHeld.depth == 0)
        return lookAt(path);
    const auto seen = t_checksHeld.seen.constFind(path);
    if (seen != t_checksHeld.seen.constEnd())
        return *seen;
    const TFileIdentity identity = lookAt(path);
    // The caller gets the real settledness of this first look, and only the kept copy is marked
    // settled.
    TFileIdentity settled = identity;
    settled.settled = true;
    t_checksHeld.seen.insert(path, settled);
    return identity;
}

TFileChecksHeld::TFileChecksHeld()
{
    ++t_checksHeld.depth;
}

TFileChecksHeld::~TFileChecksHeld()
{
    if (--t_checksHeld.depth == 0)
        t_checksHeld.seen.clear();
}
