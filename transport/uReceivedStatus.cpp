/*
 * Updates the received message (rcvInfo row) that a just-sent receipt answers, choosing what to
 * write from the receipt's type. UpdateReceivedStatus loads the receipt settings and looks up the
 * one rule that lists the type. If a rule is found, applyRule runs it inside a transaction. Most
 * rules translate a status text from the settings into a returnstatus, some write a fixed status
 * or only a work date, and one marks today's netting rows as settled. The target row is the one
 * whose ibpsno equals the receipt's OrgnlMsgId. Failures are logged, never thrown.
 */
#include "transport/uMessageStore.h"

#include "base/uBusinessSet.h"
#include "base/uClock.h"
#include "base/uLog.h"
#include "data/uDM.h"
#include "transport/uStoreSql.h"
#include "transport/uStoreText.h"

#include <QList>

// What a sent receipt does to the received message it answers
// (OrgnlMsgId of the receipt), by the receipt's type.

namespace {

// Chooses which columns applyRule writes. Every effect except SettleTodaysNetting touches only the
// single row whose ibpsno is the receipt's OrgnlMsgId.
enum class TEffect {
    Status,              // returnstatus
    WorkDateAndStatus,   // workdate from SttlmDt, and returnstatus
    WorkDateFromPrcDt,   // workdate only
    SettleTodaysNetting, // every 121/122 of today not rejected becomes PR04
};

// A status text of the settings and the status it writes.
struct TStatusMapping
{
    // Compared with the whole text the settings return for the rule's code. The status written
    // need not match the text's prefix: under the 121 rule, "PR03:已轧差" writes PR04.
    QString setting;
    QString status;
    bool setsNettingRound = false; // also writes the receipt's NetgRnd
};

struct TUpdateRule
{
    // The types are matched exactly. Each type appears in only one rule below, so the first match
    // found by ruleFor is the only match.
    QStringList types;
    QString settingCode;           // empty: fixedStatus or no status
    QList<TStatusMapping> mappings;
    // This is the starting status, and a matching mapping replaces it. When settingCode is set and
    // no mapping matches, an empty fixedStatus stops the update. Every rule below that has a
    // settingCode leaves fixedStatus empty.
    QString fixedStatus;
    TEffect effect = TEffect::Status;
};

// The function-local statics are built once, on the first call, and shared afterwards.
const QList<TUpdateRule> &updateRules()
{
    // Shared by the 133 and 127 rules.
    static const QList<TStatusMapping> forwarded = {
        {QStringLiteral("PR00:已转发"), QStringLiteral("PR00")},
        {QStringLiteral("PR09:已拒绝"), QStringLiteral("PR09")},
        {QStringLiteral("PR05:已成功"), QStringLiteral("PR05")},
        {QStringLiteral("PR32:逾期退回"), QStringLiteral("PR32")},
        {QStringLiteral("PR21:已止付"), QStringLiteral("PR21")},
    };
    // Shared by the 132 and 124 rules. Here "PR02:已付款" writes PR04, while the 131 rule maps the
    // same text to PR05: a mapping belongs to its rule.
    static const QList<TStatusMapping> paid = {
        {QStringLiteral("PR02:已付款"), QStringLiteral("PR04")},
        {QStringLiteral("PR09:已拒绝"), QStringLiteral("PR09")},
    };
    // The 134 and 307 rules write a fixed status without reading any setting. The 143/151/153 rule
    // has neither a status nor a setting, and writes only the work date.
    static const QList<TUpdateRule> rules = {
        {{QStringLiteral("111"), QStringLiteral("112")},
         QStringLiteral("604"),
         {{QStringLiteral("PR04:已清算"), QStringLiteral("PR04")},
          {QStringLiteral("PR09:已拒绝"), QStringLiteral("PR09")},
          {QStringLiteral("PR12:清算排队"), QStringLiteral("PR12")}},
         {},
         TEffect::WorkDateAndStatus},
        {{QStringLiteral("121"), QStringLiteral("122"), QStringLiteral("125"), QStringLiteral("130")},
         QStringLiteral("121"),
         {{QStringLiteral("PR09:已拒绝"), QStringLiteral("PR09")},
          {QStringLiteral("PR03:已轧差"), QStringLiteral("PR04"), true},
          {QStringLiteral("PR11:轧差排队"), QStringLiteral("PR08")}},
         {},
         TEffect::Status},
        {{QStringLiteral("603")}, {}, {}, {}, TEffect::SettleTodaysNetting},
        {{QStringLiteral("123")},
         QStringLiteral("123"),
         {{QStringLiteral("PR05:已成功"), QStringLiteral("PR05")},
          {QStringLiteral("PR09:已拒绝"), QStringLiteral("PR09")},
          {QStringLiteral("PR32:逾期退回"), QStringLiteral("PR32")},
          {QStringLiteral("PR22:已冲正"), QStringLiteral("PR22")}},
         {},
         TEffect::Status},
        {{QStringLiteral("131")},
         QStringLiteral("131"),
         {{QStringLiteral("PR02:已付款"), QStringLiteral("PR05")},
          {QStringLiteral("PR09:已拒绝"), QStringLiteral("PR09")},
          {QStringLiteral("PR32:逾期退回"), QStringLiteral("PR32")},
          {QStringLiteral("PR22:已冲正"), QStringLiteral("PR22")}},
         {},
         TEffect::Status},
        {{QStringLiteral("133")}, QStringLiteral("133"), forwarded, {}, TEffect::Status},
        {{QStringLiteral("127")}, QStringLiteral("127"), forwarded, {}, TEffect::Status},
        {{QStringLiteral("132")}, QStringLiteral("132"), paid, {}, TEffect::Status},
        {{QStringLiteral("124")}, QStringLiteral("124"), paid, {}, TEffect::Status},
        {{QStringLiteral("134")}, {}, {}, QStringLiteral("PR05"), TEffect::Status},
        {{QStringLiteral("307")}, {}, {}, QStringLiteral("PR08"), TEffect::Status},
        {{QStringLiteral("143"), QStringLiteral("151"), QStringLiteral("153")}, {}, {}, {}, TEffect::WorkDateFromPrcDt},
    };
    return rules;
}

// Returns null for an unlisted type; the caller then writes nothing.
const TUpdateRule *ruleFor(const QString &type)
{
    for (const TUpdateRule &rule : updateRules())
        if (rule.types.contains(type))
            return &rule;
    return nullptr;
}

// Works on every 121/122 row with today's work date, not on the single message the receipt
// answers.
void settleTodaysNetting()
{
    const QString today = Clock::today8();
    const QString rejected = QStringLiteral("PR09");
    // Only whether there are such rows matters: the first one answers it.
    const bool found = StoreSql::Count(
        QStringLiteral("select * from rcvInfo where workdate=? and returnstatus<>? and ibpstype in('121','122')"),
        {today, rejected}, 1) > 0;
    // Rows already settled are left alone (the end state is the same), so
    // the cost of a 603 follows the unsettled rows, not the day's traffic;
    // the literal statuses let the partial index serve the statement.
    if (found)
        StoreSql::Exec(QStringLiteral("update rcvInfo set returnstatus = ? where workdate=? and returnstatus not in "
                                      "('PR04', 'PR09') and ibpstype in('121','122')"),
                       {QStringLiteral("PR04"), today});
}

// For example, a type-121 receipt where the settings give "PR11:轧差排队" for code 121 writes PR08 to
// the answered row and leaves zhacha untouched.
void applyRule(const TUpdateRule &rule, const QString &receipt, const TBusinessSet &settings)
{
    // This effect does not depend on the receipt text, so it runs before OrgnlMsgId is read.
    if (rule.effect == TEffect::SettleTodaysNetting) {
        settleTodaysNetting();
        return;
    }

    // The status to write, and whether the netting round goes with it.
    QString status = rule.fixedStatus;
    bool nettingRound = false;
    // A rule without a settingCode skips the lookup. This is why the PrcDt rule can continue below
    // with an empty status.
    if (!rule.settingCode.isEmpty()) {
        const QString chosen = settings.StatusText(rule.settingCode);
        for (const TStatusMapping &mapping : rule.mappings) {
            // An empty settings text never matches, so it ends in the early return below.
            if (!chosen.isEmpty() && chosen == mapping.setting) {
                status = mapping.status;
                nettingRound = mapping.setsNettingRound;
                break;
            }
        }
        if (status.isEmpty())
            return; // a choice the rule does not list changes nothing
    }

    const QString answered = StoreText::Element(receipt, QStringLiteral("OrgnlMsgId"));
    // The update happens only when exactly one row carries the answered identifier. Zero rows, or
    // several sharing it, leave every row unchanged.
    if (StoreSql::ReceivedCount(answered) != 1)
        return;

    switch (rule.effect) {
    case TEffect::Status:
        StoreSql::Exec(QStringLiteral("update rcvInfo set returnstatus = ? where ibpsno=?"), {status, answered});
        // zhacha receives the receipt's NetgRnd, only for a mapping flagged setsNettingRound.
        if (nettingRound)
            StoreSql::Exec(QStringLiteral("update rcvInfo set zhacha = ? where ibpsno=?"),
                    {StoreText::Element(receipt, QStringLiteral("NetgRnd")), answered});
        break;
    case TEffect::WorkDateAndStatus:
        // SttlmDt loses its dashes before it becomes the work date. PrcDt below is stored as it
        // appears in the receipt.
        StoreSql::Exec(QStringLiteral("update rcvInfo set workdate = ?,returnstatus = ?  where ibpsno=?"),
                {StoreText::WithoutDashes(StoreText::Element(receipt, QStringLiteral("SttlmDt"))), status, answered});
        break;
    case TEffect::WorkDateFromPrcDt:
        StoreSql::Exec(QStringLiteral("update rcvInfo set workdate = ? where ibpsno=?"),
                {StoreText::Element(receipt, QStringLiteral("PrcDt")), answered});
        break;
    // Already handled before the status was chosen.
    case TEffect::SettleTodaysNetting:
        break;
    }
}

} // namespace

namespace MessageStore {

void UpdateReceivedStatus(const QString &receipt, const QString &type)
{
    WriteLog(QStringLiteral("开始更新收到的报文内容"));
    try {
        TBusinessSet settings;
        settings.LoadReceiptSettings();
        if (const TUpdateRule *rule = ruleFor(type)) {
            // The transaction is opened only when a rule exists. A throw from applyRule skips
            // Commit and goes to the catch below.
            TTransaction transaction;
            applyRule(*rule, receipt, settings);
            transaction.Commit();
        }
        // Also logged when the type has no rule and nothing was written.
        WriteLog(QStringLiteral("更新收到的报文内容成功"));
    } catch (const std::exception &error) {
        WriteLog(QStringLiteral("更新收到的报文内容失败，错误描述：") + StoreSql::FailureText(error));
    }
}

} // namespace MessageStore
