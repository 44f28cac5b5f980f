#pragma once

#include <QString>

// "quellmar --headless --scenario FILE": a scenario file is an INI file (GBK
// or ASCII) with the receipt settings in section "business" (the keys of
// businessset.ini) and the fault rules in section "FAULTS" (rules and an
// optional "seed"; uFaultRules.h). Applying it replaces both sections of
// businessset.ini beside the configuration file, so a run starts from the
// scenario alone: receipt keys it leaves out read as off, a section it
// leaves out is emptied. Every other line of businessset.ini stays.
//
// False, with the reason in *error, when the file cannot be read, names an
// unknown receipt key or holds a malformed rule; businessset.ini is then
// left as it was.
bool ApplyScenario(const QString &path, QString *error);
