/*
 * Routes each incoming text in two steps, so that the processing thread can store a whole batch
 * before answering any of it. StoreStep classifies the text by its markers and by the
 * three-character message number at position 64. Only ordinary second-generation texts are saved
 * at this stage. AnswerStep then acts on the route: it relays and records a sent copy, answers or
 * forwards first-generation texts, or starts the automatic receipt. ProcessMessage runs both steps
 * back to back for a single text.
 */
#include "transport/uRouting.h"

#include "base/uGbk.h"
#include "base/uLog.h"
#include "transport/uBase.h"
#include "transport/uFaultInjector.h"
#include "transport/uMessageAnswerer.h"
#include "transport/uMessageStore.h"
#include "transport/uWireText.h"

namespace {

const QString kDone = QStringLiteral("报文处理结束");

} // namespace

void ProcessMessage(const QByteArray &text, TMessageAnswerer &answerer)
{
    AnswerStep(text, StoreStep(text), answerer);
}

TRoute StoreStep(const QByteArray &text)
{
    WriteLog(QStringLiteral("开始对报文进行处理..."));
    const QString number = QString::fromLatin1(WireField(text, 64, 3));
    const bool hasXml = text.contains("<?xml");

    // The relay test comes first. A 900 text is relayed whatever its markers, and "{1:" or "{11:"
    // count only in a text without "<?xml".
    const bool relayed = (text.contains("{R:") && hasXml) || number == QStringLiteral("900");
    WriteLog(QStringLiteral("sLevel：") + (relayed ? QStringLiteral("1") : QStringLiteral("2")));
    if (relayed)
        return TRoute::Relay;
    if (text.contains("{1:") && !hasXml)
        return TRoute::FirstGeneration;
    if (text.contains("{11:") && !hasXml)
        return TRoute::FirstGenerationForward;
    WriteLog(QStringLiteral("前台发送的报文类型为：") + number);
    // A 990 text is not saved and gets no receipt.
    if (number == QStringLiteral("990"))
        return TRoute::Confirmation990;
    // This is the only route saved at this step; every other route returns before it.
    MessageStore::SaveReceived(text);
    return TRoute::Received;
}

void AnswerStep(const QByteArray &text, TRoute route, TMessageAnswerer &answerer)
{
    TBase base;
    switch (route) {
    case TRoute::Relay: {
        const QString number = QString::fromLatin1(WireField(text, 64, 3));
        WriteLog(QStringLiteral("转发数据到后台，报文类型：") + number);
        // The text is forwarded unchanged. Only the copy recorded as sent has each "{R:" turned
        // into "{H:".
        base.ForwardToParticipant(text, true);
        QByteArray sent = text;
        sent.replace("{R:", "{H:");
        WriteLog(QStringLiteral("开始保存仿真客户端发来的数据，报文类型：") + number);
        // The text is UTF-8 as it came off the wire; the store takes text.
        MessageStore::SaveSent(QString::fromUtf8(sent));
        break;
    }
    case TRoute::FirstGeneration:
        // First-generation texts are decoded as GBK here, while second-generation texts are read
        // as UTF-8.
        answerer.AnswerFirstGenerationMessage(Gbk::decode(text));
        break;
    case TRoute::FirstGenerationForward:
        base.ForwardFirstGeneration(text, true);
        break;
    case TRoute::Confirmation990:
        WriteLog(QStringLiteral("报文处理结束，990报文不做其他处理"));
        break;
    case TRoute::Received:
        WriteLog(QStringLiteral("进入自动回执操作..."));
        AutoReply(text, answerer);
        break;
    }
    WriteLog(kDone);
}

void AutoReply(const QByteArray &text, TMessageAnswerer &answerer)
{
    // Only a text whose field at position 56 reads exactly "XML" gets a receipt; anything else
    // returns silently.
    const QByteArray structure = WireField(text, 56, 3);
    if (structure != "XML")
        return;
    WriteLog(QStringLiteral("确认前台发送的是二代报文，类型：") + QString::fromLatin1(structure));
    // The scope stays alive until the function returns, so it covers the whole AnswerXmlMessage
    // call for this message number.
    const FaultInjector::TAnsweringScope answering(QString::fromLatin1(WireField(text, 64, 3)));
    const QString receipt = answerer.AnswerXmlMessage(QString::fromUtf8(text));
    WriteLog(QStringLiteral("确认前台发送的是二代报文，回执内容：") + receipt);
}
