#pragma once

#include "transport/uTcpClient.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>

// The short-lived worker through which every message leaves the simulator:
// hand-composed messages, relayed texts and automatic receipts. Create one
// for a task and drop it afterwards; the server table and the participant
// connection it writes to are process-wide.
//
// Every sender removes the line breaks after tags (">" CR LF becomes ">"),
// makes its own text changes, converts the text for the wire (UTF-8 for
// second-generation messages, GBK for first-generation ones) and then puts
// the 8-digit length of the bytes actually sent in front.
//
// Hand sends report to the user through the user interaction;
// forwarding and receipt sends only write to the activity log.
class TBase
{
public:
    TBase() = default;
    ~TBase();
    TBase(const TBase &) = delete;
    TBase &operator=(const TBase &) = delete;

    // Hand sends of the message windows and raw views. Server role: over the
    // participant connection of row 0. Client role: through SendOnce to the
    // agent endpoint. XML texts go out in UTF-8, CMT and package texts in
    // GBK. True (and "报文发送成功") when every byte went out.
    bool SendXml(const QString &text, bool reportErrors = true);
    bool SendCmt(const QString &text, bool reportErrors = true);
    bool SendPkg(const QString &text, bool reportErrors = true);

    // One agent frame (the decimal text of `leadingNumber`, then a listener
    // frame of `body`) over a fresh connection to row 0's agent address and
    // AgentPort, closed afterwards. Nothing happens unless `send` is set.
    bool SendOnce(const QByteArray &body, int leadingNumber = 0, bool send = true);

    // A first-generation text to the bank side, every "{11:" made "{1:".
    // The bytes go out as they are; the text form is sent in GBK.
    bool ForwardFirstGeneration(const QByteArray &text, bool reportErrors = true);
    bool ForwardFirstGeneration(const QString &text, bool reportErrors = true);

    // Relays a text of a client-role copy to the bank side, every "{R:" made
    // "{H:", bytes otherwise unchanged; an XML text is stored as sent first.
    bool ForwardToParticipant(const QByteArray &text, bool reportErrors);

    // A receipt to the bank side in UTF-8, every "{R:" made "{H:".
    bool ForwardReceipt(const QString &text, bool reportErrors = true);

    // Sends a second-generation receipt. Server role: ForwardReceipt, then the
    // receipt is stored as sent. Client role: every "{H:" made "{R:", handed
    // to the server-role copy's agent endpoint.
    void SendReceipt(const QString &text, bool reportErrors = true);
    // Server role, when no fault rule for receipts is in force and the
    // thread does not hold its writes back (TSendsHeldBack): writes these
    // receipts (empty ones skipped) to the bank side now, in order and
    // together; SendReceipt of each, later and in the same order, then does
    // the rest of its sending (the log lines its write gave, storing it,
    // telling the windows) without writing it again. The bank side gets a
    // message's last receipt without waiting for the stores of those
    // before it. Receipts written ahead and never sent are stored when the
    // sender goes.
    void WriteAhead(const QStringList &texts);
    // Sends a receipt of a first-generation message (910, 253, 920, or the
    // 990 that confirms it) as ForwardFirstGeneration does. Both receipt
    // ways ask the fault rules first (uFaultInjector.h); a receipt the rule
    // delays, drops, doubles, mangles or resets counts as handled (true).
    bool SendFirstGenerationReceipt(const QString &text);

    // The listeners of the server table (uServerListenThread.h).
    bool StartListening();
    bool StopListening();

private:
    bool handSend(const QByteArray &wireBody, bool reportErrors);
    // The rest of sending a receipt written ahead.
    struct TWrittenAhead
    {
        QString text;
        bool written = false;
        QStringList logLines;
    };
    static void finishWrittenAhead(const TWrittenAhead &receipt);

    TTcpClient m_client; // SendOnce's own connection
    std::deque<TWrittenAhead> m_writtenAhead;
};

// While one lives on the calling thread, the frames the thread writes to the
// bank side may wait in the kernel and go out together (in fewer, fuller
// segments; the bytes are the same) at Release or at the end of its life.
// The processing thread holds one over a batch and releases at each commit.
class TSendsHeldBack
{
public:
    // `holdBack` false: holds nothing (the frames go out as written).
    explicit TSendsHeldBack(bool holdBack = true);
    ~TSendsHeldBack();
    TSendsHeldBack(const TSendsHeldBack &) = delete;
    TSendsHeldBack &operator=(const TSendsHeldBack &) = delete;

    // Sends every frame held so far.
    static void Release();

private:
    bool m_holding;
};

