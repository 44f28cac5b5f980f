#pragma once

#include <QString>

// The desktop program: the main window over the runtime, with the start-up
// steps that belong to windows. Needs a QApplication. A scenario file
// (uScenario.h), when given, is applied to the receipt settings before
// anything starts, as the headless program does; one that cannot be applied
// is shown and ends the program (exit code 2). Gives the process exit code.
int RunDesktop(const QString &scenarioPath = {});
