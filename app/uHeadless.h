#pragma once

// The server without windows: runs the start-up sequence, reports what a
// window would show on stderr and in the activity log, and serves until
// SIGINT or SIGTERM. Gives the process exit code.
int RunHeadless();
