/*
 * Builds the two forms of the 900 receipt. ConfirmationStatus maps a settings type to its settings
 * group through a fixed table and reads the chosen status text from the settings. From that text
 * it derives the 4-character status code and whether that code clears the follow-up flag.
 * BuildProcessingConfirmation900 writes the header, sets the flag, picks the row filter by form,
 * walks the 900 template rows with its rules and closes the document. BuildQueryConfirmation900
 * does the same over the 333 rows without touching the flag.
 */
#include "receipts/uProcessingConfirmation900.h"

#include "base/uBusinessSet.h"
#include "data/uCommonFunc.h"
#include "data/uParams.h"
#include "receipts/uReceiptHeader.h"
#include "receipts/uReceiptLookup.h"
#include "receipts/uReceiptRules.h"
#include "receipts/uReceivedFields.h"

#include <QList>

namespace {

// How the 900 for one settings type reads its status: the settings group,
// the code of each listed choice, the code of any other choice (empty: the
// chosen code itself) and the codes that stop a follow-up receipt.
struct TConfirmationGroup
{
    QString settingsType;
    QString group;
    QList<QPair<QString, QString>> codes;
    QString otherCode;
    QStringList clearing;
};

// The code is the first four characters of the choice text, so a choice starting with "PR03"
// yields "PR03".
QPair<QString, QString> Code(const char *choice)
{
    const QString text = QString::fromUtf8(choice);
    return {text, text.left(4)};
}

// Built once on first use. Each settings type appears once, so at most one group matches; for 124,
// 397, 399, 404, 412 and 419 the group differs from the type.
const QList<TConfirmationGroup> &ConfirmationGroups()
{
    static const QList<TConfirmationGroup> groups = {
        {"121", "121", {Code("PR03:已轧差"), Code("PR09:已拒绝"), Code("PR11:轧差排队")}, "", {"PR09", "PR11"}},
        {"124", "123", {Code("PR32:逾期退回"), Code("PR09:已拒绝")}, "", {"PR09"}},
        {"127", "127", {Code("PR00:已转发"), Code("PR09:已拒绝"), Code("PR32:逾期退回")}, "", {"PR09", "PR32"}},
        {"133", "133", {Code("PR00:已转发"), Code("PR09:已拒绝"), Code("PR32:逾期退回")}, "", {"PR09", "PR32"}},
        {"392", "392", {Code("PR00:已转发"), Code("PR09:已拒绝")}, "", {"PR09"}},
        {"394", "394", {Code("PR00:已转发"), Code("PR09:已拒绝")}, "", {"PR09"}},
        {"397", "396", {}, "PR09", {}},
        {"399", "398", {}, "PR09", {}},
        {"404", "403", {}, "PR09", {}},
        {"412", "411", {Code("PR00:已转发")}, "PR09", {}},
        {"419", "418", {Code("PR05:已成功")}, "PR09", {}},
        {"131", "131", {Code("PR09:已拒绝")}, "PR32", {}},
    };
    return groups;
}

// Settings types whose forwarding 900 also leaves out the netting rows.
const QStringList kWithoutNettingRows = {"127", "392", "394", "133", "131", "412"};

} // namespace

TConfirmationStatus ConfirmationStatus(const QString &settingsType, const TBusinessSet &settings)
{
    TConfirmationStatus status;
    status.group = settingsType;
    const TConfirmationGroup *group = nullptr;
    // A type absent from the table keeps itself as its group and gets no code from the table.
    for (const TConfirmationGroup &candidate : ConfirmationGroups())
        if (candidate.settingsType == settingsType)
            group = &candidate;
    if (group)
        status.group = group->group;
    const QString chosen = settings.StatusText(status.group);
    if (group) {
        // An empty choice matches no listed text. For 412 the choice "PR00:已转发" gives PR00 and any
        // other choice falls to PR09; for 397, with nothing listed, the code is always PR09.
        for (const auto &code : group->codes)
            if (!chosen.isEmpty() && chosen == code.first)
                status.code = code.second;
        if (status.code.isEmpty())
            status.code = group->otherCode;
        // This is decided before the fallback below, so a code taken from the choice itself never
        // clears the flag: for 121 an unlisted choice leaves clearsFollowUp false.
        status.clearsFollowUp = group->clearing.contains(status.code);
    }
    // A choice the group has no code for: the 900 carries the chosen code.
    if (status.code.isEmpty())
        status.code = chosen.left(4);
    return status;
}

QString BuildProcessingConfirmation900(TReceiptContext &context, const QString &received,
                                       const QString &settingsType, TConfirmationForm form)
{
    BuildReceiptHeader(context, received, QStringLiteral("900"));
    context.followUpFlag = 1;

    // Rejecting uses kWithoutGroup2. Forwarding uses kWithoutGroup1, with kWithoutGroup2 appended
    // for the types in kWithoutNettingRows.
    QString filter = kWithoutGroup2;
    if (form == TConfirmationForm::Forwarding) {
        filter = kWithoutGroup1;
        if (kWithoutNettingRows.contains(settingsType))
            filter += kWithoutGroup2;
    }
    const TConfirmationStatus status = ConfirmationStatus(settingsType, context.settings);
    using namespace Rule;
    // The processing date is the work date of the answered type, also where
    // the template marks its row with a time pattern.
    const TRule processingDate = [](const TRuleInput &input) -> std::optional<TRuleValue> {
        // Any other tag on a time-pattern row gets no value from this rule.
        if (input.Tag() != QStringLiteral("PrcDt"))
            return std::nullopt;
        return ReceivedTypeWorkDate()(input);
    };
    const TRowRules rules{
        QStringLiteral("900"),
        {{QStringLiteral("t"), processingDate}, {QStringLiteral("T"), processingDate}},
        {
            {QStringLiteral("OrgnlMsgId"), ReceivedMessageId()},
            {QStringLiteral("OrgnlInstgPty"), ReceivedHeader(6, 14)},
            {QStringLiteral("OrgnlMT"), ReceivedHeader(59, 20)},
            {QStringLiteral("SysCd"), SystemCode()},
            {QStringLiteral("PrcDt"), ReceivedTypeWorkDate()},
            {QStringLiteral("PrcSts"), StatusCode()},
            {QStringLiteral("PrcCd"), ProcessCode(status.group)},
        }};
    // The walk fills context.receiptText row by row; the closing tag is added only after the PR03
    // check below.
    WalkReceiptRows(context, received, QStringLiteral("900"), status.code,
                    ReceiptTemplateRows(QStringLiteral("900"), filter), rules);
    if (status.clearsFollowUp)
        context.followUpFlag = 0;

    QString built = context.receiptText;
    // The look-ups run on a copy of receiptText, taken again before reading NetgRnd, so whatever
    // GetXmlElementText does with its argument leaves the receipt as it is; they run before
    // </Document> is appended.
    if (GetXmlElementText(built, QStringLiteral("PrcSts")) == QStringLiteral("PR03")) {
        built = context.receiptText;
        MarkNettingRound(ReceivedElement(received, QStringLiteral("MsgId")),
                         GetXmlElementText(built, QStringLiteral("NetgRnd")));
    }
    context.receiptText += QStringLiteral("</Document>");
    return context.receiptText;
}

QString BuildQueryConfirmation900(TReceiptContext &context, const QString &received, TConfirmationForm form)
{
    BuildReceiptHeader(context, received, QStringLiteral("900"));
    // Same choice of filter as the processing 900, without the netting-row addition.
    const QString filter = form == TConfirmationForm::Forwarding ? kWithoutGroup1 : kWithoutGroup2;
    using namespace Rule;
    // The 333 rows get the header-copy rules plus the system code, the large-value work date in
    // dashed form, and the process and status codes of the 333 settings; no time-pattern rules are
    // given.
    TRuleList tagRules = HeaderCopyRules();
    tagRules << TKeyedRule{QStringLiteral("SysCd"), SystemCode()}
             << TKeyedRule{QStringLiteral("PrcDt"), WorkDateDashed(kHvpsWorkDate)}
             << TKeyedRule{QStringLiteral("PrcCd"), ProcessCode(QStringLiteral("333"))}
             << TKeyedRule{QStringLiteral("PrcSts"), ChosenStatusCode(QStringLiteral("333"))};
    // An empty status code is passed, because PrcSts here comes from its tag rule.
    WalkReceiptRows(context, received, QStringLiteral("333"), QString(),
                    ReceiptTemplateRows(QStringLiteral("333"), filter), TRowRules{QStringLiteral("333"), {}, tagRules});
    context.receiptText += QStringLiteral("</Document>");
    return context.receiptText;
}
