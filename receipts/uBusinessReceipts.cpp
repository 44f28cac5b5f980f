/*
 * Builds the business receipt of one member type. The member is looked up first, and an unknown
 * type returns an empty string before anything is written to the context. Otherwise the header,
 * the template rows filtered by the member's outcome and "</Document>" accumulate in
 * context.receiptText, which is returned.
 */
#include "receipts/uBusinessReceipts.h"

#include "receipts/uReceiptHeader.h"
#include "receipts/uReceiptMembers.h"

QString BuildBusinessReceipt(TReceiptContext &context, const QString &received, const QString &receiptType)
{
    const TReceiptMember *member = FindReceiptMember(receiptType);
    if (!member)
        return {};
    BuildReceiptHeader(context, received, receiptType);
    const TMemberOutcome outcome = MemberOutcome(*member, context.settings);
    const TRowSet rows = ReceiptTemplateRows(receiptType, outcome.filter);
    WalkReceiptRows(context, received, receiptType, outcome.statusCode, rows,
                    TRowRules{receiptType, member->markOverrides, member->tagRules});
    context.receiptText += QStringLiteral("</Document>");
    return context.receiptText;
}
