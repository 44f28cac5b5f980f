#pragma once

#include "workbench/uMessageMembers.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

// Sends one hand-composed text off the GUI thread: a pool thread makes a
// TBase for the send (SendXml or SendCmt, which report to the user
// themselves) and `Finished` comes back to the GUI thread by a queued
// signal. The worker deletes itself when the send is done; a window that
// closes meanwhile does not stop the send.
class TSendWorker : public QObject
{
    Q_OBJECT

public:
    static TSendWorker *Start(const QString &text, TEngineKind kind);
    // Sends started and not yet finished (the tests wait for them).
    static int Running();

signals:
    void Finished(bool sent);

private:
    TSendWorker() = default;
    QFutureWatcher<bool> m_watcher;
};
