#pragma once

#include <QString>
#include <QtGlobal>

// What stat says of a file, to tell whether what was read of it still holds
// without reading it again.
struct TFileIdentity
{
    // False when stat failed, or the file changed so recently that a change
    // since might not show in its time stamps (they tick coarsely): such a
    // file is read again whatever its identity says.
    bool settled = false;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const TFileIdentity &) const = default;
};

TFileIdentity FileIdentity(const QString &path);

// True when `now` is settled and equal to `before`: the file holds what was
// read when `before` was taken.
inline bool FileUnchanged(const TFileIdentity &before, const TFileIdentity &now)
{
    return now.settled && before == now;
}
