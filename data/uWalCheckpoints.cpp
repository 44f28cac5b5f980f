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
// itself (128 MB of 4 KB pages). The log starts over only when a write
// transaction begins with every page of it copied back; under a steady
// load (a few hundred messages a second is enough) the next one begins
// before the checkpoint thread has caught up, so without this the log
// would grow for as long as the load lasts. The committer's checkpoint
// copies what came since the checkpoint thread caught up and syncs the log
// and the database: about ten milliseconds on a virtual disk, during which
// nothing else is written, every few seconds at most.
std::atomic<int> g_startOverPages{32000};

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
    // log over. Once the log has reached g_startOverPages, the checkpoint
    // thread is asked to copy what it can while commits go on; once it is
    // idle again, the committer copies the little that came since. A
    // reader of an old snapshot can keep the log from starting over: the
    // next try comes when it has grown by g_checkpointPages more.
    bool Committed(const char *path, int pages)
    {
        {
            std::lock_guard guard(m_lock);
            if (m_stopping)
                return false;
            TLogState &log = m_logs[path];
            if (pages < log.lastPages)
                log = TLogState{}; // it started over
            log.lastPages = pages;
            const int checkpointPages = g_checkpointPages.load();
            bool ask = pages >= checkpointPages && (log.askedAtPages == 0 || pages >= log.askedAtPages + checkpointPages);
            if (pages >= g_startOverPages.load()
                && (log.startOverTriedAtPages == 0 || pages >= log.startOverTriedAtPages + checkpointPages)) {
                if (m_running || !m_asked.empty()) {
                    ask = false; // at work: see at the next commit
                } else if (!log.caughtUp) {
                    log.caughtUp = true;
                    ask = true;
                } else {
                    log.caughtUp = false;
                    log.startOverTriedAtPages = pages;
                    return true;
                }
            }
            if (!ask)
                return false;
            log.askedAtPages = pages;
            m_asked.insert(path);
            if (!m_thread.joinable())
                m_thread = std::thread([this] { run(); });
        }
        m_wake.notify_all();
        return false;
    }

    // The committer's checkpoint could not start (another had just begun):
    // it tries again from the next commit.
    void StartOverBusy(const char *path)
    {
        std::lock_guard guard(m_lock);
        m_logs[path].startOverTriedAtPages = 0;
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
        bool caughtUp = false;         // the thread was asked to catch up for that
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
        // Copies what came since the checkpoint thread caught up.
        if (sqlite3_wal_checkpoint_v2(db, schema, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr) == SQLITE_BUSY)
            checkpointer().StartOverBusy(path);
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
