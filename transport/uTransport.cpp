/*
 * Owns the process's transport: the processing thread, the agent server that relays into it, the
 * server table and the listener threads, each list behind its own mutex. The constructor starts
 * the processing thread and publishes the instance through an atomic pointer, which the free
 * functions at the end read, falling back to a fixed result when it is null. Readers of the server
 * table get a copy taken under the lock. Stop takes things down in order: listeners first, then
 * the processing thread (aborting participant writes if it stalls), then the delay scheduler, the
 * agent server and the participant connections.
 */
#include "transport/uTransport.h"

#include "base/uLog.h"
#include "base/uRuntimeEvents.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "data/uDM.h"
#include "transport/uAgentServer.h"
#include "transport/uFaultInjector.h"
#include "transport/uParticipantConnection.h"
#include "transport/uProcessingThread.h"
#include "transport/uServerListenThread.h"

#include <atomic>

namespace {

// Set by each constructor, so the most recently built transport wins. The destructor clears it
// only while it still points at that instance.
std::atomic<TTransport *> g_current{nullptr};

} // namespace

TTransport::TTransport(TMessageAnswerer &answerer)
    : m_processing(std::make_unique<TProcessingThread>(answerer))
    // Bodies from client-role copies are relayed by the processing thread,
    // in turn with what the listeners read.
    , m_agentServer(std::make_unique<TAgentServer>([this](QByteArray body, const TStopSignal *stop) {
        // The agent server's callback gives back whatever Submit gives, and passes the caller's
        // stop signal through to it.
        return m_processing->Submit({TProcessingThread::TItem::Kind::Relay, 0, std::move(body)}, stop);
    }))
{
    // The processing thread is started before the instance is published, so a transport reached
    // through Current() already has a running processing thread.
    m_processing->Start();
    g_current.store(this);
}

TTransport::~TTransport()
{
    // A drain time of 0 means: if Finish(0) fails, participant writes are aborted at once, and if
    // Finish(0 / 3 = 0) fails too, what is queued is abandoned.
    Stop(0);
    TTransport *self = this;
    // Clears the global only if it still holds this instance, so a newer transport stays current.
    g_current.compare_exchange_strong(self, nullptr);
}

TTransport *TTransport::Current()
{
    return g_current.load();
}

QList<TServerInfo> TTransport::Servers()
{
    QMutexLocker guard(&m_serversLock);
    // The copy is made under the lock, so a concurrent ReplaceServers cannot change the list while
    // it is being copied.
    return m_servers;
}

void TTransport::ReplaceServers(QList<TServerInfo> rows)
{
    QList<TServerInfo> old;
    {
        QMutexLocker guard(&m_serversLock);
        // The old rows are swapped out under the lock and destroyed after it is released, so
        // closing their connections never holds up readers.
        old.swap(m_servers);
        m_servers = std::move(rows);
    }
    // `old` goes here, outside the lock: its connections close unless a
    // sender still holds them.
}

bool TTransport::LoadServers()
{
    const bool serverRole = Settings::IsServerRole();
    TRowSet rows;
    OpenQuery(serverRole ? QStringLiteral("select * from serverinfo order by orderno")
                         : QStringLiteral("select * from serverinfo"),
              rows);
    if (rows.isEmpty()) {
        UserInteraction::Show(serverRole ? QStringLiteral("无任何息") : QStringLiteral("无任何信息"));
        return false;
    }
    QList<TServerInfo> table;
    // Server role takes every row, ordered by orderno; client role takes row 0 only. SetAgentPort
    // runs for each row, so with three rows the third row's agentPort is what is left.
    const int count = serverRole ? rows.rowCount() : 1;
    for (int i = 0; i < count; ++i) {
        table.append(ServerInfoFromRow(rows, i));
        Settings::SetAgentPort(table.last().agentPort);
    }
    ReplaceServers(std::move(table));
    return true;
}

bool TTransport::ConnectParticipant()
{
    const QList<TServerInfo> rows = Servers();
    QString error = QStringLiteral("服务器列表为空");
    // error keeps the empty-list text when there are no rows or row 0 has no participant;
    // otherwise Connect supplies the text on failure.
    if (!rows.isEmpty() && rows.first().participant && rows.first().participant->Connect(&error)) {
        UserInteraction::Show(QStringLiteral("连接后台成功"));
        RuntimeEvents::ParticipantChanged(true);
        return true;
    }
    UserInteraction::Show(QStringLiteral("连接后台失败,错误描述:") + error);
    RuntimeEvents::ParticipantChanged(false);
    return false;
}

bool TTransport::DisconnectParticipant()
{
    const QList<TServerInfo> rows = Servers();
    // Always reports disconnected and gives true, even when there are no rows or no participant.
    if (!rows.isEmpty() && rows.first().participant)
        rows.first().participant->Disconnect();
    RuntimeEvents::ParticipantChanged(false);
    return true;
}

bool TTransport::StartListening()
{
    StopListening();
    const QList<TServerInfo> rows = Servers();
    // Server role: one listener per row. Client role: one listener, or none when the table is
    // empty.
    const int count = Settings::IsServerRole() ? int(rows.size()) : qMin(1, int(rows.size()));
    std::vector<std::unique_ptr<TServerListenThread>> started;
    for (int i = 0; i < count; ++i) {
        auto listener = std::make_unique<TServerListenThread>(i, rows.at(i).listenPort, *m_processing);
        // A listener whose Prepare fails is dropped without a report; the method still gives true,
        // and the port is missing from ListeningPorts.
        if (!listener->Prepare())
            continue;
        listener->start();
        started.push_back(std::move(listener));
    }
    {
        // Listeners are added under the lock only after all of them have started, so the lock is
        // never held while threads start.
        QMutexLocker guard(&m_listenersLock);
        for (auto &listener : started)
            m_listeners.push_back(std::move(listener));
    }
    RuntimeEvents::ListeningChanged(ListeningPorts());
    return true;
}

bool TTransport::StopListening()
{
    std::vector<std::unique_ptr<TServerListenThread>> stopping;
    {
        QMutexLocker guard(&m_listenersLock);
        // The list is swapped out under the lock, so the joins below run without holding it and
        // ListeningPorts does not block on them.
        stopping.swap(m_listeners);
    }
    // When nothing was running, no ListeningChanged event is raised.
    if (stopping.empty())
        return true;
    // Every stop is requested before any join, so the listeners shut down side by side instead of
    // one after another.
    for (auto &listener : stopping)
        listener->RequestStop();
    for (auto &listener : stopping)
        listener->wait();
    stopping.clear(); // frees the sockets after the joins
    RuntimeEvents::ListeningChanged({});
    return true;
}

QList<int> TTransport::ListeningPorts()
{
    QMutexLocker guard(&m_listenersLock);
    QList<int> ports;
    for (const auto &listener : m_listeners)
        ports.append(listener->Port());
    return ports;
}

bool TTransport::StartAgentServer(int port, QString *error)
{
    return m_agentServer->Start(port, error);
}

void TTransport::StopAgentServer()
{
    m_agentServer->Stop();
}

TAgentServer &TTransport::AgentServer()
{
    return *m_agentServer;
}

TProcessingThread &TTransport::Processing()
{
    return *m_processing;
}

void TTransport::Stop(int drainMs)
{
    StopListening();
    // With the default 600 ms, the first wait is 600 ms; after participant writes are aborted, the
    // second wait is 200 ms.
    if (!m_processing->Finish(drainMs)) {
        // The bank side does not take what is written: give up writing, store
        // what can still be stored in a moment, and leave the rest unanswered
        // (the bank got no 990 for it).
        WriteLog(QStringLiteral("程序退出：处理线程未在时限内结束，中止向后台的写入"));
        for (const TServerInfo &row : Servers())
            if (row.participant)
                row.participant->Abort();
        // Aborted writes fail at once, so a shorter moment is enough.
        if (!m_processing->Finish(drainMs / 3)) {
            const int dropped = m_processing->Abandon();
            WriteLog(QStringLiteral("程序退出：") + QString::number(dropped) + QStringLiteral("条已接收的报文未处理"));
        }
    }
    // Join runs on every path, including after Abandon, so the thread has ended before the
    // connections below are touched.
    m_processing->Join();
    // The agent server's threads may be blocked writing to a stalled bank
    // side: their writes give up once the connections are aborted.
    for (const TServerInfo &row : Servers())
        if (row.participant)
            row.participant->Abort();
    // Receipts still waiting on a delay rule are dropped now.
    FaultInjector::StopScheduler();
    // The agent server stops only after the connections are aborted, so its threads that are
    // blocked writing to the bank side can return.
    m_agentServer->Stop();
    for (const TServerInfo &row : Servers())
        if (row.participant)
            row.participant->Disconnect();
}

namespace {

template <typename Result, typename Operation>
Result onCurrent(Operation operation, Result otherwise)
{
    // Runs the operation on the current transport, or gives `otherwise` when none is published.
    if (TTransport *transport = TTransport::Current())
        return operation(*transport);
    return otherwise;
}

} // namespace

bool LoadServers()
{
    return onCurrent([](TTransport &t) { return t.LoadServers(); }, false);
}

bool ConnectParticipant()
{
    return onCurrent([](TTransport &t) { return t.ConnectParticipant(); }, false);
}

bool DisconnectParticipant()
{
    // With no transport there is nothing to disconnect, so this gives true.
    return onCurrent([](TTransport &t) { return t.DisconnectParticipant(); }, true);
}

bool StartListening()
{
    return onCurrent([](TTransport &t) { return t.StartListening(); }, false);
}

bool StopListening()
{
    // With no transport no listener runs, so stopping counts as done.
    return onCurrent([](TTransport &t) { return t.StopListening(); }, true);
}

QList<int> ListeningPorts()
{
    return onCurrent([](TTransport &t) { return t.ListeningPorts(); }, QList<int>());
}

QList<TServerInfo> ServerRows()
{
    return onCurrent([](TTransport &t) { return t.Servers(); }, QList<TServerInfo>());
}
