#pragma once

struct sqlite3;

// Threads of this process that write to the database take turns. SQLite
// lets one connection write at a time; a connection that finds the lock
// taken sleeps and tries again, and under a steady intake the processing
// thread's transactions follow each other so closely that a window saving
// a row would find it taken at every try until the load ends. Here a
// waiting connection tries again within a fraction of a millisecond, and a
// thread about to begin a write transaction first lets one that has been
// waiting take the lock.
namespace WriteTurns {

// Waits for the lock (up to `timeoutMs`, then the statement fails busy as
// before) in short steps, telling the other threads that it waits.
void Watch(sqlite3 *db, int timeoutMs);

// Before a write transaction begins: when another thread has been waiting
// for the lock, waits (20 ms at most) until it has taken it.
void GiveWay();

} // namespace WriteTurns
