#pragma once

// Shared parts of the fault tests: a real "quellmar --headless" in the server
// role on a runtime of its own (database made like quellmar-mkdb makes it,
// serverinfo pointed at free loopback ports, receipt settings with 990 and
// 121 on), the bank side's receiving endpoint on its own threads, the bank's
// sending side, realistic 121 texts and the look-ups the checks need.

#include "TestRuntime.h"

#include "transport/uSocket.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QProcess>
#include <QSet>
#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace fault_test {

// Polls the condition (every few milliseconds) until it holds or the time is up.
bool WaitUntil(const std::function<bool()> &condition, int milliseconds);

// The bank side's receiving endpoint (where the simulator's participant
// connection delivers receipts and relayed texts). Accepts any number of
// connections, each read on its own thread; collects every listener-frame
// body in arrival order. It can go down (listening socket and connections
// closed, the port kept bound so connections are refused) and come back up
// on the same port.
class TBankEndpoint
{
public:
    TBankEndpoint();
    ~TBankEndpoint();
    TBankEndpoint(const TBankEndpoint &) = delete;
    TBankEndpoint &operator=(const TBankEndpoint &) = delete;

    int Port() const { return m_port; }
    // Called on a reader thread with every frame body as soon as it is whole.
    // Replacing the hook waits for a call of the old one to end.
    void SetFrameHook(std::function<void(const QByteArray &)> hook);
    void GoDown();
    void ComeUp();
    // A stalled endpoint accepts connections but reads nothing until it is
    // told to read again; with a small receive buffer the sender's writes
    // block soon.
    void SetStalled(bool stalled);
    void ShrinkReceiveBuffer();

    QList<QByteArray> Frames() const;
    qsizetype FrameCount() const;
    // Bodies the reader could not take as a frame: empty ones (a header
    // that is no number reads as 0) and bytes left mid-frame at a close.
    int BrokenFrames() const;
    int Connections() const;
    // Connections still being read (the sender has not closed them yet).
    int OpenConnections() const;

private:
    void acceptLoop();
    void readLoop(int fd);

    int m_port = 0;
    TSocket m_socket; // listening while up, bound only while down
    std::unique_ptr<TStopSignal> m_stop;
    std::thread m_acceptThread;
    std::vector<std::thread> m_readers; // guarded by m_lock

    mutable QMutex m_lock;
    QMutex m_hookCall; // held while the hook runs and while it is replaced
    QList<QByteArray> m_frames;
    int m_broken = 0;
    int m_connections = 0;
    int m_open = 0;
    std::atomic<bool> m_stalled{false};
    std::function<void(const QByteArray &)> m_hook;
};

// A frame hook for the current scope: leaving the scope (an assertion that
// returns early too) removes it before the test's locals it uses are gone.
class TScopedFrameHook
{
public:
    TScopedFrameHook(TBankEndpoint &bank, std::function<void(const QByteArray &)> hook) : m_bank(bank)
    {
        m_bank.SetFrameHook(std::move(hook));
    }
    ~TScopedFrameHook() { m_bank.SetFrameHook({}); }
    TScopedFrameHook(const TScopedFrameHook &) = delete;
    TScopedFrameHook &operator=(const TScopedFrameHook &) = delete;

private:
    TBankEndpoint &m_bank;
};

// The receipts the bank side got, by receipt type and the identifier of the
// message they answer (990: MsgId, 900 and 603: OrgnlMsgId).
class TReceiptTally
{
public:
    explicit TReceiptTally(const QList<QByteArray> &frames);
    int Count(const QString &type, const QString &identifier) const;
    QSet<QString> Answered(const QString &type) const;
    // Identifiers with a 990, a 900 and a 603.
    QSet<QString> FullyAnswered() const;

private:
    QHash<QString, QHash<QString, int>> m_byType;
};

// Receipt settings of the load tests: 990 with C000, and 121 answered by a
// 900 that nets it (PR03) and the 603; netting round 01. False with the reason.
bool SaveLoadTestReceiptSettings(QString *error);

// Realistic 121 texts: one composed by the program from the seeded
// templates, given a new identifier (header positions 79 to 98 and the
// MsgId element), line breaks after tags removed as every sender does.
class TMessageMaker
{
public:
    // Runs "quellmar --compose 121" against the configuration file.
    explicit TMessageMaker(const QString &configPath);
    bool Valid() const { return !m_text.isEmpty(); }
    // A 20-character identifier: prefix and a zero-padded number.
    static QString Identifier(const QString &prefix, int number);
    // The text with the identifier, "{H:" or (relayed) "{R:" in front.
    QString Text(const QString &identifier, const QString &marker = QStringLiteral("{H:")) const;
    // The same as the UTF-8 bytes of a listener frame body.
    QByteArray Body(const QString &identifier, const QString &marker = QStringLiteral("{H:")) const;

private:
    QString m_text;
};

// The bank side's sending connection to a listener port.
class TBankSender
{
public:
    explicit TBankSender(int port);
    bool Connected() const { return m_socket.valid(); }
    bool Send(const QByteArray &bytes);
    void Close() { m_socket.close(); }

private:
    TSocket m_socket;
};

// "quellmar --headless" on the fixture's configuration file.
class TSimulatorProcess
{
public:
    explicit TSimulatorProcess(QString configPath) : m_config(std::move(configPath)) {}
    ~TSimulatorProcess();
    // Further command-line arguments (a scenario file) for the next Start.
    void SetExtraArguments(const QStringList &arguments) { m_extra = arguments; }
    // Starts it and waits for its "已启动" line. False with what it printed.
    bool Start(QString *output = nullptr);
    qint64 ProcessId() const { return m_process ? m_process->processId() : 0; }
    void Kill();      // SIGKILL and reap
    bool Terminate(); // SIGTERM; true when it ended cleanly

private:
    QString m_config;
    QStringList m_extra;
    std::unique_ptr<QProcess> m_process;
};

// A runtime for one test: the database, quellmar.ini in the server role,
// businessset.ini with 990 and 121 on (121 netted, so 990 + 900 + 603), the
// server table's row 0 pointed at the bank endpoint, a free listener port
// and a free agent port.
class FaultTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    QString ConfigPath() const { return runtime.path(QStringLiteral("quellmar.ini")); }
    // Writes quellmar.ini in the server role, with further "key=value" lines.
    void WriteConfig(const QString &extraLines = {});
    int RowCount(const QString &sql, const QVariantList &binds = {}) const;
    // Value rows a stored 121 has: the template's rows that are not markup.
    int TemplateValueRows(const QString &type) const;
    // Detail rows per stored message of the type, by identifier.
    QHash<QString, int> DetailRowsById(const QString &infoTable, const QString &detailTable,
                                       const QString &type) const;
    // Every activity log line so far.
    QString ActivityLog() const;

    static QStringList Identifiers(const QString &prefix, int count);
    // The listener frames of the 121s with these identifiers, back to back.
    QByteArray ListenerFrames(const QStringList &identifiers) const;
    // Each identifier is stored once in the store of the type with one value
    // row per template value row; gives how many were not.
    int CountNotStoredWhole(const QStringList &identifiers, const QString &infoTable = QStringLiteral("rcvinfo"),
                            const QString &detailTable = QStringLiteral("rcvdetail")) const;

    TestRuntime runtime;
    TBankEndpoint bank;
    int listenPort = 0;
    int agentPort = 0;
    std::unique_ptr<TMessageMaker> maker;
    std::unique_ptr<TSimulatorProcess> simulator;
};

} // namespace fault_test
