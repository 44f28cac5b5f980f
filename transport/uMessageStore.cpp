/*
 * Saves each received or sent message text as one row in rcvinfo or sndinfo, plus its detail value
 * rows, within one transaction per message. The type comes from fixed offsets in the text and the
 * identifier from its MsgId or Id element. Per-type rule tables then choose the stored status and
 * dates. Saving a sent answer can also set the status of the received message it answers. Both
 * save functions catch std::exception and only log it, so callers never see a failure.
 */
#include "transport/uMessageStore.h"

#include "base/uBusinessSet.h"
#include "base/uLog.h"
#include "base/uRuntimeEvents.h"
#include "data/uCommonFunc.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "transport/uDetailRows.h"
#include "transport/uStoreSql.h"
#include "transport/uStoreText.h"

#include <QStringDecoder>

namespace {

// Five '9' characters, stored as the status of received types that no rule names.
const QString kNoStatus = QStringLiteral("999999999999999999").left(5);

bool isOneOf(const QString &value, std::initializer_list<const char *> list)
{
    for (const char *item : list)
        if (value == QLatin1String(item))
            return true;
    return false;
}

// ---------------------------------------------------------------- received

// The status a received message is stored with.
QString receivedStatus(const QString &text, const QString &type, const TBusinessSet &settings)
{
    // 314 and 315 take their status from the receipt settings, the next four from the StsId
    // element and the four after from PrcSts. Any other type gets kNoStatus.
    if (isOneOf(type, {"314", "315"}))
        return settings.StatusCode(type);
    if (isOneOf(type, {"124", "128", "132", "134"}))
        return StoreText::Element(text, QStringLiteral("StsId"));
    if (isOneOf(type, {"381", "383", "385", "387"}))
        return StoreText::Element(text, QStringLiteral("PrcSts"));
    return kNoStatus;
}

// -------------------------------------------------------------------- sent

// How a sent message's status and dates are chosen, first matching rule wins.
enum class TSentStatus { Fixed, Setting, Element };
enum class TSentDates { Now, C01Date, SettlementDate };

// A type listed in no rule keeps the TSentRow defaults: status PR04, the current store time and
// the passed work date, inserted with the first statement.
struct TSentRule
{
    QStringList types;
    TSentStatus status;
    const char *argument; // the fixed status, the setting's code or the element
    TSentDates dates;
};

const TSentRule kSentRules[] = {
    {{"123", "131"}, TSentStatus::Fixed, "PR05", TSentDates::Now},
    {{"314", "315"}, TSentStatus::Fixed, "PR00", TSentDates::Now},
    {{"130"}, TSentStatus::Fixed, "PR00", TSentDates::C01Date},
    {{"141"}, TSentStatus::Fixed, "PR04", TSentDates::Now},
    {{"127", "133", "380", "382", "384", "386"}, TSentStatus::Setting, "555", TSentDates::Now},
    {{"633"}, TSentStatus::Setting, "633", TSentDates::SettlementDate},
    {{"128"}, TSentStatus::Element, "StsId", TSentDates::Now},
    {{"383"}, TSentStatus::Element, "PrcSts", TSentDates::Now},
};

const QString kSentInsertFirst = QStringLiteral(
    "insert into sndinfo(ibpsno,ibpstype,workdate,rcvtime,returnstatus,portno,ibpshead,ibpsdetail,receiver,zhacha)"
    "values(?,?,?,?,?,?,?,?,?,?)");
// Both statements bind each column to the same field and differ only in column order.
// secondStatement picks which one SaveSent uses, with the matching argument order.
const QString kSentInsertSecond = QStringLiteral(
    "insert into sndinfo(ibpsno,ibpstype,rcvtime,returnstatus,portno,ibpshead,ibpsdetail,workdate,receiver,zhacha)"
    "values(?,?,?,?,?,?,?,?,?,?)");

// The date that follows the first "/C01/" of a 130, without "-"; empty when
// the text has none.
QString c01Date(const QString &text)
{
    const QString marker = QStringLiteral("/C01/");
    const qsizetype at = text.indexOf(marker);
    if (at < 0)
        return {};
    // Ten characters after the marker with dashes removed, so a YYYY-MM-DD text gives YYYYMMDD.
    return StoreText::WithoutDashes(text.mid(at + marker.size(), 10));
}

struct TSentRow
{
    bool secondStatement = false;
    QString status = QStringLiteral("PR04");
    QString time;
    QString workDate;
};

TSentRow sentRow(const QString &text, const QString &type, const QString &workDate, const TBusinessSet &settings)
{
    TSentRow row;
    row.time = StoreText::StoreTime();
    row.workDate = workDate;
    for (const TSentRule &rule : kSentRules) {
        if (!rule.types.contains(type))
            continue;
        // Every listed type uses the second statement, whatever its status and date kinds.
        row.secondStatement = true;
        const QString argument = QString::fromLatin1(rule.argument);
        switch (rule.status) {
        case TSentStatus::Fixed: row.status = argument; break;
        case TSentStatus::Setting: row.status = settings.StatusCode(argument); break;
        case TSentStatus::Element: row.status = StoreText::Element(text, argument); break;
        }
        if (rule.dates == TSentDates::C01Date) {
            // Without a /C01/ date the message keeps the usual time and date.
            const QString date = c01Date(text);
            if (!date.isEmpty()) {
                row.time = date;
                row.workDate = date;
            }
        } else if (rule.dates == TSentDates::SettlementDate) {
            // Only the work date comes from SttlmDt; the time stays the current store time.
            row.workDate = StoreText::WithoutDashes(StoreText::Element(text, QStringLiteral("SttlmDt")));
        }
        // Each type appears in one rule only, and the first match ends the search.
        break;
    }
    return row;
}

// Which received message a sent one answers, and the status it gives it.
struct TAnswerRule
{
    QStringList types;
    const char *statusElement; // nullptr: fixedStatus
    const char *fixedStatus;
};

const TAnswerRule kAnswerRules[] = {
    {{"604", "900"}, "PrcSts", nullptr},
    {{"124", "132", "134"}, "StsId", nullptr},
    {{"128"}, nullptr, "PR04"},
};

void markAnsweredMessage(const QString &text, const QString &type)
{
    for (const TAnswerRule &rule : kAnswerRules) {
        if (!rule.types.contains(type))
            continue;
        const QString answered = StoreText::Element(text, QStringLiteral("OrgnlMsgId"));
        const QString status = rule.statusElement
                                   ? StoreText::Element(text, QString::fromLatin1(rule.statusElement))
                                   : QString::fromLatin1(rule.fixedStatus);
        // The received row is updated only when exactly one received message carries that
        // OrgnlMsgId. With none, or with duplicates, nothing changes.
        if (StoreSql::ReceivedCount(answered) == 1)
            StoreSql::Exec(QStringLiteral("update rcvInfo set returnstatus = ? where ibpsno=?"), {status, answered});
        return;
    }
    // Other messages answer nothing: no received message is touched.
}

} // namespace

namespace MessageStore {

QString MessageNumber(const QString &text)
{
    // Text shorter than 68 characters gets type 999, which SaveSent does not store.
    if (text.size() < 68)
        return QStringLiteral("999");
    return text.mid(63, 3);
}

QString MessageIdentifier(const QString &text)
{
    QString id = StoreText::Element(text, QStringLiteral("MsgId"));
    // Everything up to and including the first '>', and from the first '<' on, is dropped, so a
    // value such as "x>ABC</y" becomes "ABC". When nothing is left, the Id element is used
    // instead.
    const qsizetype close = id.indexOf(QLatin1Char('>'));
    if (close >= 0)
        id.remove(0, close + 1);
    const qsizetype open = id.indexOf(QLatin1Char('<'));
    if (open >= 0)
        id.truncate(open);
    if (id.isEmpty())
        id = StoreText::Element(text, QStringLiteral("Id"));
    return id;
}

void ClearTemplateCache()
{
    DetailRows::ClearTemplateCache();
}

void SaveReceived(const QByteArray &utf8)
{
    WriteLog(QStringLiteral("开始保存收到的报文内容"));
    try {
        // Invalid UTF-8 sequences become replacement characters instead of failing the decode. The
        // save goes ahead and only logs it.
        QStringDecoder decoder(QStringDecoder::Utf8);
        QString text = decoder.decode(utf8);
        text.squeeze(); // decoded into room for the worst case
        if (decoder.hasError())
            WriteLog(QStringLiteral("收到的报文含有无效的UTF-8字节，已用替换字符代替后保存"));

        const QString type = MessageNumber(text);
        const QString identifier = MessageIdentifier(text);
        const QString workDate = GetParam(kHvpsWorkDate);
        TBusinessSet settings;
        // The load result goes only to NettingRound; receivedStatus uses settings whether or not
        // it loaded.
        const bool settingsLoaded = settings.LoadReceiptSettings();
        const QString status = receivedStatus(text, type, settings);

        TTransaction transaction;
        // RemoveEarlier and InsertedId both key on type and identifier. The detail rows take the
        // id InsertedId returns, so they must follow the insert. Commit is reached only when every
        // step returned without throwing.
        StoreSql::RemoveEarlier(kReceivedTables, type, identifier);
        StoreSql::Exec(QStringLiteral("insert into rcvinfo(ibpsno,ibpstype,workdate,rcvtime,returnstatus,portno,ibpshead,"
                               "ibpsdetail,sender,zhacha)values(?,?,?,?,?,?,?,?,?,?)"),
                {identifier, type, workDate, StoreText::StoreTime(), status, QStringLiteral("0"), text.left(132), text,
                 text.mid(5, 14), StoreText::NettingRound(settingsLoaded, settings.ProcessCode(QStringLiteral("001")))});
        DetailRows::Write(kReceivedTables, StoreSql::InsertedId(kReceivedTables, type, identifier), text, type);
        transaction.Commit();
        WriteLog(QStringLiteral("保存收到的报文内容成功"));
        // Reported only after Commit, so the event follows only a completed save.
        RuntimeEvents::MessageStored(type, identifier);
    } catch (const std::exception &error) {
        WriteLog(QStringLiteral("保存收到的报文内容失败，错误描述：") + StoreSql::FailureText(error));
    }
}

void SaveSent(const QString &text)
{
    WriteLog(QStringLiteral("开始保存发送的报文内容"));
    try {
        const QString type = MessageNumber(text);
        // 999 also covers texts too short to carry a type, so such texts are never stored.
        if (type == QLatin1String("999") || type == QLatin1String("990")) {
            WriteLog(QStringLiteral("发送的报文不需要保存"));
            return;
        }
        const QString workDate = GetParam(kHvpsWorkDate);
        const QString identifier = MessageIdentifier(text);
        TBusinessSet settings;
        const bool settingsLoaded = settings.LoadReceiptSettings();
        const TSentRow row = sentRow(text, type, workDate, settings);
        const QString round = StoreText::NettingRound(settingsLoaded, settings.ProcessCode(QStringLiteral("001")));
        const QString head = text.left(132);
        const QString receiver = text.mid(23, 14);
        const QString port = QStringLiteral("0");

        TTransaction transaction;
        StoreSql::RemoveEarlier(kSentTables, type, identifier);
        if (row.secondStatement)
            StoreSql::Exec(kSentInsertSecond,
                    {identifier, type, row.time, row.status, port, head, text, row.workDate, receiver, round});
        else
            StoreSql::Exec(kSentInsertFirst,
                    {identifier, type, row.workDate, row.time, row.status, port, head, text, receiver, round});
        DetailRows::Write(kSentTables, StoreSql::InsertedId(kSentTables, type, identifier), text, type);
        // Runs before Commit, inside the same transaction as the sent row.
        markAnsweredMessage(text, type);
        transaction.Commit();
        WriteLog(QStringLiteral("保存发送的报文内容成功"));
    } catch (const std::exception &error) {
        WriteLog(QStringLiteral("保存发送的报文内容失败，错误描述：") + StoreSql::FailureText(error));
    }
}

} // namespace MessageStore
