#pragma once

#include "base/uRuntimeEvents.h"

#include <QString>

#include <functional>
#include <memory>

class TControlApi;
class TReturnOperate;
class TTransport;
class TUserInteraction;

// The running simulator: the one owner of the process-wide services. It
// installs the user interaction and the runtime events, opens the database,
// owns the transport (server table, participant connection, listeners, agent
// server, processing thread) with the receipt engine that answers what the
// processing thread routes, starts them in the order of the start-up
// sequence and stops them in reverse. The desktop program, the headless
// program, the command-line commands and the test fixtures all start and
// stop through it; one instance at a time.
class TRuntime
{
public:
    // Steps of the start-up sequence that belong to windows, and what a
    // caller leaves out.
    struct TStartOptions
    {
        // Shown modally when "configini" is "0"; the remaining keys are read
        // after it has closed.
        std::function<void()> showConfigWindow;
        // Server role, once the server table is loaded (the desktop creates
        // its listening console here).
        std::function<void()> serverTableLoaded;
        // Once the parameters are loaded (the desktop fills its status bar).
        std::function<void()> refreshStatusBar;
        // Server role: load the server table and start the agent server.
        // Off for commands that only send or compose.
        bool serverRole = true;
        bool agentServer = true;
    };

    explicit TRuntime(TUserInteraction &interaction);
    ~TRuntime();
    TRuntime(const TRuntime &) = delete;
    TRuntime &operator=(const TRuntime &) = delete;

    // The start-up sequence: configuration file, database, roles, server
    // table and agent server (server role), parameters, sequence rule, status
    // bar. False when the program must end: the message that says why has
    // been shown and is kept in Failure().
    bool Start(const TStartOptions &options);
    bool Start();
    const QString &Failure() const { return m_failure; }

    // Opens a database file without a configuration file (tests, tools).
    bool OpenDatabase(const QString &path, QString *error = nullptr);

    // What a tester ticks in the listening console of the headless program:
    // server role, connect row 0's participant (a bank side that is not up
    // yet is connected on the first send) and listen on every row; client
    // role, load the server table and listen on row 0. False when the
    // client-role server table is empty.
    bool StartServing();

    // The local HTTP control API, when the configuration file sets
    // "controlport" (uControlApi.h). True when off or started; false with
    // the reason in *error. Stop ends it first.
    bool StartControlApi(QString *error = nullptr);
    // The control API's port (0 when off).
    int ControlPort() const;

    // Ends everything in reverse order of starting; the database stays open
    // until the runtime goes. Safe to call more than once.
    void Stop();

    TTransport &Transport();
    TRuntimeEvents &Events() { return m_events; }
    TUserInteraction &Interaction() { return m_interaction; }

private:
    bool fail(const QString &message);
    bool readConfiguration(const TStartOptions &options);
    bool startServerRole(const TStartOptions &options);

    TUserInteraction &m_interaction;
    TRuntimeEvents m_events;
    std::unique_ptr<TReturnOperate> m_answerer;
    std::unique_ptr<TTransport> m_transport;
    std::unique_ptr<TControlApi> m_controlApi;
    QString m_failure;
    bool m_stopped = false;
};
