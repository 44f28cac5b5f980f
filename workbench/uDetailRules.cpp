/*
 * Static tables that decide, for each message window (member.key), which elements become combo
 * boxes and where their items come from, which field rules fire when a value changes, which checks
 * block sending, and which optional panels and extra window fields exist. ComboListOf picks a
 * list: for CMT windows by type code, for others a per-window entry first and then an element-wide
 * one; ComboItems turns it into item strings. ApplyFieldRules and ApplyListRowRules walk every
 * rule for a key, run the first case whose conditions all hold, and apply its effects through the
 * form's binder. RuleTriggers names the fields whose change should rerun the rules.
 * FormCheckFailure returns the message of the first failing check. Each table is a function-local
 * static, built on first use and read-only afterwards.
 */
#include "workbench/uDetailRules.h"

#include "data/uBusinessCombos.h"
#include "data/uChoiceList.h"
#include "data/uCodeLists.h"
#include "data/uLookupLists.h"
#include "workbench/uFieldBinder.h"

#include <QHash>
#include <QSet>

#include <algorithm>

namespace {

// ------------------------------------------------------------ combo lists

TComboList db(const QString &name, bool blank = false)
{
    // A list whose items ComboItems reads with GetDataDscList under this name; blank asks for an
    // empty first item.
    return {TListSource::DataDsc, name, blank, {}};
}

// A list whose items ComboItems reads with GetCodeList under this name.
TComboList builtIn(const QString &name, bool blank = false)
{
    return {TListSource::CodeList, name, blank, {}};
}

// The list of an element on every window that shows it, unless the window
// has its own (below).
const QHash<QString, TComboList> &listsByElement()
{
    // Keyed by element name alone. ComboListOf consults it only when listsByWindow has no entry
    // for the window. Entries with a context field (the kinds, the message types) are filtered by
    // the current value of that other element. For example, 业务种类编码 lists only the kinds of the
    // value in 业务类型编码.
    static const QHash<QString, TComboList> table{
        {"业务类型编码", {TListSource::BusinessTypes, {}, false, {}}},
        {"原业务类型", {TListSource::BusinessTypes, {}, false, {}}},
        {"原业务类型编码", {TListSource::BusinessTypes, {}, false, {}}},
        {"业务种类编码", {TListSource::BusinessKinds, {}, false, "业务类型编码"}},
        {"原业务种类编码", {TListSource::BusinessKinds, {}, false, "原业务类型编码"}},
        {"业务优先级", db("Priority3Code")},
        {"A109凭证种类", db("VoucherKind")},
        {"A109票据种类", db("BillTypeBeps")},
        {"A113费用编码", db("FeeCode")},
        {"A20202901汇票种类", db("DraftKind")},
        {"A203汇票种类", builtIn("TheKindsOfDrafts")},
        {"A203票据种类", db("DraftKind")},
        {"A204票据种类", builtIn("DraftType")},
        {"A301缴费类型", builtIn("PaymentType2")},
        {"A104预算级次", builtIn("BudgetLevelCode")},
        {"B104预算级次", builtIn("BudgetLevelCode")},
        {"A104调整期标志", builtIn("IndicatorCode")},
        {"B104调整期标志", builtIn("IndicatorCode")},
        {"A104预算种类", builtIn("BudgetTypeCode")},
        {"B104预算种类", builtIn("BudgetTypeCode")},
        {"TC00参与机构大类", db("PartyCategoryCode")},
        {"TC06参与机构大类", db("PartyCategoryCode")},
        {"参与机构大类", db("PartyCategoryCode")},
        {"TC00账户状态", db("AccountStatusCode")},
        {"TC01账户借记控制设置类型", db("DebitRestrictSettingCode")},
        {"TC01账户贷记控制设置类型", db("CreditRestrictSettingCode")},
        {"TC02资金池功能开启关闭类型", db("SwitchTypeCode")},
        {"TC03预警开启关闭类型", db("SwitchTypeCode")},
        {"预警开启关闭类型", db("SwitchTypeCode")},
        {"TC03余额警戒值正负标志", db("PlusMinusTypeCode")},
        {"警戒金额正负标志", db("PlusMinusTypeCode")},
        {"当前余额正负标志", db("PlusMinusTypeCode")},
        {"TC04质押融资控制标识", db("PledgeFinancingIdentificationCode")},
        {"质押融资控制标识", db("PledgeFinancingIdentificationCode")},
        {"TC05有效标识", db("EffectiveIdentificationCode")},
        {"NPC处理状态", db("ProcessCode")},
        {"应答NPC处理状态", db("ProcessCode")},
        {"处理状态", db("ProcessCode")},
        {"业务状态", db("ProcessCode0209")},
        {"业务回执状态", db("ProcessCode0209")},
        {"回执状态", db("ProcessCode0209")},
        {"撤销处理状态", db("ProcessCode0709")},
        {"退回应答状态", db("ProcessCode319Be00")},
        {"业务拒绝处理码", builtIn("RejectCode", true)},
        {"参与机构业务拒绝码", db("RejectCode", true)},
        {"业务处理码", db("RejectCode", true)},
        {"借贷标识", db("CreditDebitCode", true)},
        {"客户借贷标识", db("CreditDebitCode", true)},
        {"系统编号", db("SYSTYPE")},
        {"原报文类型", db("AllMsgType")},
        {"报文编号", db("MSTTYPE")},
        {"接收原报文类型", db("SYSTYPE")},
        {"原报文类型代码", {TListSource::MessageTypes, {}, false, "系统编号"}},
        {"变更类型", db("ChangeCode")},
        {"行别变更类型", db("ChangeCode0002")},
        {"节点变更类型", db("ChangeCode0002")},
        {"城市变更类型", db("ChangeCode0002")},
        {"生效类型", db("EffectiveCode")},
        {"行别生效类型", db("EffectiveCode")},
        {"节点生效类型", db("EffectiveCode")},
        {"城市生效类型", db("EffectiveCode")},
        {"发送、接收标志", db("SendReceiveCode")},
        {"业务发送接收标志", db("SendReceiveCode")},
        {"信息发送接收标志", db("SendReceiveCode")},
        {"发送接收标志", db("SendReceiveCode")},
        {"收付款标识", db("PaymentTypeCode", true)},
        {"业务分类", db("TxTp")},
        {"付款人账户状态", db("AccountStatusCode", true)},
        {"账户状态", db("AccountStatusCode")},
        {"公共数据类型", db("CommonDataCode")},
        {"协议查询或调整标识", db("QueryOrOperationTypeCode")},
        {"合同协议类型", db("ContractAgreementTypeCode", true)},
        {"兑付国债银行大类", db("BankCollectTypeCode")},
        {"征收机关大类代码", db("OfficeCollectTypeCode")},
        {"库房类别", db("StoreRoomType")},
        {"接收标识", db("ReceiveType")},
        {"支取方式", db("PaymentType")},
        {"是否允许垫资", db("OverDrft")},
        {"核验标识", db("CheckFlag")},
        {"原系统状态", db("1001")},
        {"参与机构类别", db("ParticipantType")},
        {"参与机构类型", db("NodeTypeCode0102")},
        {"节点类型", db("NodeTypeCode0002")},
        {"类别代码", db("BankTypeCode")},
        {"变更后的新状态", db("CNAPSNewStatus")},
        {"状态变更类型", db("StatusChangeType")},
        {"节假日标志", db("HolidayFlagCode")},
        {"排队指令类型", db("QueueInstructionType")},
        {"权限标识", db("AuthoritySignCode")},
        {"查询方式", db("AccountQueryTypeCode")},
        {"查询类型", db("QryTYPE", true)},
        {"校验模式", db("CheckModeCode")},
        {"止付应答状态", db("StopPaymentStatusCode")},
        {"止付类型", db("StopPaymentStatusCode")},
        {"止付类型标识", db("StopPaymentTypeCode")},
        {"支票圈存申请解除标识", db("ApplyOrCancelTypeCode")},
        {"管理通知类型", db("ManagerNotificationType")},
        {"自动拆借管理类型", db("InterbankLoanManagementTypeCode")},
        {"计费与返还类型", db("ChargeTypeCode")},
        {"计费所属系统", db("SystemCodeBeHvIb")},
        {"调整的额度种类", db("OperationClassCode")},
        {"调整类型", db("OperationTypeCode")},
        {"轧差类型", db("SystemCode603")},
        {"退回类型", db("ReturnTypeCode")},
        {"预警通知类型", db("WarningTypeCode")},
    };
    return table;
}

// Builds the key for the per-window tables: windowElement("Saps606", "借贷标识") gives "Saps606|借贷标识".
QString windowElement(const QString &key, const QString &element)
{
    return key + QLatin1Char('|') + element;
}

// Lists that differ from window to window.
const QHash<QString, TComboList> &listsByWindow()
{
    // Wins over listsByElement. For example, Saps606 借贷标识 gets CreditDebitCode without the blank
    // first item that the element-wide entry adds.
    static const QHash<QString, TComboList> table{
        {windowElement("Hvps111", "A204票据种类"), db("BillKind")},
        // Statuses of the replies, by the answers each can give.
        {windowElement("Hvps713", "NPC处理状态"), db("ProcessCode")},
        {windowElement("Saps364", "NPC处理状态"), db("ProcessCode0509")},
        {windowElement("Saps367", "NPC处理状态"), db("ProcessCode0509")},
        {windowElement("Saps615", "NPC处理状态"), db("ProcessCode0509")},
        {windowElement("Saps604", "NPC处理状态"), db("ProcessCode604")},
        {windowElement("Saps606", "NPC处理状态"), db("ProcessCode606")},
        {windowElement("Saps369", "处理状态"), db("ProcessCode0509")},
        {windowElement("Beps124", "业务回执状态"), builtIn("ProcessCode124")},
        {windowElement("Beps393", "业务状态"), builtIn("ProcessCode393")},
        {windowElement("Beps383", "业务状态"), db("ProcessCode1009")},
        {windowElement("Beps389", "业务状态"), builtIn("ProcessCode389_380")},
        {windowElement("Beps397", "业务状态"), db("ProcessCode0509")},
        {windowElement("Beps399", "业务状态"), db("ProcessCode0509")},
        {windowElement("Beps404", "业务状态"), db("ProcessCode0509")},
        {windowElement("Beps419", "业务状态"), db("ProcessCode0509")},
        {windowElement("Ccms311", "业务状态"), db("ProcessCode0509")},
        {windowElement("Ccms313", "业务状态"), db("ProcessCode0509")},
        {windowElement("Saps375", "业务状态"), db("ProcessCode0509")},
        {windowElement("Beps391", "撤销处理状态"), builtIn("ProcessCode391")},
        {windowElement("Beps397", "业务拒绝处理码"), db("RejectCode397", true)},
        {windowElement("Beps419", "业务拒绝处理码"), db("RejectCode419", true)},
        {windowElement("Saps606", "借贷标识"), db("CreditDebitCode")},
        {windowElement("Beps389", "原报文类型"), builtIn("OrgnlReportType389")},
        {windowElement("Beps413", "原报文类型号"), db("OrgnlReportType413")},
        {windowElement("Beps390", "原报文类型号"), builtIn("OrgnlReportType390")},
        {windowElement("Beps392", "变更类型"), builtIn("ChangeCode392")},
        {windowElement("Hvps142", "通知类型"), builtIn("NoticeType")},
        {windowElement("Nets356", "通知类型"), db("NotificationType")},
        {windowElement("Saps372", "通知类型"), db("NotificationType372")},
        {windowElement("Nets355", "预警通知类型"), db("LimitStatus1Code")},
        // The systems a window can name.
        {windowElement("Ccms303", "系统编号"), db("SystemCodeBeHvIbCc")},
        {windowElement("Ccms310", "系统编号"), db("SystemCodeBeHvIbCc")},
        {windowElement("Ccms311", "系统编号"), db("SystemCodeBeHvIbCc")},
        {windowElement("Ccms312", "系统编号"), db("SystemCodeBeHvIbCc")},
        {windowElement("Ccms313", "系统编号"), db("SystemCodeBeHvIbCc")},
        {windowElement("Ccms314", "系统编号"), db("SystemCodeBeHvIb")},
        {windowElement("Ccms315", "系统编号"), db("SystemCodeBeHvIb")},
        {windowElement("Ccms318", "系统编号"), db("SystemCodeBeHvIb")},
        {windowElement("Ccms319", "系统编号"), db("SystemCodeBeHvIb")},
        {windowElement("Ccms308", "系统编号"), db("SystemCodeBeHvIb")},
        {windowElement("Ccms801", "系统编号"), db("SystemCodeBeHvIbSa")},
        {windowElement("Ccms807", "系统编号"), db("SystemCodeBeHvIbSa")},
        {windowElement("Ccms911", "系统编号"), db("SYSTYPE")},
        {windowElement("Saps604", "系统编号"), db("SystemCodeHvSa")},
        {windowElement("Saps606", "系统编号"), db("SystemCodeHvSa")},
    };
    return table;
}

// Elements a window keeps as plain text although another window lists them.
const QSet<QString> &plainOnWindow()
{
    // ComboListOf checks this set before either table, so Saps615 查询类型 gets no combo even though
    // listsByElement maps 查询类型.
    static const QSet<QString> table{windowElement("Saps615", "查询类型")};
    return table;
}

// CMT windows with a business-kind combo box, and the element it fills.
const QHash<QString, QString> &cmtKindElements()
{
    // Keyed by member.typeCode rather than member.key. The value is the one element on that CMT
    // window that receives the CMT business-kind list; every other element there gets no list.
    static const QHash<QString, QString> table{{"100", "业务种类"}, {"101", "凭证种类"}, {"103", "业务种类"},
                                               {"105", "业务种类"}, {"232", "业务种类"}, {"233", "业务种类"},
                                               {"234", "业务种类"}};
    return table;
}

// Puts an empty item first when blank is set. The Clear effect later selects that empty item.
QStringList withBlank(QStringList items, bool blank)
{
    if (blank)
        items.prepend(QString());
    return items;
}

// ------------------------------------------------------------ field rules

TCondition is(const QString &field, const QStringList &values)
{
    // The condition holds when the field's value is one of values. With an empty values list it
    // holds when the field is empty (see TCondition::Holds).
    return {field, values, false};
}

TCondition isNot(const QString &field, const QStringList &values)
{
    // Same as is, with the result flipped by negate.
    return {field, values, true};
}

// Enables the field and sets its mandatory flag in one call to EnableField.
TEffect on(const QString &field, bool mandatory = false)
{
    return {TEffectKind::On, field, mandatory, {}, 0, {}, {}};
}

// Disables the field; the mandatory flag passed is always false.
TEffect off(const QString &field)
{
    return {TEffectKind::Off, field, false, {}, 0, {}, {}};
}

// Generic effect for kinds that need only a field name and, for SetText and DateCode, a text.
TEffect effect(TEffectKind kind, const QString &field, const QString &text = {})
{
    return {kind, field, false, text, 0, {}, {}};
}

TEffect mand(const QString &field) { return effect(TEffectKind::Mand, field); }
TEffect opt(const QString &field) { return effect(TEffectKind::Opt, field); }

// Targets a list group number rather than a field. The field stays empty, so applyEffect resolves
// no control for it.
TEffect listState(int group, bool enabled)
{
    return {enabled ? TEffectKind::ListOn : TEffectKind::ListOff, {}, false, {}, group, {}, {}};
}

// Reloads the combo from list; if the list has a context field, the items are filtered by that
// field's value when the effect runs.
TEffect refill(const QString &field, const TComboList &list)
{
    return {TEffectKind::Refill, field, false, {}, 0, list, {}};
}

// The field slot carries the panel name. applyEffect expands it into the panel's fields with
// PanelFields.
TEffect panel(const QString &name, bool shown)
{
    return effect(shown ? TEffectKind::Show : TEffectKind::Hide, name);
}

// field := the date of `source` as "yyyymmdd" followed by `suffix`.
TEffect dateCode(const QString &field, const QString &source, const QString &suffix)
{
    // text holds the suffix and source the date field. Dashes are stripped from the date before
    // the suffix is appended.
    return {TEffectKind::DateCode, field, false, suffix, 0, {}, source};
}

// Applies a one-argument maker such as mand or opt to each field, keeping the order of fields.
QList<TEffect> each(TEffect (*make)(const QString &), const QStringList &fields)
{
    QList<TEffect> effects;
    for (const QString &field : fields)
        effects.append(make(field));
    return effects;
}

// One On effect per field, all with the same mandatory flag.
QList<TEffect> eachOn(const QStringList &fields, bool mandatory)
{
    QList<TEffect> effects;
    for (const QString &field : fields)
        effects.append(on(field, mandatory));
    return effects;
}

// One Off effect per field.
QList<TEffect> eachOff(const QStringList &fields)
{
    QList<TEffect> effects;
    for (const QString &field : fields)
        effects.append(off(field));
    return effects;
}

// A status that, at PR09, switches on a reject code (mandatory) and its reason.
TFieldRule rejectOnPr09(const QString &key, const QString &status, const QString &reason)
{
    // Two cases in order: PR09 turns the fields on, and the case with no conditions turns them
    // off. The catch-all must stay last because applyRules stops at the first case that holds.
    return {{key},
            {{{is(status, {"PR09"})}, {on("业务拒绝处理码", true), on(reason, false)}},
             {{}, {off("业务拒绝处理码"), off(reason)}}},
            false};
}

// The reject combo and its reason enabled at PR09 (the code mandatory);
// otherwise the combo back to its first entry, the reason emptied, both
// disabled.
TFieldRule rejectEnabledOnPr09(const QString &key, const QString &status, const QString &code,
                               const QString &reason, bool reasonMandatory = false, bool selectSecond = false)
{
    // Enables both fields and makes the code mandatory; the reason stays optional unless
    // reasonMandatory is set.
    QList<TEffect> yes{effect(TEffectKind::Enable, code), effect(TEffectKind::Enable, reason), mand(code)};
    if (reasonMandatory)
        yes.append(mand(reason));
    // Second selects index 1, and only when the combo has at least two items.
    if (selectSecond)
        yes.append(effect(TEffectKind::Second, code));
    // Order of the else branch: reset the combo to item 0 and empty the reason, then disable both
    // and drop their mandatory flags.
    const QList<TEffect> no{effect(TEffectKind::First, code), effect(TEffectKind::Clear, reason),
                            effect(TEffectKind::Disable, code), effect(TEffectKind::Disable, reason), opt(code),
                            opt(reason)};
    return {{key}, {{{is(status, {"PR09"})}, yes}, {{}, no}}, false};
}

// A window-only field (see WindowFields), not part of the message. Ccms314 rules and its panel
// share this name.
const QString kBillFlag = QStringLiteral("票据标志");
const QString kBillPanel = QStringLiteral("票据信息");
const QString kAdjustmentPanel = QStringLiteral("原业务信息");

const QStringList kPayer{"付款人开户行行号", "付款人账号", "付款人名称"};
const QStringList kPayee{"收款人开户行行号", "收款人账号", "收款人名称"};

// The addenda of bills (BEPS 127 page B309, 131 page D203) by business kind.
QList<TFieldRule> billRules(const QString &key, const QString &prefix)
{
    // Prefixes an addenda element name, e.g. prefix "B309" turns "票据密押" into "B309票据密押".
    auto p = [&](const QString &name) { return prefix + name; };
    const QStringList ten{p("票据密押"), p("申请人账号"), p("申请人名称"), p("出票人全称"), p("出票人账号"),
                          p("票据到期日期"), p("承兑日期"), p("承兑人"), p("交易合同号码"), p("承兑协议编号")};
    // Used by kinds 03402 and 03406: disables the payer account and name and writes "0" into both.
    const QList<TEffect> payerAside{off("付款人账号"), off("付款人名称"), effect(TEffectKind::SetText, "付款人账号", "0"),
                                    effect(TEffectKind::SetText, "付款人名称", "0")};
    // Only its field name is used, to build the per-kind conditions.
    const TCondition kind{"业务种类编码", {}, false};
    auto kindIs = [&](const QString &code) { return QList<TCondition>{is(kind.field, {code})}; };
    // Two rules, run in this order for each change. The first, unconditional, resets all ten
    // fields to optional and turns the payer back on as mandatory. The second then makes the
    // current kind's fields mandatory. A kind not listed matches no case in the second rule, so
    // the reset state stands.
    return {
        {{key}, {{{}, each(opt, ten) + QList<TEffect>{on("付款人账号", true), on("付款人名称", true)}}}, false},
        {{key},
         {{kindIs("03402"), payerAside + each(mand, {p("票据密押"), p("申请人账号"), p("申请人名称")})},
          {kindIs("03403"), each(mand, {p("票据到期日期"), p("承兑日期"), p("承兑人"), p("交易合同号码")})},
          {kindIs("03404"), each(mand, {p("票据到期日期"), p("承兑协议编号"), p("承兑日期"), p("出票人全称"),
                                        p("承兑人"), p("出票人账号")})},
          {kindIs("03405"), each(mand, {p("出票人全称"), p("出票人账号")})},
          {kindIs("03406"), payerAside + each(mand, {p("票据密押"), p("申请人名称")})}},
         false},
    };
}

// Order matters: rules for the same key run in list order, so a later rule's effect on a field
// overrides an earlier one. The final bool of each rule marks it to run in the before-checks pass
// too.
QList<TFieldRule> buildFieldRules()
{
    QList<TFieldRule> rules;
    // --- BEPS
    rules.append(TFieldRule{{"Beps121"}, {{{is("业务类型编码", {"A102"})}, {mand("附言")}}, {{}, {opt("附言")}}}, false});
    rules.append(rejectOnPr09("Beps124", "业务回执状态", "业务拒绝原因"));
    rules.append(rejectOnPr09("Beps128", "业务回执状态", "业务拒绝原因"));
    rules.append(rejectOnPr09("Beps132", "业务回执状态", "业务拒绝原因"));
    rules.append(rejectOnPr09("Beps130", "回执状态", "业务拒绝信息"));
    rules.append(rejectOnPr09("Beps387", "业务状态", "业务拒绝信息"));
    rules.append(rejectOnPr09("Beps404", "业务状态", "业务拒绝原因"));
    rules.append(rejectEnabledOnPr09("Beps134", "业务回执状态", "业务拒绝处理码", "业务拒绝原因"));
    rules.append(rejectEnabledOnPr09("Beps388", "业务状态", "业务拒绝处理码", "业务拒绝信息"));
    rules.append(rejectEnabledOnPr09("Beps389", "业务状态", "业务拒绝处理码", "业务拒绝信息"));
    rules.append(rejectEnabledOnPr09("Beps419", "业务状态", "业务拒绝处理码", "业务拒绝信息"));
    rules.append(rejectEnabledOnPr09("Beps399", "业务状态", "业务拒绝处理码", "业务拒绝信息", false, true));
    rules.append(rejectEnabledOnPr09("Beps391", "撤销处理状态", "业务处理码", "NPC处理信息", true));
    rules.append(rejectEnabledOnPr09("Beps397", "业务状态", "业务拒绝处理码", "业务拒绝信息", false, true));
    const QStringList payment{"收款清算行行号", "收款行行号", "收款人名称", "收款人账号", "收款人开户行行号", "缴款金额"};
    // Runs after the Beps397 reject rule above. At PR09 it disables the payment fields; otherwise
    // it turns them on as mandatory.
    rules.append(TFieldRule{{"Beps397"}, {{{is("业务状态", {"PR09"})}, eachOff(payment)}, {{}, eachOn(payment, true)}}, false});
    rules.append(TFieldRule{{"Beps392"},
                  {{{is("协议查询或调整标识", {"QT01"})}, {effect(TEffectKind::Enable, "合同协议类型"), mand("合同协议类型")}},
                   {{},
                    {effect(TEffectKind::First, "合同协议类型"), effect(TEffectKind::Disable, "合同协议类型"),
                     opt("合同协议类型")}}},
                  false});
    rules.append(TFieldRule{{"Beps412"},
                  {{{is("止付应答状态", {"SS01"})}, {on("原报文标识号", true), on("原报文类型号", true), listState(1, true)}},
                   {{}, {listState(1, false), off("原报文标识号"), off("原报文类型号")}}},
                  false});
    rules.append(TFieldRule{{"Beps414"},
                  {{{is("NPC处理状态", {"PR09"})},
                    {mand("NPC处理码"), effect(TEffectKind::Enable, "NPC处理码"), effect(TEffectKind::Enable, "NPC拒绝信息")}},
                   {{},
                    {effect(TEffectKind::Clear, "NPC处理码"), effect(TEffectKind::Clear, "NPC拒绝信息"), opt("NPC处理码"),
                     effect(TEffectKind::Disable, "NPC处理码"), effect(TEffectKind::Disable, "NPC拒绝信息")}}},
                  false});
    rules.append(TFieldRule{{"Beps418"},
                  {{{is("支票圈存申请解除标识", {"AC01"})}, {on("原报文标识号", true)}}, {{}, {off("原报文标识号")}}},
                  false});
    rules.append(TFieldRule{{"Beps725"},
                  {{{is("应答NPC处理状态", {"PR09"})},
                    {on("应答NPC拒绝信息"), off("NPC处理状态"), off("NPC轧差日期"), off("NPC轧差场次"), off("NPC清算日期"),
                     off("下载报文内容原文")}},
                   {{},
                    {off("应答NPC拒绝信息"), on("NPC处理状态", true), on("NPC轧差日期", true), on("NPC轧差场次"),
                     on("NPC清算日期"), on("下载报文内容原文", true)}}},
                  false});
    rules.append(billRules("Beps127", "B309"));
    rules.append(billRules("Beps131", "D203"));
    // No catch-all case: other original message types leave the 业务状态 list as it is.
    rules.append(TFieldRule{{"Beps389"},
                  {{{is("原报文类型", {"beps.380.001.01"})}, {refill("业务状态", builtIn("ProcessCode389_380"))}},
                   {{is("原报文类型", {"beps.382.001.01"})}, {refill("业务状态", builtIn("ProcessCode389_382"))}}},
                  false});

    // --- HVPS
    rules.append(TFieldRule{{"Hvps111"},
                  {{{isNot("业务类型编码", {"A202"})}, each(mand, kPayer + kPayee)},
                   {{is("业务种类编码", {"02901"})}, each(mand, kPayer) + each(opt, kPayee)},
                   {{}, each(opt, kPayer) + each(mand, kPayee)}},
                  true});
    rules.append(TFieldRule{{"Hvps111"}, {{{is("业务类型编码", {"A102"})}, {mand("备注")}}, {{}, {opt("备注")}}}, true});
    rules.append(TFieldRule{{"Hvps111"},
                  {{{is("A20202901汇票种类", {"CT02"})}, {mand("A20202901现金汇票兑付行")}},
                   {{}, {opt("A20202901现金汇票兑付行")}}},
                  true});
    const QStringList hvps112Off{"付款人开户行行号", "付款人名称", "收款人开户行行号", "收款人账号", "收款人名称"};
    // For every type except A103, the five fields are enabled as optional and 附言 is made optional.
    // A103 matches no case here and is handled by the rule below.
    rules.append(TFieldRule{{"Hvps112"}, {{{isNot("业务类型编码", {"A103"})}, eachOn(hvps112Off, false) + QList<TEffect>{opt("附言")}}}, false});
    // Runs after the enabling rule above, so its mandatory or optional flags override the ones
    // that rule set.
    rules.append(TFieldRule{{"Hvps112"},
                  {{{is("业务类型编码", {"A114", "A115", "A116"})}, each(mand, kPayer) + each(opt, kPayee)},
                   {{is("业务类型编码", {"A106"})}, each(mand, kPayer + kPayee)},
                   {{}, each(opt, kPayer + kPayee)}},
                  false});
    // Same effects as eachOff(hvps112Off), built by hand.
    QList<TEffect> hvps112A103;
    for (const QString &field : hvps112Off)
        hvps112A103.append(off(field));
    // A103 disables the five fields and makes 付款人账号 and 附言 mandatory. No other case exists, so
    // other types are left to the rules above.
    rules.append(TFieldRule{{"Hvps112"},
                  {{{is("业务类型编码", {"A103"})}, hvps112A103 + QList<TEffect>{mand("付款人账号"), mand("附言")}}},
                  false});
    // Both conditions must hold: type A200 together with one of the four kinds.
    rules.append(TFieldRule{{"Hvps112"},
                  {{{is("业务类型编码", {"A200"}), is("业务种类编码", {"02118", "02119", "02120", "02121"})},
                    {mand("A200拆借利率"), mand("A200拆借期限")}},
                   {{}, {opt("A200拆借利率"), opt("A200拆借期限")}}},
                  false});
    const QStringList g105{"付款人开户行行号", "付款人账号", "付款人名称", "收款人账号", "收款人名称"};
    rules.append(TFieldRule{{"Hvps141"}, {{{is("业务类型编码", {"G105", "G106"})}, each(mand, g105)}, {{}, each(opt, g105)}}, true});
    rules.append(TFieldRule{{"Hvps142"},
                  {{{is("业务类型编码", {"G105", "G106"})}, each(mand, g105 + QStringList{"收款人开户行行号"})},
                   {{}, each(opt, g105 + QStringList{"收款人开户行行号"})}},
                  true});
    const QStringList refusal{"拒绝业务的参与机构行号", "参与机构业务拒绝码", "业务拒绝信息"};
    rules.append(TFieldRule{{"Hvps144"}, {{{is("业务状态", {"PR09"})}, eachOn(refusal, false)}, {{}, eachOff(refusal)}}, false});
    rules.append(TFieldRule{{"Ccms900"}, {{{is("NPC处理状态", {"PR09"})}, eachOn(refusal, false)}, {{}, eachOff(refusal)}}, false});
    rules.append(TFieldRule{{"Ccms900"}, {{{is("NPC处理状态", {"PR03"})}, {on("轧差场次", true)}}, {{}, {off("轧差场次")}}}, false});
    const QStringList refusal606{"拒绝业务的参与机构行号", "参与机构业务拒绝码", "NPC拒绝信息"};
    rules.append(TFieldRule{{"Saps606"}, {{{is("NPC处理状态", {"PR09"})}, eachOn(refusal606, false)}, {{}, eachOff(refusal606)}}, false});
    // One rule shared by five windows. PR05 disables the reject text and opens list group 1; any
    // other status does the reverse.
    rules.append(TFieldRule{{"Hvps713", "Saps364", "Saps367", "Saps615", "Nets406"},
                  {{{is("NPC处理状态", {"PR05"})}, {off("NPC拒绝信息"), listState(1, true)}},
                   {{}, {on("NPC拒绝信息"), listState(1, false)}}},
                  false});
    rules.append(TFieldRule{{"Hvps715"},
                  {{{is("NPC处理状态", {"PR09"})}, {mand("NPC处理码"), on("NPC拒绝信息"), off("应答报文内容原文"), off("处理状态")}},
                   {{}, {opt("NPC处理码"), off("NPC拒绝信息"), on("应答报文内容原文", true), on("处理状态", true)}}},
                  false});

    // --- SAPS, NETS
    const QStringList rejection369{"业务处理码", "拒绝业务的参与机构行号", "参与机构业务拒绝码", "业务拒绝信息"};
    const QStringList overall369{"全面流动性汇总余额", "清算账户和非清算账户合计数", "全面流动性汇总可用头寸",
                                 "全面流动性汇总预期头寸"};
    const QStringList clearing369{"清算账户数", "清算账户流动性汇总余额", "清算账户汇总可用头寸", "清算账户汇总预期头寸"};
    // PR05 disables the rejection fields, enables the overall totals as optional and the clearing
    // totals as mandatory, and opens the list. Any other status does the reverse and disables both
    // total groups.
    rules.append(TFieldRule{{"Saps369"},
                  {{{is("处理状态", {"PR05"})},
                    eachOff(rejection369) + eachOn(overall369, false) + eachOn(clearing369, true)
                        + QList<TEffect>{listState(1, true)}},
                   {{}, eachOn(rejection369, false) + eachOff(overall369 + clearing369) + QList<TEffect>{listState(1, false)}}},
                  false});
    rules.append(TFieldRule{{"Saps372"}, {{{is("TC00账户状态", {"AS02"})}, {mand("TC00余额")}}, {{}, {opt("TC00余额")}}}, false});
    rules.append(TFieldRule{{"Saps372"},
                  {{{is("TC04质押融资控制标识", {"PF02"})}, {on("TC04自动质押融资起点金额", true)}},
                   {{}, {off("TC04自动质押融资起点金额")}}},
                  false});
    rules.append(TFieldRule{{"Saps374"}, {{{is("自动拆借管理类型", {"PC02"})}, {on("恢复金额", true)}}, {{}, {off("恢复金额")}}}, false});
    rules.append(TFieldRule{{"Saps375"},
                  {{{is("业务状态", {"PR05"})}, {off("业务拒绝处理码"), off("业务拒绝信息")}},
                   {{}, {on("业务拒绝处理码", true), on("业务拒绝信息")}}},
                  false});
    const QStringList limits351{"被查询清算行行号", "圈存资金", "质押额度", "授信额度", "净借记限额", "当前可用净借记限额"};
    rules.append(TFieldRule{{"Nets351"}, {{{is("NPC处理状态", {"PR09"})}, eachOff(limits351)}, {{}, eachOn(limits351, true)}}, false});

    // --- CCMS
    rules.append(TFieldRule{{"Ccms803"}, {{{is("参与机构类型", {"NT02"})}, {off("变更节点号")}}, {{}, {on("变更节点号", true)}}}, false});
    rules.append(TFieldRule{{"Ccms809"},
                  {{{is("变更后的新状态", {"NS01", "NS03"})}, {off("预计启运时间")}}, {{}, {on("预计启运时间")}}},
                  false});
    // Stop node "0000" closes list group 1. The matching check below likewise skips the empty-list
    // error for that value.
    rules.append(TFieldRule{{"Ccms809"}, {{{is("停运节点", {"0000"})}, {listState(1, false)}}, {{}, {listState(1, true)}}}, false});
    // CheckDate enables and checks the date control; UncheckDate unchecks and disables it.
    rules.append(TFieldRule{{"Ccms308"},
                  {{{is("撤销处理状态", {"PR07"})}, {effect(TEffectKind::CheckDate, "清算日期")}},
                   {{}, {effect(TEffectKind::UncheckDate, "清算日期")}}},
                  false});
    // Message types filtered by the current 系统编号 value. Every case below refills with it, so any
    // change of system reloads the original-type list.
    const TComboList systemTypes{TListSource::MessageTypes, {}, false, "系统编号"};
    // CCMS 314 and 315: the system decides whether a query type (and, for
    // 314, a bill) applies; a query that asks for an adjustment shows the
    // original transaction, a bill query the bill, keyed by its acceptance
    // date.
    rules.append(TFieldRule{{"Ccms314"},
                  {{{is("系统编号", {"HVPS"})},
                    {effect(TEffectKind::Clear, "查询类型"), effect(TEffectKind::Disable, "查询类型"), refill("原报文类型", systemTypes)}},
                   {{is("系统编号", {"BEPS"})},
                    {effect(TEffectKind::Enable, "查询类型"), effect(TEffectKind::Enable, kBillFlag), refill("原报文类型", systemTypes)}},
                   {{},
                    {effect(TEffectKind::Enable, "查询类型"), effect(TEffectKind::First, kBillFlag),
                     effect(TEffectKind::Disable, kBillFlag), refill("原报文类型", systemTypes)}}},
                  false});
    // Bill flag "1" shows the bill panel and zero-fills the original participant (12 digits) and
    // message type (15 characters). It also builds 原报文标识号 from the acceptance date plus eight
    // zeros. Any other value hides the panel.
    rules.append(TFieldRule{{"Ccms314"},
                  {{{is(kBillFlag, {"1"})},
                    {panel(kBillPanel, true), effect(TEffectKind::SetText, "原发起参与机构", QString(12, QLatin1Char('0'))),
                     effect(TEffectKind::SetText, "原报文类型", QString(15, QLatin1Char('0'))),
                     dateCode("原报文标识号", "承兑日期", "00000000")}},
                   {{}, {panel(kBillPanel, false)}}},
                  false});
    // A case with no conditions always holds. It reloads the original business types from the
    // three-digit type inside the selected 原报文类型.
    rules.append(TFieldRule{{"Ccms314"},
                  {{{}, {refill("原业务类型编码", {TListSource::BusinessTypesOfMessage, {}, false, "原报文类型"})}}},
                  false});
    // HVPS disables 查询类型 and resets it to the first item; other systems only enable it.
    rules.append(TFieldRule{{"Ccms315"},
                  {{{is("系统编号", {"HVPS"})}, {effect(TEffectKind::Disable, "查询类型"), effect(TEffectKind::First, "查询类型")}},
                   {{}, {effect(TEffectKind::Enable, "查询类型")}}},
                  false});
    // Shared by 314 and 315: query type QT01 shows the original-transaction panel, anything else
    // hides it.
    rules.append(TFieldRule{{"Ccms314", "Ccms315"},
                  {{{is("查询类型", {"QT01"})}, {panel(kAdjustmentPanel, true)}}, {{}, {panel(kAdjustmentPanel, false)}}},
                  false});
    // HVPS disables 退回类型 and selects RP00 (by code when the combo has it). Both cases refill
    // 原报文类型代码 for the chosen system.
    for (const QString &key : {QStringLiteral("Ccms318"), QStringLiteral("Ccms319")})
        rules.append(TFieldRule{{key},
                      {{{is("系统编号", {"HVPS"})},
                        {effect(TEffectKind::Disable, "退回类型"), effect(TEffectKind::SetText, "退回类型", "RP00"),
                         refill("原报文类型代码", systemTypes)}},
                       {{}, {effect(TEffectKind::Enable, "退回类型"), refill("原报文类型代码", systemTypes)}}},
                      false});
    // Both must hold. Any other system or return type falls to the RP00-style status list.
    rules.append(TFieldRule{{"Ccms319"},
                  {{{is("系统编号", {"BEPS"}), is("退回类型", {"RP01"})}, {refill("退回应答状态", db("ProcessCode319Be01"))}},
                   {{}, {refill("退回应答状态", db("ProcessCode319Be00"))}}},
                  false});
    // Status PR25 opens list group 1, matching the check that requires returned rows in that case.
    rules.append(TFieldRule{{"Ccms319"}, {{{is("退回应答状态", {"PR25"})}, {listState(1, true)}}, {{}, {listState(1, false)}}}, false});

    // --- list-row editors ("key:group")
    rules.append(rejectEnabledOnPr09("Beps381:1", "业务状态", "业务拒绝处理码", "业务拒绝信息"));
    rules.append(rejectEnabledOnPr09("Beps383:1", "业务状态", "业务拒绝处理码", "业务拒绝信息"));
    rules.append(rejectEnabledOnPr09("Beps393:1", "业务状态", "业务拒绝处理码", "业务拒绝信息"));
    rules.append(rejectEnabledOnPr09("Beps395:1", "业务状态", "业务拒绝处理码", "业务拒绝信息"));
    // Runs after the reject rule for the same key: at PR09 the agreement number becomes optional,
    // otherwise mandatory.
    rules.append(TFieldRule{{"Beps393:1"}, {{{is("业务状态", {"PR09"})}, {opt("协议号")}}, {{}, {mand("协议号")}}}, false});
    rules.append(TFieldRule{{"Beps395:1"}, {{{is("业务状态", {"PR09"})}, {opt("账户状态")}}, {{}, {mand("账户状态")}}}, false});
    rules.append(TFieldRule{{"Ccms916:1"},
                            {{{is("参与机构类别", {"07"})}, {off("管辖人行行号")}}, {{}, {on("管辖人行行号")}}},
                            false});
    // Effective and expiry dates by effect type and change type: the CC00
    // rule and the CC02 rule.
    auto dateRule = [&](const QString &key, const QString &prefix, const QString &pivot) {
        const QString effect = prefix + "生效类型", change = prefix + "变更类型";
        const QString start = prefix + "生效日期", end = prefix + "失效日期";
        const bool cc02 = pivot == QLatin1String("CC02");
        rules.append(TFieldRule{
            {key},
            {{{is(effect, {"EF00"})}, {off(start), off(end)}},
             {{is(change, {pivot})}, cc02 ? QList<TEffect>{off(start), on(end, true)}
                                          : QList<TEffect>{on(start, true), on(end), opt(end)}},
             {{}, cc02 ? QList<TEffect>{on(start, true), on(end), opt(end)} : QList<TEffect>{off(start), on(end, true)}}},
            false});
    };
    // An empty prefix gives the plain element names such as 生效类型 and 生效日期.
    dateRule("Ccms906:1", {}, "CC00");
    dateRule("Ccms915:1", {}, "CC00");
    dateRule("Ccms913:1", {}, "CC02");
    dateRule("Ccms916:1", {}, "CC02");
    dateRule("Ccms917:1", "行别", "CC02");
    dateRule("Ccms917:2", "节点", "CC02");
    dateRule("Ccms917:3", "城市", "CC02");
    return rules;
}

// ------------------------------------------------------------ checks

TFormCheck listEmpty(const QStringList &keys, const QString &message, const QList<TCondition> &when = {}, int group = 1)
{
    // By default the check always applies (no conditions) and looks at list group 1.
    return {keys, when, TCheckKind::ListEmpty, {group}, {}, message};
}

// Fails when the trimmed field value is empty, given that all of when holds.
TFormCheck fieldEmpty(const QString &key, const QList<TCondition> &when, const QString &field, const QString &message)
{
    return {{key}, when, TCheckKind::FieldEmpty, {}, field, message};
}

QList<TFormCheck> buildChecks()
{
    // Order matters: FormCheckFailure returns the message of the first failing check, so an
    // earlier check's message wins.
    QList<TFormCheck> checks{
        listEmpty({"Beps380"}, "没有付款人信息!"),
        listEmpty({"Beps381"}, "没有付款结果信息!"),
        listEmpty({"Beps382"}, "没有收款人信息!"),
        listEmpty({"Beps383"}, "没有收款结果信息!"),
        listEmpty({"Beps392"}, "没有协议清单信息!"),
        {{"Beps392"}, {isNot("协议查询或调整标识", {"QT01"})}, TCheckKind::RowHas, {1}, "变更类型", "不填写变更类型！"},
        {{"Beps392"}, {is("协议查询或调整标识", {"QT01"})}, TCheckKind::RowLacks, {1}, "变更类型", "变更类型不能为空！"},
        {{"Beps392"}, {is("协议查询或调整标识", {"QT01"})}, TCheckKind::RowLacks, {1}, "协议号", "协议号不能为空！"},
        {{"Beps392"}, {isNot("合同协议类型", {"CT01"})}, TCheckKind::RowLacks, {1}, "收款人名称", "收款人名称不能为空！"},
        {{"Beps392"}, {is("合同协议类型", {"CT01"})}, TCheckKind::RowHas, {1}, "收款人名称", "不填写收款人名称！"},
        listEmpty({"Beps393"}, "没有签约结果信息!"),
        listEmpty({"Beps394"}, "没有查询账户信息!"),
        listEmpty({"Beps395"}, "没有查询结果信息!"),
        listEmpty({"Beps724"}, "没有明细信息!"),
        listEmpty({"Beps411"}, "没有待止付的明细业务!", {is("止付类型标识", {"SP01"})}),
        listEmpty({"Beps412"}, "没有明细业务信息!", {is("止付类型", {"SS01"})}),
        listEmpty({"Ccms803"}, "没有变更直接参与机构信息!"),
        {{"Ccms803"},
         {is("状态变更类型", {"ST02", "ST03"})},
         TCheckKind::ListNotOneRow,
         {1},
         {},
         QStringLiteral("（4）\t当“状态变更类型”为“已登录”、“已退出”状态时，变更直接参与机构清单只能一条数据!")},
        listEmpty({"Ccms809"}, "没有辖属参与机构信息!", {isNot("停运节点", {"0000"})}),
        listEmpty({"Ccms906", "Ccms907", "Ccms913", "Ccms915", "Ccms916", "Ccms921", "Ccms926", "Ccms992"}, "没有变更信息!"),
        {{"Ccms917"}, {}, TCheckKind::AllListsEmpty, {1, 2, 3}, {}, "至少需要一条变更信息!"},
        listEmpty({"Ccms319"}, "没有退回的业务信息!", {is("退回应答状态", {"PR25"})}),
        fieldEmpty("Ccms311", {}, "系统编号", "用于系统编号不能为空！"),
        {{"Ccms315"}, {isNot("系统编号", {"HVPS"})}, TCheckKind::FieldEmpty, {}, "查询类型",
         "用于小额及网银时，“查询类型”字段必须填写！"},
        {{"Ccms315"}, {is("系统编号", {"HVPS"})}, TCheckKind::FieldFilled, {}, "查询类型", "用于大额时，“查询类型”字段不能填写！"},
        listEmpty({"Saps607"}, "没有透支信息!"),
        listEmpty({"Saps364"}, "没有排队指令信息!", {is("NPC处理状态", {"PR05"})}),
        listEmpty({"Saps367"}, "没有账户信息!", {is("NPC处理状态", {"PR05"})}),
        listEmpty({"Saps369"}, "没有清算账户信息!", {is("处理状态", {"PR05"})}),
        listEmpty({"Saps615"}, "没有明细清单信息!", {is("NPC处理状态", {"PR05"})}),
        listEmpty({"Nets406"}, "没有排队信息!", {is("NPC处理状态", {"PR05"})}),
        listEmpty({"Hvps713"}, "没有明细清单信息!", {is("NPC处理状态", {"PR05"})}),
        {{"Saps604"}, {isNot("系统编号", {"SAPS"})}, TCheckKind::FieldEmpty, {}, "当前余额", "返回给HVPS时，当前余额必须填写！"},
    };
    // Both conditions must hold, so the period fields are required only for status 15 on that one
    // system.
    const QList<TCondition> hvps15{is("系统当前状态", {"15"}), is("系统编号", {"HVPS"})};
    const QList<TCondition> beps15{is("系统当前状态", {"15"}), is("系统编号", {"BEPS"})};
    checks << fieldEmpty("Ccms801", hvps15, "行名行号变更期数", "行名行号变更期数不能为空!")
           << fieldEmpty("Ccms801", hvps15, "基础数据变更期数", "基础数据变更期数不能为空!")
           << fieldEmpty("Ccms801", hvps15, "系统参数变更期数", "系统参数变更期数不能为空!")
           << fieldEmpty("Ccms801", beps15, "行名行号变更期数", "行名行号变更期数不能为空")
           << fieldEmpty("Ccms801", beps15, "基础数据变更期数", "基础数据变更期数不能为空!")
           << fieldEmpty("Ccms801", beps15, "CIS代理行变更期数", "CIS代理行变更期数不能为空!")
           << fieldEmpty("Ccms801", beps15, "系统参数变更期数", "系统参数变更期数不能为空!");
    return checks;
}

// A row counts as filled when any cell has non-whitespace text; an all-blank grid line is ignored
// by FilledCount and by the row checks.
bool rowFilled(const QStringList &row)
{
    for (const QString &cell : row)
        if (!cell.trimmed().isEmpty())
            return true;
    return false;
}

// Runs the business-kind lists after their types: a kind combo box whose
// type changed gets the kinds of the new type.
void followContexts(const TMessageMember &member, TRuleForm &form)
{
    TIbpsControl &binder = form.RuleBinder();
    for (int i = 0; i < binder.Count(); ++i) {
        if (binder.ControlAt(i)->Kind() != TControlKind::Combo)
            continue;
        TComboList list;
        if (!ComboListOf(member, binder.NameAt(i), &list) || list.contextField.isEmpty())
            continue;
        form.RefillCombo(binder.NameAt(i), list, form.FieldValue(list.contextField));
    }
}

void applyEffect(const QString &key, const TEffect &e, TRuleForm &form)
{
    TIbpsControl &binder = form.RuleBinder();
    // -1 when the effect names no field (list effects) or the form has no such element; control is
    // then null.
    const int index = e.field.isEmpty() ? -1 : binder.IndexOfName(e.field);
    TFieldControl *control = index >= 0 ? binder.ControlAt(index) : nullptr;
    // These kinds work by name or group through the binder or form and return early, so they act
    // even without a resolved control.
    switch (e.kind) {
    case TEffectKind::On:
    case TEffectKind::Off:
        binder.EnableField(e.field, e.kind == TEffectKind::On, e.mandatory);
        return;
    case TEffectKind::Mand:
    case TEffectKind::Opt:
        binder.SetMandatory(e.field, e.kind == TEffectKind::Mand);
        return;
    case TEffectKind::ListOn:
    case TEffectKind::ListOff:
        // Passes the two flags as a pair: ListOn gives (true, false), ListOff gives (false, true).
        form.SetListState(e.group, e.kind == TEffectKind::ListOn, e.kind == TEffectKind::ListOff);
        return;
    case TEffectKind::Refill:
        // With no context field the form gets an empty context value.
        form.RefillCombo(e.field, e.list, e.list.contextField.isEmpty() ? QString() : form.FieldValue(e.list.contextField));
        return;
    case TEffectKind::Show:
    case TEffectKind::Hide:
        // The field slot is the panel name. Panel fields missing from this window are skipped.
        for (const QString &name : PanelFields(key, e.field)) {
            const int i = binder.IndexOfName(name);
            if (i >= 0)
                binder.ControlAt(i)->SetVisible(e.kind == TEffectKind::Show);
        }
        return;
    default:
        break;
    }
    // The kinds below need a resolved control; an unknown field name makes them do nothing.
    if (!control)
        return;
    switch (e.kind) {
    case TEffectKind::Enable:
    case TEffectKind::Disable:
        control->SetEnabled(e.kind == TEffectKind::Enable);
        break;
    case TEffectKind::First:
        // Item 0 is selected only when the combo has items.
        if (!control->Items().isEmpty())
            control->SetCurrentIndex(0);
        break;
    case TEffectKind::Second:
        if (control->Items().size() > 1)
            control->SetCurrentIndex(1);
        break;
    case TEffectKind::Clear:
        // A combo selects its empty item, which withBlank adds. The text is then cleared for plain
        // fields and for combos that accept free text.
        if (control->Kind() == TControlKind::Combo)
            control->SetCurrentIndex(control->Items().indexOf(QString()));
        if (control->Kind() != TControlKind::Combo || control->FreeText())
            control->SetText(QString());
        break;
    case TEffectKind::SetText:
        // On a combo the text is matched against each item's code part (SplitCodeText). For
        // example, "RP00" selects the item whose code is RP00, and return skips the plain SetText.
        // When no item matches, the text is written directly.
        if (control->Kind() == TControlKind::Combo) {
            const QStringList items = control->Items();
            for (int i = 0; i < items.size(); ++i)
                if (SplitCodeText(items.at(i), true) == e.text) {
                    control->SetCurrentIndex(i);
                    return;
                }
        }
        control->SetText(e.text);
        break;
    case TEffectKind::DateCode: {
        // An empty source date leaves the target untouched. Otherwise dashes are removed and the
        // suffix appended.
        const QString date = form.FieldValue(e.source);
        if (!date.isEmpty())
            control->SetText(QString(date).remove(QLatin1Char('-')) + e.text);
        break;
    }
    // Enable comes before check, and uncheck before disable.
    case TEffectKind::CheckDate:
        control->SetEnabled(true);
        control->SetChecked(true);
        break;
    case TEffectKind::UncheckDate:
        control->SetChecked(false);
        control->SetEnabled(false);
        break;
    default:
        break;
    }
}

bool appliesTo(const QStringList &keys, const TMessageMember &member)
{
    // Exact match on member.key, so the "window:group" row-rule keys never select a check.
    return keys.contains(member.key);
}

} // namespace

// ------------------------------------------------------------ combo lists

bool ComboListOf(const TMessageMember &member, const QString &element, TComboList *list)
{
    TComboList found;
    if (member.engine == TEngineKind::Cmt) {
        if (cmtKindElements().value(member.typeCode) != element)
            return false;
        found = {TListSource::CmtBusinessKinds, {}, false, {}};
    } else {
        const QString key = windowElement(member.key, element);
        if (plainOnWindow().contains(key))
            return false;
        if (listsByWindow().contains(key))
            found = listsByWindow().value(key);
        else if (listsByElement().contains(element))
            found = listsByElement().value(element);
        else
            return false;
    }
    if (list)
        *list = found;
    return true;
}

// context is the value of the list's context field, supplied by the caller. Sources that need a
// context produce no items when it is empty.
QStringList ComboItems(const TComboList &list, const TMessageMember &member, const QString &context)
{
    QStringList items;
    TChoiceList choice;
    switch (list.source) {
    case TListSource::BusinessTypes:
        // A type code with no business types of its own falls back to the list under type code
        // "0".
        FillBusinessCombo(choice, member.typeCode, {});
        if (choice.items.isEmpty()) // a type without its own: every business type
            FillBusinessCombo(choice, QStringLiteral("0"), {});
        items = choice.items;
        break;
    case TListSource::BusinessTypesOfMessage: {
        // "hvps.111.001.01": the business types of 111.
        const QString type = context.mid(5, 3);
        if (!type.isEmpty())
            FillBusinessCombo(choice, type, {});
        items = choice.items;
        break;
    }
    case TListSource::BusinessKinds:
        // Without a type value the kind list stays empty; for the type value it tries the window's
        // type code first and falls back to "0".
        if (!context.isEmpty()) {
            FillBusinessCombo(choice, member.typeCode, context);
            if (choice.items.isEmpty())
                FillBusinessCombo(choice, QStringLiteral("0"), context);
        }
        items = choice.items;
        break;
    case TListSource::CmtBusinessKinds:
        FillCmtBusinessKindCombo(choice, member.typeCode);
        items = choice.items;
        break;
    case TListSource::DataDsc:
        items = GetDataDscList(list.name, QStringLiteral("-"));
        break;
    case TListSource::CodeList:
        GetCodeList(items, list.name);
        break;
    case TListSource::MessageTypes:
        if (!context.isEmpty())
            items = GetMessageTypeList(context, QStringLiteral("-"));
        break;
    }
    // The blank is added last, so a list with blankFirst set still has one empty item when its
    // source yields nothing.
    return withBlank(items, list.blankFirst);
}

// ------------------------------------------------------------ list grids

QString TListRows::Cell(int row, const QString &title) const
{
    // Returns an empty string for an unknown title, a row out of range, or a row shorter than the
    // column index.
    const int column = ColumnOf(title);
    return column >= 0 && row >= 0 && row < rows.size() ? rows.at(row).value(column) : QString();
}

// Counts rows with at least one non-blank cell.
int TListRows::FilledCount() const
{
    int count = 0;
    for (const QStringList &row : rows)
        if (rowFilled(row))
            ++count;
    return count;
}

// Returns the first list with the group, or nullptr when there is none.
const TListRows *FindList(const QList<TListRows> &lists, int group)
{
    for (const TListRows &list : lists)
        if (list.group == group)
            return &list;
    return nullptr;
}

// ------------------------------------------------------------ rules

bool TCondition::Holds(const TRuleForm &form) const
{
    // An empty values list means "the field is empty", and negate flips the result. For example,
    // isNot("系统编号", {"HVPS"}) holds for any other value, including an empty one.
    const QString value = form.FieldValue(field);
    const bool listed = values.isEmpty() ? value.isEmpty() : values.contains(value);
    return listed != negate;
}

const QList<TFieldRule> &DetailFieldRules()
{
    // Built once on first call; the rules do not change afterwards.
    static const QList<TFieldRule> rules = buildFieldRules();
    return rules;
}

namespace {

// Every rule for the key runs independently, but within a rule only the first case whose
// conditions all hold applies its effects. In the before-checks pass, only rules flagged
// beforeChecks run.
void applyRules(const QString &key, TRuleForm &form, bool beforeChecksOnly)
{
    for (const TFieldRule &rule : DetailFieldRules()) {
        if (!rule.keys.contains(key) || (beforeChecksOnly && !rule.beforeChecks))
            continue;
        for (const TRuleCase &c : rule.cases) {
            const bool holds = std::all_of(c.when.begin(), c.when.end(),
                                           [&](const TCondition &condition) { return condition.Holds(form); });
            if (!holds)
                continue;
            for (const TEffect &e : c.effects)
                applyEffect(key, e, form);
            break;
        }
    }
}

} // namespace

void ApplyFieldRules(const TMessageMember &member, TRuleForm &form, bool beforeChecksOnly)
{
    // Context-driven lists are refreshed first, so rule effects such as SetText or First act on
    // the reloaded items. The before-checks pass skips this refresh.
    if (!beforeChecksOnly)
        followContexts(member, form);
    applyRules(member.key, form, beforeChecksOnly);
}

void ApplyListRowRules(const TMessageMember &member, int group, TRuleForm &form)
{
    // Group 1 of Beps381 matches the rules keyed "Beps381:1".
    applyRules(member.key + QLatin1Char(':') + QString::number(group), form, false);
}

// ------------------------------------------------------------ panels

const QList<TPanel> &DetailPanels()
{
    // The optional parts of a query and its answer: the original
    // transaction (for an adjustment) and the bill.
    static const QList<TPanel> panels{
        {{"Ccms314", "Ccms315"}, kAdjustmentPanel, {"原发起间接参与机构", "原接收间接参与机构", "原明细标识号", "原业务类型编码"}},
        {{"Ccms314"}, kBillPanel, {"票据号码", "承兑日期", "出票日期", "票据到期日期", "出票人全称", "收款人全称", "付款行全称"}},
    };
    return panels;
}

// Returns the fields of the first panel with this name listed for the key, or an empty list, which
// makes Show and Hide do nothing.
QStringList PanelFields(const QString &key, const QString &panel)
{
    for (const TPanel &p : DetailPanels())
        if (p.name == panel && p.keys.contains(key))
            return p.fields;
    return {};
}

QList<TWindowField> WindowFields(const TMessageMember &member)
{
    // Fields a window adds beyond the message elements. Only the Ccms314 bill flag carries items
    // and a panel; the others are totals or counts.
    static const QList<TWindowField> fields{
        {{"Ccms314"}, kBillFlag, {"0-否", "1-是"}, kBillPanel, "票据号码"},
        // Totals of the list that the message does not carry.
        {{"Beps381", "Beps383"}, "总笔数", {}, {}, {}},
        {{"Beps381", "Beps383"}, "总金额", {}, {}, {}},
        {{"Beps411", "Beps412"}, "总数", {}, {}, {}},
        {{"Ccms921"}, "申请证书数目", {}, {}, {}},
    };
    QList<TWindowField> found;
    for (const TWindowField &field : fields)
        if (field.keys.contains(member.key))
            found.append(field);
    return found;
}

QStringList RuleTriggers(const QString &key)
{
    // Collects the condition fields, date sources and list context fields of every rule for the
    // key. Names are de-duplicated in first-seen order, and empty names are skipped.
    QStringList names;
    auto add = [&](const QString &name) {
        if (!name.isEmpty() && !names.contains(name))
            names.append(name);
    };
    for (const TFieldRule &rule : DetailFieldRules()) {
        if (!rule.keys.contains(key))
            continue;
        for (const TRuleCase &c : rule.cases) {
            for (const TCondition &condition : c.when)
                add(condition.field);
            for (const TEffect &e : c.effects) {
                add(e.source);
                add(e.list.contextField);
            }
        }
    }
    return names;
}

const QList<TFormCheck> &DetailFormChecks()
{
    static const QList<TFormCheck> checks = buildChecks();
    return checks;
}

QString FormCheckFailure(const TMessageMember &member, const TRuleForm &form, const QList<TListRows> &lists)
{
    // Stands in for a group the caller did not pass, so a missing grid counts as empty.
    static const TListRows none;
    auto listOf = [&](int group) -> const TListRows & {
        const TListRows *list = FindList(lists, group);
        return list ? *list : none;
    };
    for (const TFormCheck &check : DetailFormChecks()) {
        if (!appliesTo(check.keys, member))
            continue;
        if (!std::all_of(check.when.begin(), check.when.end(), [&](const TCondition &c) { return c.Holds(form); }))
            continue;
        // Checks without groups read group 0 here.
        const TListRows &list = listOf(check.groups.value(0));
        bool fails = false;
        switch (check.kind) {
        case TCheckKind::ListEmpty:
            fails = list.Empty();
            break;
        case TCheckKind::AllListsEmpty:
            fails = std::all_of(check.groups.begin(), check.groups.end(), [&](int g) { return listOf(g).Empty(); });
            break;
        case TCheckKind::ListNotOneRow:
            fails = list.FilledCount() != 1;
            break;
        case TCheckKind::FieldEmpty:
            fails = form.FieldValue(check.field).trimmed().isEmpty();
            break;
        case TCheckKind::FieldFilled:
            fails = !form.FieldValue(check.field).trimmed().isEmpty();
            break;
        case TCheckKind::RowHas:
        case TCheckKind::RowLacks:
            // Blank rows are skipped, and the loop stops at the first filled row that breaks the
            // rule. For example, Beps392 under QT01 with one filled row lacking 协议号 fails the
            // RowLacks check.
            for (int r = 0; r < list.rows.size() && !fails; ++r) {
                if (!rowFilled(list.rows.at(r)))
                    continue;
                const bool has = !list.Cell(r, check.field).trimmed().isEmpty();
                fails = check.kind == TCheckKind::RowHas ? has : !has;
            }
            break;
        }
        if (fails)
            return check.message;
    }
    return {};
}

// ------------------------------------------------------------ addenda pages

QString AddendaPageTitle(const TMessageMember &member, const QString &code)
{
    static const QHash<QString, QString> titles{
        {"TC00", "TC00 开户/销户通知"},        {"TC01", "TC01 人民银行清算账户维护通知"},
        {"TC02", "TC02 资金池管理通知"},       {"TC03", "TC03 余额预警设置通知"},
        {"TC04", "TC04 质押融资模式管理"},     {"TC05", "TC05 拆借协议状态通知"},
        {"TC06", "TC06 ABS归并通知"},          {"LC00", "LC00 净借记限额分配管理通知"},
        {"LC01", "LC01 净借记可用额度警戒值设置通知"}, {"LC02", "LC02 直接参与者质押收回通知"},
        {"LC03", "LC03 法人机构总授信管理通知"}, {"LC04", "LC04 法人机构总授信强制调减失败通知"},
    };
    // Known addenda codes get a fixed title. Any other code gets a caption chosen by whether the
    // key starts with Hvps, followed by the code, or the bare caption when the code is empty.
    if (titles.contains(code))
        return titles.value(code);
    const QString caption = member.key.startsWith(QStringLiteral("Hvps")) ? QStringLiteral("附加域")
                                                                          : QStringLiteral("附加数据");
    return code.isEmpty() ? caption : caption + QLatin1Char(' ') + code;
}

// Reads the combo's current code before replacing its items, then reselects the item with the same
// code part. With no match, a business-kind list falls back to item 0, and a free-text combo gets
// the old code back as its text. An empty code never matches any item.
void RefillKeepingCode(TFieldControl &combo, const TComboList &list, const QStringList &items)
{
    const QString code = TIbpsControl::ValueOf(combo);
    combo.SetItems(items);
    int found = -1;
    for (int i = 0; i < items.size() && found < 0; ++i)
        if (!code.isEmpty() && SplitCodeText(items.at(i), true) == code)
            found = i;
    if (found >= 0)
        combo.SetCurrentIndex(found);
    else if (list.source == TListSource::BusinessKinds && !items.isEmpty())
        combo.SetCurrentIndex(0);
    else if (!code.isEmpty() && combo.FreeText())
        combo.SetText(code);
}
