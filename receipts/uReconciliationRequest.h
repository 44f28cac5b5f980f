#pragma once

#include <QList>
#include <QString>

// What the reconciliation replies read from the bank's request (710, 712,
// 714, 720, 722, 724).

struct TRequestHeader
{
    QString sender;      // OrigSender, position 6, 14 characters as written
    QString senderSid;   // position 20, 4
    QString receiver;    // OrigReceiver, position 24, 14
    QString receiverSid; // position 38, 4
    QString mesgType;    // MesgType, position 59, 20 as written
    QString msgId;       // the request's MsgId element
};
TRequestHeader ReadRequestHeader(const QString &received);

// The check date as received ("2013-01-05") and as the stores keep work
// dates ("20130105").
struct TCheckDate
{
    QString asReceived;
    QString workDate;
};
TCheckDate ReadCheckDate(const QString &received, const QString &element);

// One Dtls group of a 712.
struct TDetailCheckEntry
{
    QString mt;
    QString txTpCd;
    QString sndRcvTp;
    QString prcSts;
};
QList<TDetailCheckEntry> ReadDetailCheckEntries(const QString &received);

// A 722: its payment part (DtlChckPmtInf) and message part (DtlChckMsg),
// each with the count it states and every group it holds.
struct TBulkCheckEntry
{
    QString sndRcvTp;
    QString netgDt;  // payment groups only
    QString netgRnd; // payment groups only
    QString mt;
    QString prcSts;  // payment groups only
};
struct TBulkCheckRequest
{
    int paymentCount = 0;
    int messageCount = 0;
    QList<TBulkCheckEntry> paymentEntries;
    QList<TBulkCheckEntry> messageEntries;
};
TBulkCheckRequest ReadBulkCheckRequest(const QString &received);

// One requested message of a 714 or 724; `sideElement` names the side code
// ("SndRcvTp" in a 714, "SndRcvIp" in a 724).
struct TDownloadEntry
{
    QString sideCode;
    QString orgnlMsgId;
    QString orgnlInstgPty;
    QString orgnlMT;
};
QList<TDownloadEntry> ReadDownloadEntries(const QString &received, const QString &sideElement);

// Characters 6 to 8 of a message type name ("hvps.111.001.01" -> "111").
QString TypeNumberOf(const QString &messageTypeName);
