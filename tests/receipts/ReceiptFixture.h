#pragma once

// Shared pieces of the receipt engine tests: receipt settings written to
// businessset.ini, bank messages with a real header block, and the split of
// a receipt into its header block and XML document.

#include "ReconciliationFixture.h"

#include "base/uBusinessSet.h"
#include "base/uGbk.h"
#include "base/uSettings.h"
#include "data/uParams.h"

#include <QFile>
#include <QMap>

namespace receipt_test {

using reconciliation_test::ElementCount;
using reconciliation_test::ElementText;
using reconciliation_test::ExpectValidMessage;
using reconciliation_test::HeaderBlock;
using reconciliation_test::XmlPart;

inline const QString kBankNode = QStringLiteral("313290000017");
inline const QString kCentralNode = QStringLiteral("290000000000");

// Writes businessset.ini beside the configuration file: section "business"
// with the given keys (every other key reads as 0 or empty).
inline void WriteBusinessSet(const TestRuntime &runtime, const QMap<QString, QString> &keys)
{
    QString text = QStringLiteral("[business]\r\n");
    for (auto it = keys.begin(); it != keys.end(); ++it)
        text += it.key() + QLatin1Char('=') + it.value() + QStringLiteral("\r\n");
    QFile file(runtime.path(QStringLiteral("businessset.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(Gbk::encode(text));
}

// Index of a status text in the list of a code.
inline QString StatusIndex(const QString &code, const QString &text)
{
    const int index = int(TBusinessSet::StatusList(code).indexOf(text));
    EXPECT_GE(index, 0) << text.toStdString();
    return QString::number(index);
}

// A bank message of type `mesgType` (e.g. "beps.121.001.01") from the bank
// node to the central node.
inline QString BankMessage(const QString &mesgType, const QString &msgId, const QString &body)
{
    return HeaderBlock(kBankNode, kCentralNode, mesgType, msgId)
           + QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document>\r\n") + body
           + QStringLiteral("\r\n</Document>");
}

inline QString PartyHeader(const QString &msgId)
{
    return QStringLiteral("<GrpHdr><MsgId>%1</MsgId><CreDtTm>2013-01-05T10:00:00</CreDtTm>"
                          "<InstgPty><InstgDrctPty>313290000017</InstgDrctPty><InstgPty>313290000025</InstgPty></InstgPty>"
                          "<InstdPty><InstdDrctPty>402100000018</InstdDrctPty><InstdPty>402100000026</InstdPty></InstdPty>"
                          "<SysCd>BEPS</SysCd></GrpHdr>")
        .arg(msgId);
}

// A 121 (or any payment package of the same shape) carrying an amount.
inline QString Payment(const QString &type, const QString &msgId, const QString &amount = QStringLiteral("1234.56"))
{
    return BankMessage(QStringLiteral("beps.%1.001.01").arg(type), msgId,
                       QStringLiteral("<CstmrCdtTrf><PKGGrpHdr><MsgId>%1</MsgId><CreDtTm>2013-01-05T10:00:00</CreDtTm>"
                                      "<InstgPty><InstgDrctPty>313290000017</InstgDrctPty></InstgPty>"
                                      "<InstdPty><InstdDrctPty>402100000018</InstdDrctPty></InstdPty>"
                                      "<NbOfTxs>1</NbOfTxs><CtrlSum Ccy=\"CNY\">%2</CtrlSum><SysCd>BEPS</SysCd></PKGGrpHdr>"
                                      "<CstmrCdtTrfInf><TxId>TX%1</TxId><Amt Ccy=\"CNY\">%2</Amt>"
                                      "<PmtTpInf><CtgyPurp><Prtry>A100</Prtry></CtgyPurp></PmtTpInf>"
                                      "</CstmrCdtTrfInf></CstmrCdtTrf>")
                           .arg(msgId, amount));
}

// A 123 (ISO style, IntrBkSttlmAmt).
inline QString RealTimeCredit(const QString &msgId)
{
    return BankMessage(QStringLiteral("beps.123.001.01"), msgId,
                       QStringLiteral("<FIToFICstmrCdtTrf><GrpHdr><MsgId>%1</MsgId><CreDtTm>2013-01-05T10:00:00</CreDtTm>"
                                      "<NbOfTxs>1</NbOfTxs></GrpHdr><CdtTrfTxInf><PmtId><TxId>TX%1</TxId></PmtId>"
                                      "<PmtTpInf><CtgyPurp><Prtry>A100</Prtry></CtgyPurp></PmtTpInf>"
                                      "<IntrBkSttlmAmt Ccy=\"CNY\">88.00</IntrBkSttlmAmt>"
                                      "<InstgAgt><FinInstnId><ClrSysMmbId><MmbId>313290000017</MmbId></ClrSysMmbId></FinInstnId></InstgAgt>"
                                      "<InstdAgt><FinInstnId><ClrSysMmbId><MmbId>402100000018</MmbId></ClrSysMmbId></FinInstnId></InstdAgt>"
                                      "</CdtTrfTxInf></FIToFICstmrCdtTrf>")
                           .arg(msgId));
}

// A 111 (hvps) with its instructing agent.
inline QString LargeValueCredit(const QString &msgId)
{
    return BankMessage(QStringLiteral("hvps.111.001.01"), msgId,
                       QStringLiteral("<FIToFICstmrCdtTrf><GrpHdr><MsgId>%1</MsgId><CreDtTm>2013-01-05T10:00:00</CreDtTm>"
                                      "<NbOfTxs>1</NbOfTxs></GrpHdr><CdtTrfTxInf><IntrBkSttlmAmt Ccy=\"CNY\">5.00</IntrBkSttlmAmt>"
                                      "<InstgAgt><FinInstnId><ClrSysMmbId><MmbId>313290000017</MmbId></ClrSysMmbId></FinInstnId>"
                                      "<BrnchId><Id>313290000025</Id></BrnchId></InstgAgt></CdtTrfTxInf></FIToFICstmrCdtTrf>")
                           .arg(msgId));
}

// A first-generation CMT text laid out as the receipt engine reads it:
// system flag at 11, code at 12, sending bank at 19, receiving bank at 31,
// identifier at 45, reference at 65, send date at 85.
inline QString CmtMessage(const QString &flag, const QString &code, const QString &fields)
{
    return QStringLiteral("{1:") + QString(7, QLatin1Char(' ')) + flag + code + QString(4, QLatin1Char(' '))
           + kBankNode + kCentralNode + QStringLiteral("  ") + QStringLiteral("CMTID").leftJustified(20, QLatin1Char(' '))
           + QStringLiteral("CMTREF").leftJustified(20, QLatin1Char(' ')) + QStringLiteral("20130105") + QStringLiteral("}")
           + QStringLiteral("{3:") + fields + QStringLiteral("}");
}

// The header block of a receipt (up to the XML declaration) and its fields.
inline QString HeaderOf(const QString &receipt)
{
    return receipt.left(receipt.indexOf(QStringLiteral("<?xml")));
}

// True when the XML document after the header block parses.
inline ::testing::AssertionResult Parses(const QString &receipt)
{
    QXmlStreamReader reader(XmlPart(receipt));
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        return ::testing::AssertionFailure() << reader.errorString().toStdString() << "\n" << receipt.toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace receipt_test
