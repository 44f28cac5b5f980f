#include "data/uWalCheckpoints.h"

#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

// The log's size (in pages) past which a checkpoint is asked for: SQLite's
// own default for automatic checkpoints.
constexpr int kCheckpointPages = 1000;

class TCheckpointer
{
public:
    ~TCheckpointer()
    {
        {
            std::lock_guard guard(m_lock);
            m_stopping = true;
        }
        m_wake.notify_all();
        if (m_thread.joinable())
            m_thread.join();
    }

    void Ask(const char *path)
    {
        {
            std::lock_guard guard(m_lock);
            if (m_stopping)
                return;
            m_asked.insert(path);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
    }

    void WaitDone()
    {
        std::unique_lock guard(m_lock);
        m_done.wait(guard, [this] { return m_asked.empty() && !m_running; });
    }

private:
    void run()
    {
        std::unique_lock guard(m_lock);
        for (;;) {
            m_wake.wait(guard, [this] { return m_stopping || !m_asked.empty(); });
            if (m_asked.empty())
                return; // stopping with nothing left to do
            const std::set<std::string> paths = std::move(m_asked);
            m_asked.clear();
            m_running = true;
            guard.unlock();
            for (const std::string &path : paths)
                checkpoint(path);
            guard.lock();
            m_running = false;
            m_done.notify_all();
        }
    }

    // A passive checkpoint copies what no reader still needs and never waits
    // for a lock; the next one takes the rest.
    static void checkpoint(const std::string &path)
    {
        sqlite3 *db = nullptr;
        // A new connection opens the log with its first read.
        if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK
            && sqlite3_exec(db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) == SQLITE_OK) {
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        sqlite3_close_v2(db);
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::set<std::string> m_asked;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
};

TCheckpointer &checkpointer()
{
    static TCheckpointer instance;
    return instance;
}

int walCommitted(void *, sqlite3 *db, const char *schema, int pages)
{
    if (pages >= kCheckpointPages) {
        if (const char *path = sqlite3_db_filename(db, schema); path && *path)
            checkpointer().Ask(path);
    }
    return SQLITE_OK;
}

} // namespace

namespace WalCheckpoints {

void Watch(sqlite3 *db)
{
    if (db)
        sqlite3_wal_hook(db, walCommitted, nullptr);
}

void WaitDone()
{
    checkpointer().WaitDone();
}

} // namespace WalCheckpoints
