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
};

TFileIdentity FileIdentity(const QString &path);

// While one lives on the calling thread, a file is looked at once: later
// calls of FileIdentity for the same path on the thread give the first
// look's identity, settled (what was read after it still holds). The
// processing thread holds one over a batch, so the settings files are read
// (or checked) once a batch, as of its start.
class TFileChecksHeld
{
public:
    TFileChecksHeld();
    ~TFileChecksHeld();
    TFileChecksHeld(const TFileChecksHeld &) = delete;
    TFileChecksHeld &operator=(const TFileChecksHeld &) = delete;
};

// True when `now` is settled and equal to `before`: the file holds what was
// read when `before` was taken.
inline bool FileUnchanged(const TFileIdentity &before, const TFileIdentity &now)
{
    return now.settled && before.inode == now.inode && before.size == now.size && before.modifiedNs == now.modifiedNs
           && before.changedNs == now.changedNs;
}
