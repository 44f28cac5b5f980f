#pragma once

// Shared pieces of the reconciliation reply tests: a fresh seeded database,
// messages stored straight into the stores, request texts with a real header
// block, and checks that every message of a reply parses (and, where the
// published schema and xmllint are at hand, validates).

#include "TestRuntime.h"

#include "data/uDM.h"
#include "receipts/uReceiptContext.h"
#include "receipts/uReconciliation.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace reconciliation_test {

// The bank node as the header block carries it: 12 characters padded to 14.
inline const QString kBank = QStringLiteral("313290000017  ");
inline const QString kOtherBank = QStringLiteral("402100000018  ");
inline const QString kWorkDate = QStringLiteral("20130105");

enum class TStore { Received, Sent }; // rcvinfo (the bank sent it) / sndinfo (the bank received it)

struct TField
{
    int orderNo;
    QString value;
};

// The header block of a text from (or to) `node`, type name `mesgType`.
inline QString HeaderBlock(const QString &sender, const QString &receiver, const QString &mesgType, const QString &msgId)
{
    const QString header = QStringLiteral("{H:02") + sender.leftJustified(14, QLatin1Char(' '), true) + QStringLiteral("HVPS")
                           + receiver.leftJustified(14, QLatin1Char(' '), true) + QStringLiteral("HVPS")
                           + QStringLiteral("20130105") + QStringLiteral("100000") + QStringLiteral("XML")
                           + mesgType.leftJustified(20, QLatin1Char(' '), true) + msgId.leftJustified(20, QLatin1Char(' '), true)
                           + QStringLiteral("REF").leftJustified(20, QLatin1Char(' '), true) + QStringLiteral("3D")
                           + QString(9, QLatin1Char(' ')) + QStringLiteral("}\r\n");
    return header;
}

// A request of the bank: header block, declaration and <Document>.
inline QString Request(const QString &mesgType, const QString &msgId, const QString &body)
{
    return HeaderBlock(kBank, QStringLiteral("290000000000"), mesgType, msgId)
           + QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Document>\r\n") + body + QStringLiteral("</Document>");
}

// The group header every request carries.
inline QString GroupHeader(const QString &msgId, const QString &system)
{
    return QStringLiteral("<GrpHdr><MsgId>%1</MsgId><CreDtTm>2013-01-05T10:00:00</CreDtTm>"
                          "<InstgPty><InstgDrctPty>313290000017</InstgDrctPty><InstgPty>313290000025</InstgPty></InstgPty>"
                          "<InstdPty><InstdDrctPty>290000000000</InstdDrctPty><InstdPty>290000000099</InstdPty></InstdPty>"
                          "<SysCd>%2</SysCd></GrpHdr>")
        .arg(msgId, system);
}

inline const QString kRequest710Id = QStringLiteral("2013010500000710");

// A 710 asking for the summary check of one day (yyyy-mm-dd).
inline QString Request710(const QString &checkDate)
{
    return Request(QStringLiteral("hvps.710.001.01"), kRequest710Id,
                   QStringLiteral("<AcctChckngReq>") + GroupHeader(kRequest710Id, QStringLiteral("HVPS"))
                       + QStringLiteral("<AcctChckngReqInf><ChckngDt>%1</ChckngDt></AcctChckngReqInf></AcctChckngReq>")
                             .arg(checkDate));
}

// Stores one message straight into rcvinfo/rcvdetail or sndinfo/snddetail.
inline int StoreMessage(TStore store, const QString &type, const QString &identifier, const QString &status,
                        const QList<TField> &fields = {}, const QString &round = QStringLiteral("02"),
                        const QString &bank = kBank, const QString &workDate = kWorkDate, const QString &text = {})
{
    const bool received = store == TStore::Received;
    const QString table = received ? QStringLiteral("rcvinfo") : QStringLiteral("sndinfo");
    const QString party = received ? QStringLiteral("sender") : QStringLiteral("receiver");
    ExecSql(QStringLiteral("insert into %1 (ibpsno, ibpstype, workdate, rcvtime, returnstatus, portno, ibpshead, "
                           "ibpsdetail, %2, zhacha) values (?, ?, ?, '20130105100000', ?, '0', '', ?, ?, ?)")
                .arg(table, party),
            {identifier, type, workDate, status, text.isEmpty() ? identifier : text, bank, round});
    TRowSet rows;
    OpenQuery(QStringLiteral("select max(id) from %1").arg(table), rows);
    const int id = rows.firstValue().toInt();
    const QString detail = received ? QStringLiteral("rcvdetail") : QStringLiteral("snddetail");
    for (const TField &field : fields)
        ExecSql(QStringLiteral("insert into %1 (id, tag, tagvalue, tagaddvalue, orderno) values (?, 'f', ?, '', ?)").arg(detail),
                {id, field.value, field.orderNo});
    return id;
}

// The messages of a reply text, each from its header block to </Document>.
inline QStringList SplitMessages(const QString &reply)
{
    QStringList messages;
    qsizetype at = reply.indexOf(QStringLiteral("{H:"));
    while (at >= 0) {
        const qsizetype next = reply.indexOf(QStringLiteral("{H:"), at + 3);
        messages << reply.mid(at, next < 0 ? -1 : next - at);
        at = next;
    }
    return messages;
}

inline QString XmlPart(const QString &message)
{
    return message.mid(message.indexOf(QStringLiteral("<?xml")));
}

// The text of the first element `name` of the XML (empty when absent).
inline QString ElementText(const QString &xml, const QString &name)
{
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            return reader.readElementText(QXmlStreamReader::IncludeChildElements);
    }
    return {};
}

inline int ElementCount(const QString &xml, const QString &name)
{
    int count = 0;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == name)
            ++count;
    }
    return count;
}

// Every message parses; with xmllint and the published schema at hand it
// also validates, exactly as built.
inline void ExpectValidMessage(const TestRuntime &runtime, const QString &message, const QString &msgType)
{
    const QString xml = XmlPart(message);
    QXmlStreamReader reader(xml);
    QString documentNamespace;
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QStringLiteral("Document"))
            documentNamespace = reader.namespaceUri().toString();
    }
    ASSERT_FALSE(reader.hasError()) << reader.errorString().toStdString() << "\n" << xml.toStdString();
    // The usual namespace, or the one the lookup list "XmlNamespace" gives
    // the type (an ISO carrier is validated against its ISO message).
    TRowSet listed;
    OpenQuery(QStringLiteral("select dat_name from datadsc where dat_code = 'XmlNamespace' and dat_value = ?"), listed,
              {msgType});
    const QString expected = listed.isEmpty()
                                 ? QStringLiteral("urn:cnaps:std:%1:2010:tech:xsd:%2").arg(msgType.section(u'.', 0, 0), msgType)
                                 : listed.firstValue().trimmed();
    EXPECT_EQ(documentNamespace, expected);

    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    const QString xsd = QDir(qEnvironmentVariable("QUELLMAR_XSD_DIR", QStringLiteral("/work/shared/reference/xsd")))
                            .filePath(expected.section(u':', -1) + QStringLiteral(".xsd"));
    if (xmllint.isEmpty() || !QFile::exists(xsd))
        return;
    QFile file(runtime.path(msgType + QStringLiteral(".xml")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(xml.toUtf8());
    file.close();
    QProcess check;
    check.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, file.fileName()});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAllStandardError().toStdString() << "\n" << xml.toStdString();
}

class ReconciliationTest : public ::testing::Test
{
protected:
    void SetUp() override { TestRuntime::freezeClock(QDateTime(QDate(2013, 1, 5), QTime(10, 0, 0))); }

    QString Reply(const QString &received, const QString &replyType)
    {
        return BuildReconciliationReply(context, received, replyType);
    }

    TestRuntime runtime;
    TReceiptContext context;
};

} // namespace reconciliation_test
