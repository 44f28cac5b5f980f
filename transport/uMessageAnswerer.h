#pragma once

#include <QString>

// What the routing of received texts calls to answer them: the receipt
// engine implements it, the runtime hands one to the transport. Each call
// runs on the processing thread, one message at a time.
class TMessageAnswerer
{
public:
    virtual ~TMessageAnswerer() = default;

    // Answers a second-generation message that has been stored; gives the
    // main receipt text, empty when none was produced.
    virtual QString AnswerXmlMessage(const QString &text) = 0;
    // Answers a first-generation message.
    virtual void AnswerFirstGenerationMessage(const QString &text) = 0;
};
