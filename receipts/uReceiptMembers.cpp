/*
 * Builds the fixed table of receipt members once and answers lookups and status outcomes from it.
 * Each TReceiptMember pairs its status settings with two keyed rule lists: mark overrides, matched
 * against a template row's special mark, and tag rules, matched against its tag. WithOriginalRules
 * and WithHeaderCopy append shared rules after a member's own, so under first-match lookup the
 * member's own entries win. ReceiptMembers keeps the table in a function-local static,
 * FindReceiptMember searches it by type, and MemberOutcome turns the settings' chosen status text
 * into an accepted flag, a status code and a row filter.
 */
#include "receipts/uReceiptMembers.h"

#include "base/uBusinessSet.h"
#include "data/uParams.h"

namespace {

using namespace Rule;

// Same body as Mark. The two names only show, at the call site, whether the key is meant for the
// tag rules or the mark overrides.
TKeyedRule Tag(const char *tag, TRule rule)
{
    return {QString::fromUtf8(tag), std::move(rule)};
}

TKeyedRule Mark(const char *mark, TRule rule)
{
    return {QString::fromUtf8(mark), std::move(rule)};
}

// Shorthand for Rule::Received on a UTF-8 element name.
TRule Rcv(const char *element)
{
    return Received(QString::fromUtf8(element));
}

// Rules every member shares unless its own come first.
TRuleList WithOriginalRules(TRuleList rules)
{
    // These come after the caller's rules. The 412 lists its own OrgnlMsgId (received Id) first,
    // so it takes Id rather than the shared received MsgId.
    rules << Tag("OrgnlMsgId", Rcv("MsgId")) << Tag("OrgnlMsgNmId", ReceivedHeader(59, 20));
    return rules;
}

// The header copy rules sit between the caller's rules and the shared ones, so their OrgnlMsgId,
// which falls back to Id, shadows the shared MsgId-only rule.
TRuleList WithHeaderCopy(TRuleList rules)
{
    rules << HeaderCopyRules();
    return WithOriginalRules(rules);
}

// The text is compared whole against the settings' chosen status text in MemberOutcome, and the
// code is what an accepting match yields.
QPair<QString, QString> Choice(const char *text, const char *code)
{
    return {QString::fromUtf8(text), QString::fromUtf8(code)};
}

QList<TReceiptMember> BuildMembers()
{
    // Each list holds a single accepting choice. Any other chosen text makes these members give
    // their rejectingCode, PR09.
    const auto paid = QList<QPair<QString, QString>>{Choice("PR02:已付款", "PR02")};
    const auto done = QList<QPair<QString, QString>>{Choice("PR05:已成功", "PR05")};
    // Copies the received Amt element whole and renames every "Amt" in it. For example, <Amt
    // Ccy="CNY">10.00</Amt> becomes <IntrBkSttlmAmt Ccy="CNY">10.00</IntrBkSttlmAmt>.
    const TRule amountAsSettlement = AmountCopy(QStringLiteral("Amt"), QStringLiteral("Amt"),
                                                QStringLiteral("IntrBkSttlmAmt"));
    QList<TReceiptMember> members;

    members << TReceiptMember{
        "124", "124", paid, "PR09", kWithoutGroup1, kWithoutGroup2,
        {Mark("7", AmountCopy(QStringLiteral("IntrBkSttlmAmt"))), Mark("2", ProcessCode("124"))},
        WithOriginalRules({Tag("StsId", StatusCode()), Tag("OrgnlTxId", Rcv("TxId")), Tag("Prtry", Rcv("Prtry"))})};

    // Accepted 128 receipts drop ListGroup 1 rows, while rejected ones keep every row.
    members << TReceiptMember{
        "128", "128", paid, "PR09", kWithoutGroup1, kAllRows,
        {Mark("7", amountAsSettlement), Mark("a", Rcv("InstgDrctPty")), Mark("f", Rcv("InstgDrctPty")),
         Mark("e", Rcv("InstdDrctPty")), Mark("b", StoredField(44)), Mark("d", StoredField(44)),
         Mark("c", StoredField(39)),
         Mark("2", [](const TRuleInput &input) -> std::optional<TRuleValue> {
             // Takes the first four characters of the chosen text rather than the outcome code.
             // "PR02:已付款" gives PR02 either way, but a rejecting choice keeps its own prefix where
             // StatusCode rules give PR09.
             return TRuleValue{input.context.settings.StatusText(QStringLiteral("128")).left(4)};
         }),
         Mark("6", ProcessCode("128"))},
        WithOriginalRules({Tag("OrgnlMsgId", Rcv("MsgId")), Tag("OrgnlMsgNmId", ReceivedHeader(59, 20)),
                           Tag("OrgnlTxId", Rcv("TxId")), Tag("Prtry", Rcv("Prtry")),
                           Tag("OrgnlNbOfTxs", Rcv("NbOfTxs")), Tag("OrgnlCtrlSum", OriginalControlSum())})};

    members << TReceiptMember{
        "132", "132", paid, "PR09", kWithoutGroup1, kWithoutGroup2,
        {Mark("7", amountAsSettlement), Mark("2", ProcessCode("132"))},
        WithOriginalRules({Tag("StsId", StatusCode()), Tag("OrgnlTxId", Rcv("TxId")), Tag("Prtry", Rcv("Prtry"))})};

    members << TReceiptMember{
        "134", "134", paid, "PR09", kWithoutGroup1, kWithoutGroup1,
        {Mark("7", AmountCopy(QStringLiteral("IntrBkSttlmAmt")))},
        WithOriginalRules({Tag("StsId", StatusCode()), Tag("OrgnlTxId", Rcv("TxId")), Tag("Prtry", Rcv("Prtry")),
                           Tag("OrgnlNbOfTxs", Rcv("NbOfTxs")), Tag("OrgnlCtrlSum", OriginalControlSum())})};

    // With no mark overrides, every marked row falls back to AppendTemplateElement. The Instg tags
    // are filled from the received Instd elements.
    members << TReceiptMember{
        "393", "393", done, "PR09", kWithoutGroup1, kWithoutGroup2, {},
        WithOriginalRules({Tag("Sts", StatusCode()), Tag("InstgDrctPty", Rcv("InstdDrctPty")),
                           Tag("InstgPty", Rcv("InstdDrctPty")), Tag("AgrmtNb", Rcv("AgrmtNb")),
                           Tag("RjctCd", ProcessCode("393"))})};

    // Both party pairs are swapped: each Instd tag takes the received Instg value, and each Instg
    // tag takes the received Instd value.
    members << TReceiptMember{
        "395", "395", done, "PR09", kWithoutGroup1, kWithoutGroup2, {},
        WithOriginalRules({Tag("Sts", StatusCode()), Tag("InstdDrctPty", Rcv("InstgDrctPty")),
                           Tag("InstdPty", Rcv("InstgPty")), Tag("InstgDrctPty", Rcv("InstdDrctPty")),
                           Tag("InstgPty", Rcv("InstdPty")), Tag("Id", Rcv("Id")), Tag("Nm", Rcv("Nm"))})};

    // Each party value is the 12 characters that follow the given marker in the received text.
    members << TReceiptMember{
        "397", "397", done, "PR09", kWithoutGroup1, kWithoutGroup2, {},
        WithOriginalRules({Tag("Sts", StatusCode()), Tag("RjctCd", ProcessCode("397")),
                           Tag("InstgDrctPty", AfterMarker(QStringLiteral("/A01/"), 12)),
                           Tag("InstgPty", AfterMarker(QStringLiteral("/A01/"), 12)),
                           Tag("OrgnlInstgPty", AfterMarker(QStringLiteral("/A00/"), 12))})};

    members << TReceiptMember{
        "399", "399", done, "PR09", kWithoutGroup1, kAllRows, {Mark("7", amountAsSettlement)},
        WithOriginalRules({Tag("StsId", StatusCode()), Tag("RjctCd", ProcessCode("399")),
                           Tag("Nm", ReceivedHeader(24, 14)), Tag("MmbId", Rcv("Issr"))})};

    members << TReceiptMember{
        "404", "404", done, "PR09", kWithoutGroup1, kWithoutGroup2, {},
        WithOriginalRules({Tag("Sts", StatusCode()), Tag("RjctCd", ProcessCode("404")),
                           Tag("InstgDrctPty", Rcv("InstdDrctPty")), Tag("InstgPty", Rcv("InstdPty"))})};

    // Two choices accept, giving SS00 or SS01, and any other gives SS02. Here accepting keeps all
    // rows and rejecting drops ListGroup 1. Mark "3" rows tagged OrgnlMsgId or OrgnlMT get
    // received values; other mark "3" rows become indent-only lines.
    members << TReceiptMember{
        "412", "412",
        {Choice("SS00:同意整包止付", "SS00"), Choice("SS01:同意部分止付", "SS01")}, "SS02", kAllRows, kWithoutGroup1,
        {Mark("3", ByTag({Tag("OrgnlMsgId", Rcv("OrgnlMsgId")), Tag("OrgnlMT", Rcv("OrgnlMsgNmId"))}, IndentOnly()))},
        WithOriginalRules({Tag("OrgnlMsgId", Rcv("Id")), Tag("OrgnlTxId", Rcv("OrgnlPmtInfId")),
                           Tag("InstgDrctPty", ReceivedHeader(24, 14)), Tag("InstgPty", ReceivedHeader(24, 14)),
                           Tag("StopPmtSts", StatusCode()), Tag("OrgnlInstgPty", ReceivedHeader(6, 14)),
                           Tag("OrgnlTxTpCd", Rcv("Prtry"))})};

    members << TReceiptMember{
        "419", "419", done, "PR09", kWithoutGroup1, kAllRows, {},
        WithOriginalRules({Tag("PrcCd", ProcessCode("419")), Tag("Sts", StatusCode()),
                           Tag("InstgDrctPty", Rcv("InstdDrctPty")), Tag("InstgPty", Rcv("InstdPty")),
                           Tag("OrgnlInstgPty", Rcv("InstgDrctPty"))})};

    // An empty statusKey makes MemberOutcome return at once with an empty status code and all
    // rows. Mark "7" applies only to the row whose 要素名称 matches; other mark "7" rows fall back to
    // AppendTemplateElement.
    members << TReceiptMember{
        "603", "", {}, "", kAllRows, kAllRows,
        {Mark("7", ForElementName(QStringLiteral("轧差净额"), AmountCopy(QStringLiteral("Amt")))),
         Mark("1", [](const TRuleInput &input) -> std::optional<TRuleValue> {
             // A "1" row naming a parameter (the parties) takes it as the 900
             // and 604 do; one naming none (the netting round) its 默认值.
             if (!input.Column(QStringLiteral("特殊标记参数")).trimmed().isEmpty())
                 return std::nullopt;
             // wholeElement stays false, so this is written as <TAG>默认值</TAG>.
             return TRuleValue{input.Default()};
         })},
        WithHeaderCopy({Tag("SttlmDt", TodayDashed())})};

    // The 604 names its instructing party after the <Id> of the received
    // InstgAgt block.
    const TRule instructingAgent = [](const TRuleInput &input) -> std::optional<TRuleValue> {
        const qsizetype start = input.received.indexOf(QStringLiteral("<InstgAgt>"));
        // The search for the closing tag starts at the opening tag, or at 0 when there is none, so
        // a closing tag that comes earlier is not paired with it.
        const qsizetype end = input.received.indexOf(QStringLiteral("</InstgAgt>"), qMax<qsizetype>(start, 0));
        // When either tag is missing, the value is empty.
        if (start < 0 || end < 0)
            return TRuleValue{};
        const QString block = input.received.mid(start, end - start);
        const qsizetype id = block.indexOf(QStringLiteral("<Id>"));
        // id + 4 skips the four characters of "<Id>", then 12 characters are taken. If fewer
        // remain, mid returns what is left.
        return TRuleValue{id < 0 ? QString() : block.mid(id + 4, 12)};
    };
    // Like the 603, it has no status key, so every row is kept under either filter.
    members << TReceiptMember{
        "604", "604", {}, "", kAllRows, kAllRows, {},
        WithHeaderCopy({Tag("SttlmDt", WorkDateDashed(kHvpsWorkDate)), Tag("PrcDt", WorkDateDashed(kHvpsWorkDate)),
                        Tag("OrgnlInstgPty", instructingAgent), Tag("InstdPty", instructingAgent),
                        Tag("SysCd", SystemCode()), Tag("PrcSts", StatusCode()), Tag("PrcCd", ProcessCode("604"))})};
    return members;
}

} // namespace

const QList<TReceiptMember> &ReceiptMembers()
{
    // Built on the first call only, since a function-local static is initialised once. Pointers
    // from FindReceiptMember stay valid for the rest of the program.
    static const QList<TReceiptMember> members = BuildMembers();
    return members;
}

const TReceiptMember *FindReceiptMember(const QString &type)
{
    // Linear scan. It returns the first member whose type matches exactly, or null.
    for (const TReceiptMember &member : ReceiptMembers())
        if (member.type == type)
            return &member;
    return nullptr;
}

TMemberOutcome MemberOutcome(const TReceiptMember &member, const TBusinessSet &settings)
{
    TMemberOutcome outcome;
    // No status: accepted stays true and statusCode stays empty.
    if (member.statusKey.isEmpty()) {
        outcome.filter = member.acceptingFilter;
        return outcome;
    }
    const QString chosen = settings.StatusText(member.statusKey);
    for (const auto &choice : member.accepting) {
        // An empty chosen text never matches, even an empty choice text.
        if (!chosen.isEmpty() && chosen == choice.first) {
            outcome.statusCode = choice.second;
            outcome.filter = member.acceptingFilter;
            return outcome;
        }
    }
    // Not accepted when the member has accepting choices and none matched. An empty accepting list
    // counts as accepted.
    outcome.accepted = member.accepting.isEmpty();
    if (member.rejectingCode.isEmpty()) {
        // For example, "PR03:xxx" gives "PR03", and a text without a colon is used whole.
        const qsizetype colon = chosen.indexOf(QLatin1Char(':'));
        outcome.statusCode = colon < 0 ? chosen : chosen.left(colon);
    } else {
        outcome.statusCode = member.rejectingCode;
    }
    // For example, a 124 with "PR02:已付款" gives accepted, PR02 and kWithoutGroup1. Any other text
    // gives not accepted, PR09 and kWithoutGroup2.
    outcome.filter = outcome.accepted ? member.acceptingFilter : member.rejectingFilter;
    return outcome;
}
