#pragma once

#include <QString>

// "quellmar --check-templates [--schemas DIR]": checks the message templates
// of the database (CheckTemplates) after the start-up sequence without
// windows, prints one line "<type>: <problem>" per problem and a summary on
// stdout (UTF-8). With a schema folder every message built from the defaults
// is also validated against DIR/<报文类型号>.xsd (with xmllint).
// Exit code: 0 when no type has a problem, 1 when some type has one, 2 when
// the check cannot run (start-up failed, no such schema folder, no xmllint).
int RunCheckTemplatesCommand(const QString &schemaDir);
