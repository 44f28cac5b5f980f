#pragma once

#include <QByteArray>

class TMessageAnswerer;

// Routes one text read by a listener, as it arrived on the wire (UTF-8 for
// second-generation texts, GBK for first-generation ones). Runs on the
// processing thread. Errors propagate to the caller.
//
// - A text relayed by a client-role copy (it holds "{R:" and "<?xml") and
//   every 900 go on to the bank side and are stored as sent.
// - "{1:" without "<?xml": the first-generation receipt handling.
// - "{11:" without "<?xml": forwarded to the bank side as "{1:".
// - Anything else: stored as received (a 990 is not) and answered.
void ProcessMessage(const QByteArray &text, TMessageAnswerer &answerer);

// The same in two steps, so that a batch of texts is stored in one
// transaction before any of them is answered: StoreStep decides the route
// and stores a received message; AnswerStep does the rest of the route.
enum class TRoute { Relay, FirstGeneration, FirstGenerationForward, Confirmation990, Received };
TRoute StoreStep(const QByteArray &text);
void AnswerStep(const QByteArray &text, TRoute route, TMessageAnswerer &answerer);

// Hands an XML text (structure type "XML" at characters 56 to 58) to the
// answerer and logs the main receipt it produced.
void AutoReply(const QByteArray &text, TMessageAnswerer &answerer);
