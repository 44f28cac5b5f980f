#pragma once

// The desktop program: the main window over the runtime, with the start-up
// steps that belong to windows. Needs a QApplication. Gives the process exit
// code.
int RunDesktop();
