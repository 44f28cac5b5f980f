#pragma once

#include <QString>

// The server without windows: runs the start-up sequence, reports what a
// window would show on stderr and in the activity log, and serves until
// SIGINT or SIGTERM. A scenario file (uScenario.h), when given, is applied
// to the receipt settings before anything starts. The control API starts
// when the configuration file sets "controlport". Gives the process exit
// code.
int RunHeadless(const QString &scenarioPath = {});
