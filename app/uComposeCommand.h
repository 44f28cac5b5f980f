#pragma once

#include <QString>

// "quellmar --compose TYPE [--seqno N] [--cmt]": prints the message the
// template engine builds for TYPE from its template defaults (every
// repeating group once, from its defaults, as a new message's window starts
// it), or from the stored draft N of the current bank, exactly as the preview
// shows it (UTF-8 on stdout). --cmt composes a first-generation CMT message.
// Runs the start-up sequence without windows first. Gives the exit code:
// 0 with the message printed; non-zero with the reason on stderr.
struct TComposeRequest
{
    QString type;
    QString seqNo; // empty: template defaults
    bool cmt = false;
};

int RunComposeCommand(const TComposeRequest &request);
