#include "transport/uBase.h"

#include "base/uGbk.h"
#include "base/uLog.h"
#include "base/uRuntimeEvents.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "transport/uFaultInjector.h"
#include "transport/uFrame.h"
#include "transport/uMessageStore.h"
#include "transport/uParticipantConnection.h"
#include "transport/uTransport.h"
#include "transport/uWireText.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>
#include <functional>

namespace {

const QString kConnectFailed = QStringLiteral("连接主机失败,错误描述:");
const QString kConnectFailedFullWidth = QStringLiteral("连接主机失败，错误描述：");
const QString kWriteFailed = QStringLiteral("发送报文内容时，写入端口报错，错误描述：");
const QString kSent = QStringLiteral("报文发送成功");
const QString kNoServers = QStringLiteral("服务器列表为空");
const QString kTooLong = QStringLiteral("报文长度超出报文头可表示的范围");

// How each sender reacts to failures of the participant connection.
const TParticipantConnection::TRule kHandSendRule{};
const TParticipantConnection::TRule kForwardFirstGenerationRule{kConnectFailed, false, {}};
const TParticipantConnection::TRule kRelayRule{kConnectFailed, true, kConnectFailed};
const TParticipantConnection::TRule kReceiptRule{kConnectFailedFullWidth, true,
                                                 QStringLiteral("重试时，连接主机失败，错误描述：")};

bool rowZero(TServerInfo &row)
{
    const QList<TServerInfo> rows = ServerRows();
    if (rows.isEmpty() || !rows.first().participant)
        return false;
    row = rows.first();
    return true;
}

QString errorText(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return QString::fromLocal8Bit(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// The connections this thread wrote held-back frames to, while a
// TSendsHeldBack lives on it.
struct THeldSends
{
    int depth = 0;
    std::vector<std::shared_ptr<TParticipantConnection>> connections;

    void hold(const std::shared_ptr<TParticipantConnection> &connection)
    {
        if (std::find(connections.begin(), connections.end(), connection) == connections.end())
            connections.push_back(connection);
    }
};

thread_local THeldSends t_heldSends;

// Writes a frame over row 0's participant connection, to the bank side
// or (toAgent) to the agent endpoint; `rule` says what to log and retry.
bool participantWrite(const QByteArray &frame, bool toAgent, const TParticipantConnection::TRule &rule,
                      TParticipantConnection::TResult *result = nullptr, bool more = false)
{
    TParticipantConnection::TResult outcome;
    TServerInfo row;
    if (frame.isEmpty()) {
        outcome = {TParticipantConnection::Outcome::WriteFailed, kTooLong};
        WriteLog(kWriteFailed + kTooLong);
    } else if (!rowZero(row)) {
        outcome = {TParticipantConnection::Outcome::ConnectFailed, kNoServers};
        if (!rule.connectFailedLog.isEmpty())
            WriteLog(rule.connectFailedLog + kNoServers);
    } else {
        const bool holdBack = t_heldSends.depth > 0;
        if (holdBack)
            t_heldSends.hold(row.participant);
        outcome = toAgent ? row.participant->Write(row.agentIp, row.agentPort, frame, rule, holdBack, more)
                          : row.participant->Write(row.serverIp, row.serverPort, frame, rule, holdBack, more);
    }
    if (result)
        *result = outcome;
    return outcome.outcome == TParticipantConnection::Outcome::Written;
}

// The receipt as it would go out, framed (line breaks after tags removed,
// "{R:" made "{H:", UTF-8).
QByteArray receiptBody(const QString &text)
{
    QString body = StripLineBreaksAfterTags(text);
    body.replace(QStringLiteral("{R:"), QStringLiteral("{H:"));
    return body.toUtf8();
}

void closeParticipant()
{
    TServerInfo row;
    if (rowZero(row))
        row.participant->Disconnect();
}

// Writes the receipt body `makeBody` gives (see receiptBody) to the bank
// side; `more`: another follows at once. A failure to make or write it is
// logged (with `reportErrors`) and gives false.
template <typename TMakeBody>
bool writeReceipt(TMakeBody makeBody, bool reportErrors, bool more = false)
{
    try {
        return participantWrite(ListenerFrame(makeBody()), false, kReceiptRule, nullptr, more);
    } catch (...) {
        if (reportErrors)
            WriteLog(QStringLiteral("发送报文失败，错误描述：") + errorText(std::current_exception()));
        return false;
    }
}

bool writeReceiptBody(const QByteArray &body, bool reportErrors, bool more = false)
{
    return writeReceipt([&] { return body; }, reportErrors, more);
}

// A receipt sent plainly and stored as sent.
void sendAndStore(const QByteArray &body, const QString &text, const QString &type, bool reportErrors)
{
    const bool written = writeReceiptBody(body, reportErrors);
    MessageStore::SaveSent(text);
    RuntimeEvents::ReceiptSent(type, written);
}

// How one kind of receipt leaves: sent plainly (and stored, where its kind
// is stored), and the bytes a mangled frame is made of.
struct TReceiptWay
{
    std::function<void()> sendPlainly;
    QByteArray body;        // the frame body as it would go out
    bool toAgent = false;   // an agent frame to the server-role copy
};

// A client-role copy hands its receipts to the server-role copy in agent
// frames, every "{H:" made "{R:"; they are stored there, not here.
QByteArray agentReceiptBody(const QString &text)
{
    QString body = StripLineBreaksAfterTags(text);
    body.replace(QStringLiteral("{H:"), QStringLiteral("{R:"));
    return body.toUtf8();
}

void sendToAgent(const QByteArray &body, const QString &type)
{
    RuntimeEvents::ReceiptSent(type, participantWrite(AgentFrame(body), true, kRelayRule));
}

// Does what the rule says instead of sending plainly. Only a receipt that
// went out whole is stored as sent (a delayed one when it goes out, a
// doubled one twice); a dropped, reset or mangled one is not stored, and
// the log line says what happened to it.
void injectFault(const TFaultRule &rule, int delayMs, const QString &identifier, const QString &type,
                 const TReceiptWay &way)
{
    const QString what = QStringLiteral("故障注入：规则 ") + rule.Describe() + QStringLiteral("，回执类型：") + type
                         + QStringLiteral("，报文标识：") + identifier;
    switch (rule.action) {
    case TFaultRule::Action::Delay:
        WriteLog(what + QStringLiteral("，延迟%1毫秒发送").arg(delayMs));
        FaultInjector::Schedule(delayMs, way.sendPlainly);
        return;
    case TFaultRule::Action::Drop:
        WriteLog(what + QStringLiteral("，回执未发送"));
        RuntimeEvents::ReceiptSent(type, false);
        return;
    case TFaultRule::Action::Twice:
        WriteLog(what + QStringLiteral("，回执发送两次"));
        way.sendPlainly();
        way.sendPlainly();
        return;
    case TFaultRule::Action::BadLength:
    case TFaultRule::Action::Truncate: {
        QByteArray frame;
        if (rule.action == TFaultRule::Action::BadLength) {
            frame = FrameHeader(way.body.size() + 1) + way.body;
            WriteLog(what + QStringLiteral("，报文头长度多报1字节后断开连接"));
        } else {
            frame = FrameHeader(way.body.size()) + way.body.left(way.body.size() / 2);
            WriteLog(what + QStringLiteral("，只发送一半报文体后断开连接"));
        }
        if (way.toAgent)
            frame.prepend('0');
        const bool written = participantWrite(frame, way.toAgent, way.toAgent ? kRelayRule : kReceiptRule);
        closeParticipant();
        RuntimeEvents::ReceiptSent(type, false);
        if (!written)
            WriteLog(what + QStringLiteral("，写入失败"));
        return;
    }
    case TFaultRule::Action::Reset:
        WriteLog(what + QStringLiteral("，断开连接，回执未发送"));
        closeParticipant();
        RuntimeEvents::ReceiptSent(type, false);
        return;
    case TFaultRule::Action::Reject:
        break; // decided before the answer is built
    }
    way.sendPlainly();
}

// Asks the fault rules about a receipt of `type` answering the message
// being answered on this thread; false when it is to be sent plainly.
bool faultApplied(const QString &type, const QString &identifier, const TReceiptWay &way)
{
    const FaultInjector::TDecision fault = FaultInjector::Decide(FaultInjector::AnsweringType(), type);
    if (!fault.rule)
        return false;
    injectFault(*fault.rule, fault.delayMs, identifier, type, way);
    return true;
}

} // namespace

bool TBase::handSend(const QByteArray &wireBody, bool reportErrors)
{
    try {
        if (!Settings::IsServerRole())
            return SendOnce(wireBody, 0, true);
        TParticipantConnection::TResult result;
        if (participantWrite(ListenerFrame(wireBody), false, kHandSendRule, &result)) {
            UserInteraction::Show(kSent);
            return true;
        }
        // A failed write is a failed send: the user is told, not "报文发送成功".
        UserInteraction::Show((result.outcome == TParticipantConnection::Outcome::ConnectFailed ? kConnectFailed
                                                                                           : kWriteFailed)
                        + result.error);
        return false;
    } catch (...) {
        if (reportErrors)
            UserInteraction::Show(kConnectFailed + errorText(std::current_exception()));
        return false;
    }
}

bool TBase::SendXml(const QString &text, bool reportErrors)
{
    return handSend(StripLineBreaksAfterTags(text).toUtf8(), reportErrors);
}

bool TBase::SendCmt(const QString &text, bool reportErrors)
{
    return handSend(Gbk::encode(StripLineBreaksAfterTags(text)), reportErrors);
}

bool TBase::SendPkg(const QString &text, bool reportErrors)
{
    return handSend(Gbk::encode(StripLineBreaksAfterTags(text)), reportErrors);
}

bool TBase::SendOnce(const QByteArray &body, int leadingNumber, bool send)
{
    if (!send)
        return false;
    TServerInfo row;
    if (!rowZero(row)) {
        UserInteraction::Show(kConnectFailed + kNoServers);
        return false;
    }
    const QByteArray frame = ListenerFrame(body);
    if (frame.isEmpty()) {
        UserInteraction::Show(kWriteFailed + kTooLong);
        return false;
    }
    m_client.Disconnect();
    m_client.SetEndpoint(row.agentIp, Settings::AgentPort());
    QString error;
    if (!m_client.Connect(&error)) {
        UserInteraction::Show(kConnectFailed + error);
        return false;
    }
    const bool written = WriteFrame(m_client, QByteArray::number(leadingNumber) + frame, &error);
    m_client.Disconnect();
    UserInteraction::Show(written ? kSent : kWriteFailed + error);
    return written;
}

bool TBase::ForwardFirstGeneration(const QByteArray &text, bool reportErrors)
{
    try {
        QByteArray body = StripLineBreaksAfterTags(text);
        body.replace("{11:", "{1:");
        return participantWrite(ListenerFrame(body), false, kForwardFirstGenerationRule);
    } catch (...) {
        if (reportErrors)
            WriteLog(kConnectFailed + errorText(std::current_exception()));
        return false;
    }
}

bool TBase::ForwardFirstGeneration(const QString &text, bool reportErrors)
{
    return ForwardFirstGeneration(Gbk::encode(text), reportErrors);
}

bool TBase::ForwardToParticipant(const QByteArray &text, bool reportErrors)
{
    try {
        QByteArray body = StripLineBreaksAfterTags(text);
        body.replace("{R:", "{H:");
        WriteLog(QStringLiteral("端口接收的报文内容：") + WireTextForLog(body));
        if (WireField(body, 56, 3) == "XML")
            MessageStore::SaveSent(QString::fromUtf8(body));
        return participantWrite(ListenerFrame(body), false, kRelayRule);
    } catch (...) {
        if (reportErrors)
            WriteLog(kConnectFailed + errorText(std::current_exception()));
        return false;
    }
}

bool TBase::ForwardReceipt(const QString &text, bool reportErrors)
{
    return writeReceipt([&] { return receiptBody(text); }, reportErrors);
}

TBase::~TBase()
{
    for (const TWrittenAhead &receipt : m_writtenAhead)
        finishWrittenAhead(receipt);
}

void TBase::WriteAhead(const QStringList &texts)
{
    // A thread that holds its writes back (a batch of several) sends them
    // all at its commits anyway: nothing to gain there.
    if (t_heldSends.depth > 0 || !Settings::IsServerRole() || FaultInjector::ReceiptRulesInForce())
        return;
    // Every body is made before any is written: one that cannot be made
    // leaves them all to SendReceipt.
    QList<std::pair<QString, QByteArray>> receipts;
    try {
        for (const QString &text : texts)
            if (!text.isEmpty())
                receipts.append({text, receiptBody(text)});
    } catch (...) {
        return;
    }
    // They leave together: each but the last says another follows.
    for (qsizetype i = 0; i < receipts.size(); ++i) {
        TWrittenAhead receipt;
        receipt.text = receipts[i].first;
        TLogLinesKept kept;
        receipt.written = writeReceiptBody(receipts[i].second, true, i + 1 < receipts.size());
        receipt.logLines = kept.Take();
        m_writtenAhead.push_back(std::move(receipt));
    }
}

void TBase::finishWrittenAhead(const TWrittenAhead &receipt)
{
    for (const QString &line : receipt.logLines)
        WriteLog(line);
    MessageStore::SaveSent(receipt.text);
    RuntimeEvents::ReceiptSent(receipt.text.mid(63, 3), receipt.written);
}

void TBase::SendReceipt(const QString &text, bool reportErrors)
{
    if (!m_writtenAhead.empty() && m_writtenAhead.front().text == text) {
        const TWrittenAhead receipt = std::move(m_writtenAhead.front());
        m_writtenAhead.pop_front();
        finishWrittenAhead(receipt);
        return;
    }
    try {
        const QString type = text.mid(63, 3);
        const QString identifier = MessageStore::MessageIdentifier(text);
        if (Settings::IsServerRole()) {
            const QByteArray body = receiptBody(text);
            const auto plainly = [body, text, type, reportErrors] { sendAndStore(body, text, type, reportErrors); };
            if (!faultApplied(type, identifier, {plainly, body, false}))
                plainly();
            return;
        }
        // The agent server reads agent frames, so the receipt travels in one.
        const QByteArray body = agentReceiptBody(text);
        const auto plainly = [body, type] { sendToAgent(body, type); };
        if (!faultApplied(type, identifier, {plainly, body, true}))
            plainly();
    } catch (...) {
        if (reportErrors)
            WriteLog(kConnectFailed + errorText(std::current_exception()));
    }
}

bool TBase::SendFirstGenerationReceipt(const QString &text)
{
    try {
        // A first-generation receipt ("{1:" block: the CMT number at 12 to
        // 14) or the 990 that confirms a first-generation message.
        const bool cmt = text.startsWith(QStringLiteral("{1:"));
        const QString type = cmt ? text.mid(11, 3) : text.mid(63, 3);
        const QString identifier = cmt ? text.mid(44, 20).trimmed() : MessageStore::MessageIdentifier(text);
        QByteArray body = StripLineBreaksAfterTags(Gbk::encode(text));
        body.replace("{11:", "{1:");
        const auto plainly = [text] { TBase().ForwardFirstGeneration(text, true); };
        if (faultApplied(type, identifier, {plainly, body, false}))
            return true;
        return ForwardFirstGeneration(text, true);
    } catch (...) {
        WriteLog(kConnectFailed + errorText(std::current_exception()));
        return false;
    }
}

bool TBase::StartListening()
{
    return ::StartListening();
}

bool TBase::StopListening()
{
    return ::StopListening();
}

TSendsHeldBack::TSendsHeldBack(bool holdBack)
    : m_holding(holdBack)
{
    if (m_holding)
        ++t_heldSends.depth;
}

TSendsHeldBack::~TSendsHeldBack()
{
    if (!m_holding)
        return;
    Release();
    --t_heldSends.depth;
}

void TSendsHeldBack::Release()
{
    const auto connections = std::exchange(t_heldSends.connections, {});
    for (const auto &connection : connections)
        connection->ReleaseHeld();
}

