#include "data/uWalCheckpoints.h"

#include <sqlite3.h>

#include <atomic>

#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>

namespace {

// The log's size (in pages) past which a checkpoint is asked for: SQLite's
// own default for automatic checkpoints.
std::atomic<int> g_checkpointPages{1000};

// The log's size past which the connection that commits checkpoints it
// itself (64 MB of 4 KB pages). The log starts over only when a write
// transaction begins with every page of it copied back; under continuous
// load the next one begins as soon as the last commits, before the
// checkpoint thread has caught up, so without this the log would grow for
// as long as the load lasts. The committer's checkpoint copies what the
// checkpoint thread has not yet and syncs: a few milliseconds, seldom.
std::atomic<int> g_startOverPages{16000};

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
        sqlite3_close_v2(m_db);
    }

    // Told the log's size (in pages) after every commit. A log that started
    // over (it shrank since the last commit) is checkpointed once it has
    // reached the size again; one that has not is checkpointed again only
    // once it has grown by as much again: while commits keep coming, a
    // checkpoint that caught up with the log does not let it start over,
    // and asking at every commit would checkpoint (and sync) at every commit.
    //
    // Gives true when the committing connection should checkpoint the log
    // itself, now, between its transactions, so that its next one starts the
    // log over: once the log has reached g_startOverPages, and again each
    // time it has grown by g_checkpointPages more (a reader of an old
    // snapshot can keep it from starting over for a while).
    bool Committed(const char *path, int pages)
    {
        bool startOver = false;
        {
            std::lock_guard guard(m_lock);
            if (m_stopping)
                return false;
            TLogState &log = m_logs[path];
            if (pages < log.lastPages) {
                log.askedAtPages = 0;
                log.startOverTriedAtPages = 0;
            }
            log.lastPages = pages;
            const int checkpointPages = g_checkpointPages.load();
            if (pages >= g_startOverPages.load()
                && (log.startOverTriedAtPages == 0 || log.startOverBusy
                    || pages >= log.startOverTriedAtPages + checkpointPages)) {
                log.startOverTriedAtPages = pages;
                startOver = true;
            }
            if (pages < checkpointPages || (log.askedAtPages > 0 && pages < log.askedAtPages + checkpointPages))
                return startOver;
            log.askedAtPages = pages;
            m_asked.insert(path);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
        return startOver;
    }

    // The committer's checkpoint could not start (the checkpoint thread was
    // running one): it tries again at the next commit.
    void StartOverTried(const char *path, bool busy)
    {
        std::lock_guard guard(m_lock);
        m_logs[path].startOverBusy = busy;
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
            if (m_logs.size() > 64) // databases of the past
                m_logs.clear();
            m_running = false;
            m_done.notify_all();
        }
    }

    // A passive checkpoint copies what no reader still needs and never waits
    // for a lock; the next one takes the rest. The connection is kept for the
    // next checkpoint of the same database.
    void checkpoint(const std::string &path)
    {
        if (m_db && path != m_dbPath) {
            sqlite3_close_v2(m_db);
            m_db = nullptr;
        }
        if (!m_db) {
            // A new connection opens the log with its first read.
            if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK
                || sqlite3_exec(m_db, "select count(*) from sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
                sqlite3_close_v2(m_db);
                m_db = nullptr;
                return;
            }
            m_dbPath = path;
        }
        sqlite3_wal_checkpoint_v2(m_db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    }

    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    std::set<std::string> m_asked;
    struct TLogState
    {
        int lastPages = 0;    // the log's size after the last commit
        int askedAtPages = 0; // its size when a checkpoint was last asked for
        int startOverTriedAtPages = 0; // its size when a committer last checkpointed it
        bool startOverBusy = false;    // and found a checkpoint running
    };
    std::map<std::string, TLogState> m_logs;
    bool m_running = false;
    bool m_stopping = false;
    std::thread m_thread;
    // The checkpoint thread's own connection and its database.
    sqlite3 *m_db = nullptr;
    std::string m_dbPath;
};

TCheckpointer &checkpointer()
{
    static TCheckpointer instance;
    return instance;
}

int walCommitted(void *, sqlite3 *db, const char *schema, int pages)
{
    const char *path = sqlite3_db_filename(db, schema);
    if (path && *path && checkpointer().Committed(path, pages)) {
        // Copies what the checkpoint thread has not yet, once it is done
        // with what it was asked for (only one checkpoint runs at a time).
        checkpointer().WaitDone();
        const int result = sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        checkpointer().StartOverTried(path, result == SQLITE_BUSY);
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

void SetLimits(int checkpointPages, int startOverPages)
{
    g_checkpointPages.store(checkpointPages);
    g_startOverPages.store(startOverPages);
}

} // namespace WalCheckpoints
