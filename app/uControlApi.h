#pragma once

#include <QString>

#include <atomic>
#include <memory>

class QThread;
class TControlWorker;

// The local HTTP control API for test pipelines: off unless the
// configuration file names "controlport" (and "controltoken") in section
// "PROGRAM". Listens on 127.0.0.1 only, on a thread of its own; every
// request must carry "Authorization: Bearer <controltoken>" (401 otherwise).
// Served by Qt HTTP Server over a listening socket bound to 127.0.0.1 (one
// request per connection, JSON bodies; header, body and connection caps and
// an idle timeout); the routes are documented in README.md:
//
//   GET/PUT  /api/settings        receipt settings (section "business")
//   GET/PUT  /api/faults          fault rules and seed (section "FAULTS")
//   GET      /api/messages        stored received/sent messages, filtered
//   GET      /api/messages/{id}   one message with its field values
//   POST     /api/compose         compose a type from its template, send it
//   POST     /api/reset           delete a work date's stored messages
class TControlApi
{
public:
    TControlApi();
    ~TControlApi();
    TControlApi(const TControlApi &) = delete;
    TControlApi &operator=(const TControlApi &) = delete;

    // Reads "controlport" and "controltoken" from the configuration file and
    // starts when a port is set. True when off or started; false (with the
    // reason in *error) when a port is set but no token, or it cannot listen.
    bool StartFromConfig(QString *error = nullptr);
    bool Start(int port, const QString &token, QString *error = nullptr);
    // The port listened on (0 when off).
    int Port() const { return m_port; }
    void Stop();

private:
    std::unique_ptr<QThread> m_thread;
    TControlWorker *m_worker = nullptr;
    std::shared_ptr<std::atomic<bool>> m_stopping;
    int m_port = 0;
};
