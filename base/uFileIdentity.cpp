#include "base/uFileIdentity.h"

#include <QDateTime>
#include <QFile>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

TFileIdentity FileIdentity(const QString &path)
{
    TFileIdentity identity;
#ifdef Q_OS_UNIX
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return identity;
    identity.inode = quint64(status.st_ino);
    identity.size = qint64(status.st_size);
    identity.modifiedNs = qint64(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec;
    identity.changedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    // A file changed within the last two seconds is read again whatever its
    // stamps say.
    const qint64 nowNs = QDateTime::currentMSecsSinceEpoch() * 1000000;
    identity.settled = nowNs - qMax(identity.modifiedNs, identity.changedNs) > 2000000000LL;
#else
    Q_UNUSED(path);
#endif
    return identity;
}
