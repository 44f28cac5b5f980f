#pragma once

struct sqlite3;

// Checkpoints of the write-ahead log on a thread of their own. A connection
// watched here no longer checkpoints when its commits have grown the log
// past a thousand pages (which would stall the thread that committed, often
// the processing thread, while the pages are copied and synced): it wakes
// the checkpoint thread instead, which copies them back into the database
// on a connection of its own without holding up writers. Under continuous
// load the log would never start over that way: past a larger size the
// committing connection checkpoints it itself, between its transactions.
namespace WalCheckpoints {

void Watch(sqlite3 *db);

// Runs what is asked for before returning (tests, and the program's end).
void WaitDone();

// The log's sizes, in pages, that ask for a checkpoint (1,000) and past
// which the committing connection checkpoints it itself so that it starts
// over (32,000); tests make them small.
void SetLimits(int checkpointPages, int startOverPages);

} // namespace WalCheckpoints
