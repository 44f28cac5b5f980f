#pragma once

#include <QString>

// "quellmar --send FILE": sends one message file the way the raw view's Send
// button does, without windows and without serving. The file may be UTF-8
// or GBK (a file that is valid UTF-8 is read as UTF-8). A text holding
// "<?xml" goes through SendXml, any other through SendCmt, in the role the
// configuration file sets. Gives the exit code: 0 when the message went out.
int RunSendCommand(const QString &file);
