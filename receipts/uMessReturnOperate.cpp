/*
 * Answers a received message with receipts. TReturnOperate reloads the settings into its context
 * on every call. AnswerXmlMessage sends a 990 when switched on, picks the main and follow-up
 * receipts through the two route tables in BuildAnswer, and sends them in that order with their
 * status updates. AnswerFirstGenerationMessage does the same for first-generation text with the
 * 990, 910, 253 and 920 builders. EmptyMandatoryElements scans a built receipt for blank leaf
 * elements and keeps those the ibpsDetail rows of its type mark mandatory, so each receipt can be
 * checked in the log.
 */
#include "receipts/uMessReturnOperate.h"

#include "base/uBusinessSet.h"
#include "base/uLog.h"
#include "receipts/uBusinessReceipts.h"
#include "receipts/uCmtReceipts.h"
#include "receipts/uConfirmation990.h"
#include "receipts/uProcessingConfirmation900.h"
#include "receipts/uReceiptHeader.h"
#include "receipts/uReceiptLookup.h"
#include "receipts/uReconciliation.h"
#include "transport/uBase.h"
#include "transport/uFaultInjector.h"
#include "transport/uMessageStore.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace {

// First dispatch table: clearing receipts, reconciliation replies and the
// 900 of template '333'.
enum class TFirstKind { BusinessReceipt, Reconciliation, QueryConfirmation };
struct TFirstRoute
{
    // Received types the row answers; no type appears in both tables, so at most one table builds
    // a main receipt.
    QStringList types;
    // The route only fires when this switch is 1; for the 333 row its status text also chooses the
    // 900 form.
    QString switchCode; // <code>return
    TFirstKind kind;
    QString replyType;
};

const QList<TFirstRoute> &FirstRoutes()
{
    // Built once on first use. Example: type "712" with switch 713 on gives the 713 reconciliation
    // reply.
    static const QList<TFirstRoute> routes = {
        {{"111", "112"}, "604", TFirstKind::BusinessReceipt, "604"},
        {{"710"}, "711", TFirstKind::Reconciliation, "711"},
        {{"712"}, "713", TFirstKind::Reconciliation, "713"},
        {{"714"}, "715", TFirstKind::Reconciliation, "715"},
        {{"143", "151", "153"}, "333", TFirstKind::QueryConfirmation, "900"},
    };
    return routes;
}

// Second dispatch table.
//  Confirmation: a 900, forwarding form when the chosen status is the
//    decisive choice, else rejecting; then the follow-up while the 900 left
//    the follow-up flag at 1 (and its switch, if any, is on).
//  ReplyOrConfirmation: the decisive choice gives the reply (when its switch
//    is on), any other choice a 900 of the given form.
//  Reconciliation: the reply of the reconciliation builder.
enum class TSecondKind { Confirmation, ReplyOrConfirmation, Reconciliation };
struct TSecondRoute
{
    QStringList types;
    QString switchCode;
    TSecondKind kind;
    // Compared with the status text of the switch code; empty for the reconciliation rows, which
    // therefore never count as decisive.
    QString decisiveChoice;
    QString settingsType; // passed to the 900
    TConfirmationForm otherForm = TConfirmationForm::Rejecting;
    QString replyType;         // reply or follow-up
    QString replySwitch;       // empty: the follow-up has no switch
    QStringList followUpTypes; // empty: every type of the row
};

const QList<TSecondRoute> &SecondRoutes()
{
    using K = TSecondKind;
    const auto rejecting = TConfirmationForm::Rejecting;
    const auto forwarding = TConfirmationForm::Forwarding;
    // Example: type "121" with switch 121 on and status "PR03:已轧差" gives a forwarding 900 of
    // settings type 121, then a 603 follow-up when the flag is 1; type "125" gets no follow-up, as
    // only 121 and 122 are listed.
    static const QList<TSecondRoute> routes = {
        {{"121", "122", "125", "128", "130", "134"}, "121", K::Confirmation, "PR03:已轧差", "121", rejecting, "603", "", {"121", "122"}},
        {{"123"}, "123", K::ReplyOrConfirmation, "PR05:已成功", "124", rejecting, "124", "124", {}},
        {{"127"}, "127", K::Confirmation, "PR00:已转发", "127", rejecting, "128", "128", {}},
        {{"131"}, "131", K::ReplyOrConfirmation, "PR02:已付款", "131", forwarding, "132", "132", {}},
        {{"133"}, "133", K::Confirmation, "PR00:已转发", "133", rejecting, "134", "134", {}},
        {{"392"}, "392", K::Confirmation, "PR00:已转发", "392", rejecting, "393", "393", {}},
        {{"394"}, "394", K::Confirmation, "PR00:已转发", "394", rejecting, "395", "395", {}},
        {{"396"}, "396", K::ReplyOrConfirmation, "PR05:已成功", "397", rejecting, "397", "397", {}},
        {{"398"}, "398", K::ReplyOrConfirmation, "PR05:已成功", "399", rejecting, "399", "399", {}},
        {{"403"}, "403", K::ReplyOrConfirmation, "PR05:已成功", "404", rejecting, "404", "404", {}},
        {{"411"}, "411", K::Confirmation, "PR00:已转发", "412", rejecting, "412", "412", {}},
        {{"418"}, "418", K::ReplyOrConfirmation, "PR05:已成功", "419", rejecting, "419", "419", {}},
        {{"720"}, "721", K::Reconciliation, "", "", rejecting, "721", "", {}},
        {{"722"}, "723", K::Reconciliation, "", "", rejecting, "723", "", {}},
        {{"724"}, "725", K::Reconciliation, "", "", rejecting, "725", "", {}},
    };
    return routes;
}

// Logs each mandatory element the receipt left empty.
void LogEmptyMandatoryElements(const QString &receipt)
{
    // Nothing is logged for a receipt that was not built.
    if (receipt.isEmpty())
        return;
    const QString type = ReceivedSlice(receipt, 64, 3);
    for (const QString &tag : EmptyMandatoryElements(receipt))
        WriteLog(QStringLiteral("回执报文") + type + QStringLiteral("的必填要素") + tag + QStringLiteral("为空"));
}

} // namespace

namespace {

bool isBlank(QStringView text)
{
    // An empty view counts as blank, so "<A></A>" is reported.
    for (QChar c : text)
        if (!c.isSpace())
            return false;
    return true;
}

// The local names of the leaf elements whose text is blank (white space
// only, or a self-closing tag), in document order, each once. A receipt is
// made by the simulator itself, so a plain scan of its tags serves.
QStringList blankLeafElements(QStringView xml)
{
    QStringList names;
    // Prefixes are dropped and duplicates skipped: "ns:Amt" is stored as "Amt" once, however often
    // it is blank.
    auto add = [&names](QStringView name) {
        const qsizetype colon = name.lastIndexOf(QLatin1Char(':'));
        const QString local = (colon >= 0 ? name.mid(colon + 1) : name).toString();
        if (!names.contains(local))
            names << local;
    };
    // State of the latest opening tag: only an element whose closing tag follows its own text,
    // with no child in between, stays a leaf.
    QStringView openName;
    bool leafOpen = false;
    qsizetype textStart = 0;
    qsizetype at = 0;
    // A '<' in the last position ends the scan, as does any tag or section without its terminator.
    while ((at = xml.indexOf(QLatin1Char('<'), at)) >= 0 && at + 1 < xml.size()) {
        const QChar next = xml[at + 1];
        if (next == QLatin1Char('!') || next == QLatin1Char('?')) {
            // Comments, CDATA, declarations: a CDATA section is text.
            QLatin1String end(">");
            if (xml.mid(at).startsWith(QLatin1String("<!--")))
                end = QLatin1String("-->");
            else if (xml.mid(at).startsWith(QLatin1String("<![CDATA["))) {
                end = QLatin1String("]]>");
                // Text in a CDATA section makes the enclosing element non-blank, so that element
                // is not reported.
                leafOpen = false;
            }
            const qsizetype close = xml.indexOf(end, at + 2);
            if (close < 0)
                break;
            at = close + end.size();
            continue;
        }
        const qsizetype close = xml.indexOf(QLatin1Char('>'), at);
        if (close < 0)
            break;
        const QStringView inside = xml.mid(at + 1, close - at - 1);
        if (next == QLatin1Char('/')) {
            const QStringView name = inside.mid(1).trimmed();
            // Example: "<A><B> </B></A>" reports B; A is not reported because closing B cleared
            // leafOpen.
            if (leafOpen && name == openName && isBlank(xml.mid(textStart, at - textStart)))
                add(name);
            leafOpen = false;
        } else {
            qsizetype nameEnd = 0;
            // The name ends at white space or '/', so attributes and a trailing '/' are not part
            // of it.
            while (nameEnd < inside.size() && !inside[nameEnd].isSpace() && inside[nameEnd] != QLatin1Char('/'))
                ++nameEnd;
            const QStringView name = inside.left(nameEnd);
            // A self-closing tag has no text and is reported at once.
            if (inside.endsWith(QLatin1Char('/'))) {
                add(name);
                leafOpen = false;
            } else {
                leafOpen = true;
                openName = name;
                textStart = close + 1;
            }
        }
        at = close + 1;
    }
    return names;
}

} // namespace

QStringList EmptyMandatoryElements(const QString &receipt)
{
    const QString type = ReceivedSlice(receipt, 64, 3).trimmed();
    const qsizetype xmlAt = receipt.indexOf(QStringLiteral("<?xml"));
    // The type is read from the receipt's own header; without a type or an XML part nothing is
    // checked.
    if (type.isEmpty() || xmlAt < 0)
        return {};
    const QStringList blank = blankLeafElements(QStringView(receipt).mid(xmlAt));
    if (blank.isEmpty())
        return {};
    const TRowSet rows = TemplateRows(
        QStringLiteral("select Tag, 是否强制项 from ibpsDetail where IbpsType = ? and Kind <> 1"), {type});
    QHash<QString, bool> mandatory;
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString tag = rows.value(i, 0).trimmed();
        const bool m = rows.value(i, 1).trimmed() == QStringLiteral("M");
        // A tag counts as mandatory only if every row of that tag says "M": rows "M" and "O" for
        // the same tag give false.
        mandatory.insert(tag, mandatory.value(tag, true) && m);
    }
    QStringList empty;
    for (const QString &name : blank)
        if (mandatory.value(name, false))
            empty << name;
    return empty;
}

bool TReturnOperate::ReloadSettings()
{
    QString error;
    // On failure the error is logged and the callers answer nothing.
    if (!m_context.settings.LoadReceiptSettings(&error)) {
        WriteLog(error);
        return false;
    }
    // The line separator is not kept in the settings file: CR LF and one
    // blank per indent level.
    m_context.lineEnd = QStringLiteral("\r\n");
    m_context.indentUnit = QStringLiteral(" ");
    return true;
}

TReturnOperate::TAnswer TReturnOperate::BuildAnswer(const QString &text, const QString &type)
{
    TAnswer answer;
    const TBusinessSet &settings = m_context.settings;
    // A switch counts as on only at value 1.
    auto switchedOn = [&](const QString &code) { return settings.Switch(code) == 1; };

    for (const TFirstRoute &route : FirstRoutes()) {
        if (!route.types.contains(type))
            continue;
        // A matched type with its switch off still stops the loop, so no later row is tried and no
        // receipt is built here.
        if (switchedOn(route.switchCode)) {
            switch (route.kind) {
            case TFirstKind::BusinessReceipt:
                answer.mainReceipt = BuildBusinessReceipt(m_context, text, route.replyType);
                break;
            case TFirstKind::Reconciliation:
                answer.mainReceipt = BuildReconciliationReply(m_context, text, route.replyType);
                break;
            case TFirstKind::QueryConfirmation:
                // Forwarding only when the 333 status reads exactly "PR00:已转发".
                answer.mainReceipt = BuildQueryConfirmation900(
                    m_context, text,
                    settings.StatusText(QStringLiteral("333")) == QStringLiteral("PR00:已转发")
                        ? TConfirmationForm::Forwarding
                        : TConfirmationForm::Rejecting);
                break;
            }
        }
        break;
    }

    for (const TSecondRoute &route : SecondRoutes()) {
        if (!route.types.contains(type))
            continue;
        // Switch off: this table builds no receipt at all.
        if (!switchedOn(route.switchCode))
            break;
        const bool decisive = !route.decisiveChoice.isEmpty()
                              && settings.StatusText(route.switchCode) == route.decisiveChoice;
        switch (route.kind) {
        case TSecondKind::Confirmation: {
            answer.mainReceipt = BuildProcessingConfirmation900(
                m_context, text, route.settingsType,
                decisive ? TConfirmationForm::Forwarding : TConfirmationForm::Rejecting);
            // Checked after the 900 is built, so it sees the flag as that build left it.
            const bool followUpWanted = m_context.followUpFlag == 1
                                        && (route.replySwitch.isEmpty() || switchedOn(route.replySwitch))
                                        && (route.followUpTypes.isEmpty() || route.followUpTypes.contains(type));
            if (followUpWanted) {
                answer.followUpType = route.replyType;
                answer.followUp = BuildBusinessReceipt(m_context, text, route.replyType);
            }
            break;
        }
        case TSecondKind::ReplyOrConfirmation:
            // Example: type "131" with status "PR02:已付款" gives the 132 reply only when switch 132
            // is on, and nothing otherwise; any other status gives a forwarding 900 of settings
            // type 131.
            if (decisive) {
                if (switchedOn(route.replySwitch))
                    answer.mainReceipt = BuildBusinessReceipt(m_context, text, route.replyType);
            } else {
                answer.mainReceipt = BuildProcessingConfirmation900(m_context, text, route.settingsType, route.otherForm);
            }
            break;
        case TSecondKind::Reconciliation:
            answer.mainReceipt = BuildReconciliationReply(m_context, text, route.replyType);
            break;
        }
        break;
    }
    return answer;
}

QString TReturnOperate::AnswerXmlMessage(const QString &text)
{
    // Read before the reload; it feeds the fault decision, the route lookup and the status update
    // of the main receipt.
    const QString type = ReceivedSlice(text, 64, 3);
    if (!ReloadSettings())
        return {};
    TBase sender;
    if (const auto reject = FaultInjector::DecideReject(type)) {
        // This answer only: the settings are read again for the next one.
        for (const QString &key : TBusinessSet::KeyNames()) {
            if (!key.endsWith(QLatin1String("PrcSts")))
                continue;
            const QString code = key.left(3);
            const QStringList choices = TBusinessSet::StatusList(code);
            for (qsizetype i = 0; i < choices.size(); ++i)
                if (choices[i].endsWith(QStringLiteral("拒绝"))) {
                    m_context.settings.SetStatusIndex(code, int(i));
                    break;
                }
        }
        WriteLog(QStringLiteral("故障注入：规则 ") + reject->Describe() + QStringLiteral("，报文标识：")
                 + MessageStore::MessageIdentifier(text) + QStringLiteral("，以拒绝状态回执"));
    }

    // The 990 goes out before the main receipt and the follow-up.
    if (m_context.settings.Switch(QStringLiteral("990")) == 1) {
        const QString confirmation = BuildConfirmation990(m_context, text);
        WriteLog(QStringLiteral("回990内容：") + confirmation);
        LogEmptyMandatoryElements(confirmation);
        if (!confirmation.isEmpty())
            sender.SendReceipt(confirmation);
    }

    // An empty string means that receipt was not built; both strings are handed to WriteAhead
    // either way.
    const TAnswer answer = BuildAnswer(text, type);
    // Both receipts leave now; what sending them does besides (log lines,
    // stores) and the status updates follow in the order below.
    sender.WriteAhead({answer.mainReceipt, answer.followUp});

    WriteLog(QStringLiteral("回执报文内容,RetMess：") + answer.mainReceipt);
    LogEmptyMandatoryElements(answer.mainReceipt);
    if (!answer.mainReceipt.isEmpty()) {
        sender.SendReceipt(answer.mainReceipt);
        // Updated with the received type, while the follow-up uses its own reply type.
        MessageStore::UpdateReceivedStatus(answer.mainReceipt, type);
    }
    WriteLog(QStringLiteral("回执报文内容,bepsRetOther：") + answer.followUp);
    LogEmptyMandatoryElements(answer.followUp);
    if (!answer.followUp.isEmpty()) {
        sender.SendReceipt(answer.followUp);
        MessageStore::UpdateReceivedStatus(answer.followUp, answer.followUpType);
    }
    WriteLog(QStringLiteral("报文回执处理完成"));
    // Empty when no route built a main receipt, even if a 990 or a follow-up was sent.
    return answer.mainReceipt;
}

void TReturnOperate::AnswerFirstGenerationMessage(const QString &text)
{
    // A failed reload sends nothing, not even the 990.
    if (!ReloadSettings())
        return;
    TBase sender;
    const TBusinessSet &settings = m_context.settings;
    // The fault rules see the CMT number of the message being answered.
    const FaultInjector::TAnsweringScope answering(ReceivedSlice(text, 12, 3));
    auto forward = [&sender](const QString &receipt) {
        // Receipts that came back empty are not sent.
        if (!receipt.isEmpty())
            sender.SendFirstGenerationReceipt(receipt);
    };

    if (settings.Switch(QStringLiteral("990")) == 1)
        forward(BuildFirstGenerationConfirmation990(m_context, text));

    const QString flag = ReceivedSlice(text, 11, 1);
    const bool largeValue = flag == QStringLiteral("1") || flag == QStringLiteral("H");
    // Large-value messages get 910 and then 253; all others only 920, each under its own switch.
    if (largeValue) {
        if (settings.Switch(QStringLiteral("910")) == 1)
            forward(BuildCmtReceipt910(m_context, text));
        if (settings.Switch(QStringLiteral("253")) == 1)
            forward(BuildCmtReceipt253(m_context, text));
    } else if (settings.Switch(QStringLiteral("920")) == 1) {
        forward(BuildCmtReceipt920(m_context, text));
    }
}
