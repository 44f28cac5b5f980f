/*
 * Derives the list counts and sums, package totals, header codes, attachment fields and post-save
 * fixes that a message window fills in by itself. Total rules live in two static tables built once
 * on first use. applyTotals walks the list table in order, picks rules whose keys hold the member
 * key (or "key:group" for row editors), finds the rule's group among the given lists and hands
 * totalOf's result to the caller's setter. Money is summed as decimal text and formatted by
 * TwoDecimals; counts and integer sums go through int.
 */
#include "workbench/uComputedValues.h"

#include "base/uGbk.h"
#include "compose/uBase64.h"
#include "compose/uDecimalText.h"
#include "data/uChoiceList.h"
#include "data/uCommonFunc.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QSet>

#include <algorithm>

namespace {

// A row is filled when any cell is non-blank after trimming; CountWhere and SumWhere skip
// all-blank grid rows.
bool filled(const QStringList &row)
{
    for (const QString &cell : row)
        if (!cell.trimmed().isEmpty())
            return true;
    return false;
}

// These helpers fill TTotalRule in field order: keys, group, kind, target, column, column2,
// whereColumn, whereValue, groups. Fields a kind does not use stay empty.
TTotalRule count(const QStringList &keys, int group, const QString &target)
{
    return {keys, group, TTotalKind::Count, target, {}, {}, {}, {}, {}};
}

TTotalRule sum(const QStringList &keys, int group, const QString &target, const QString &column)
{
    return {keys, group, TTotalKind::Sum, target, column, {}, {}, {}, {}};
}

TTotalRule intSum(const QStringList &keys, int group, const QString &target, const QString &a, const QString &b)
{
    return {keys, group, TTotalKind::IntSum, target, a, b, {}, {}, {}};
}

// A pair of rules over the same rows: the count and the amount sum of the rows whose status column
// gives the code.
QList<TTotalRule> successTotals(const QStringList &keys, int group, const QString &countTarget,
                                const QString &sumTarget, const QString &status, const QString &code,
                                const QString &amount)
{
    return {{keys, group, TTotalKind::CountWhere, countTarget, amount, {}, status, code, {}},
            {keys, group, TTotalKind::SumWhere, sumTarget, amount, {}, status, code, {}}};
}

QList<TTotalRule> buildListTotals()
{
    QList<TTotalRule> rules;
    // Prefix A maps to Beps122 and B to Beps127; each gets a group 1 and a group 2 count and sum
    // under its own target names.
    for (const QString &prefix : {QStringLiteral("A"), QStringLiteral("B")}) {
        const QStringList keys{prefix == QLatin1String("A") ? QStringLiteral("Beps122") : QStringLiteral("Beps127")};
        // Both groups also write "金额". Rules apply in table order, so when groups 1 and 2 are both
        // present and shown, the group 2 principal sum overwrites the group 1 amount.
        rules << count(keys, 1, prefix + "104明细条数") << sum(keys, 1, prefix + "104明细汇总金额", "发生额")
              << sum(keys, 1, "金额", "发生额") << count(keys, 2, prefix + "307明细条数")
              << sum(keys, 2, prefix + "307明细汇总金额", "本金金额") << sum(keys, 2, "金额", "本金金额");
    }
    rules << count({"Beps127"}, 3, "B308被背书人数") << count({"Beps127"}, 4, "B309被背书人数")
          << count({"Beps131"}, 1, "D203被背书人数");
    rules << count({"Beps380"}, 1, "付款人数目") << sum({"Beps380"}, 1, "总金额", "金额")
          << count({"Beps382"}, 1, "收款人数目") << sum({"Beps382"}, 1, "总金额", "金额");
    rules << successTotals({"Beps381"}, 1, "成功付款总笔数", "成功付款总金额", "业务状态", "PR02", "金额")
          << successTotals({"Beps383"}, 1, "成功收款总笔数", "成功收款总金额", "业务状态", "PR10", "金额");
    rules << count({"Beps392", "Beps393"}, 1, "协议数目") << count({"Beps394", "Beps395"}, 1, "查询账户数目")
          << count({"Beps404"}, 1, "收款列表项目数") << count({"Beps404"}, 2, "发票字段项目数");
    rules << intSum({"Beps721"}, 1, "业务报文对账记录数", "往账包总笔数", "来账包总笔数")
          << intSum({"Beps721"}, 2, "信息报文对账记录数", "往报总笔数", "来报总笔数")
          << count({"Beps722"}, 1, "业务包核对申请明细数目") << count({"Beps722"}, 2, "信息报文核对申请明细数目")
          << count({"Beps723"}, 1, "业务应答明细数目") << count({"Beps723"}, 2, "信息应答明细数目")
          << count({"Beps724"}, 1, "明细数目");
    rules << intSum({"Hvps711"}, 1, "业务报文对账记录数", "业务发起总笔数", "业务接收总笔数")
          << intSum({"Hvps711"}, 2, "信息报文对账记录数", "信息发起总笔数", "信息接收总笔数")
          << count({"Hvps712"}, 1, "对账业务类型数目") << count({"Hvps713"}, 1, "对账记录数目")
          << count({"Hvps714"}, 1, "明细数目") << count({"Hvps716"}, 1, "对账信息数目") << count({"Hvps717"}, 1, "总笔数")
          << sum({"Hvps717"}, 1, "总金额", "金额");
    // For Ccms917 the counts of groups 1, 2 and 3 run first. Then the CountAll rule adds the
    // filled rows of whichever of those groups exist; it still needs group 1's list to be present
    // to run at all.
    rules << count({"Ccms907", "Ccms913"}, 1, "变更记录数目") << count({"Ccms916"}, 1, "总记录数")
          << count({"Ccms917"}, 1, "行别变更数目") << count({"Ccms917"}, 2, "CCPC代码变更数目")
          << count({"Ccms917"}, 3, "城市代码变更数目")
          << TTotalRule{{"Ccms917"}, 1, TTotalKind::CountAll, "变更记录数目", {}, {}, {}, {}, {1, 2, 3}}
          << count({"Ccms921"}, 1, "总记录数");
    rules << count({"Saps364"}, 1, "明细数目") << count({"Saps364"}, 1, "总记录数") << count({"Saps367"}, 1, "清算账户明细数")
          << count({"Saps367"}, 1, "总记录数");
    // The combined count is the filled rows plus the integer sum of each row's 所辖非清算账户数. The
    // SumPlusChild rules add the list's column sum to the nested group 1 sum of the child element.
    rules << count({"Saps369"}, 1, "清算账户数") << count({"Saps369"}, 1, "总记录数")
          << TTotalRule{{"Saps369"}, 1, TTotalKind::CountPlusIntSum, "清算账户和非清算账户合计数", "所辖非清算账户数",
                        {}, {}, {}, {}}
          << sum({"Saps369"}, 1, "清算账户流动性汇总余额", "清算账户余额")
          << sum({"Saps369"}, 1, "清算账户汇总可用头寸", "清算账户可用头寸")
          << sum({"Saps369"}, 1, "清算账户汇总预期头寸", "清算账户预期头寸")
          << TTotalRule{{"Saps369"}, 1, TTotalKind::SumPlusChild, "全面流动性汇总余额", "清算账户余额", "当前余额", {}, {}, {}}
          << TTotalRule{{"Saps369"}, 1, TTotalKind::SumPlusChild, "全面流动性汇总可用头寸", "清算账户可用头寸", "可用头寸",
                        {}, {}, {}}
          << TTotalRule{{"Saps369"}, 1, TTotalKind::SumPlusChild, "全面流动性汇总预期头寸", "清算账户预期头寸",
                        "非清算账户排队借记总金额", {}, {}, {}};
    rules << count({"Saps607"}, 1, "计息时点个数") << sum({"Saps607"}, 1, "透支利息合计", "透支利息")
          << count({"Saps608"}, 1, "计费业务系统数目") << sum({"Saps608"}, 1, "计费/返还总金额", "计费总金额")
          << count({"Saps615"}, 1, "明细数目") << count({"Saps736"}, 1, "明细数目")
          << sum({"Saps736"}, 1, "本日借方发生额", "业务本日借方发生额")
          << sum({"Saps736"}, 1, "本日贷方发生额", "业务本日贷方发生额");
    rules << count({"Nets356"}, 1, "已借记分支机构数目") << count({"Nets406"}, 1, "排队业务数目")
          << count({"Nets406"}, 1, "总记录数");
    // Boxes of the window that show a total and go into no element.
    rules << count({"Beps381", "Beps383"}, 1, "总笔数") << sum({"Beps381", "Beps383"}, 1, "总金额", "金额")
          << count({"Beps411", "Beps412"}, 1, "总数") << count({"Ccms921"}, 1, "申请证书数目");

    // List-row editors ("key:group") over their own nested lists (group:
    // the child group).
    rules << count({"Hvps713:1"}, 1, "明细笔数");
    rules << count({"Hvps716:1"}, 1, "发起总笔数") << sum({"Hvps716:1"}, 1, "发起总金额", "发起金额")
          << count({"Hvps716:1"}, 2, "接收总笔数") << sum({"Hvps716:1"}, 2, "接收总金额", "接收金额");
    rules << count({"Saps369:1"}, 1, "所辖非清算账户数") << sum({"Saps369:1"}, 1, "所辖非清算账户流动性汇总余额", "当前余额");
    rules << count({"Saps615:1"}, 1, "交易明细数目");
    rules << count({"Beps723:1"}, 1, "业务报文数目") << count({"Beps723:2"}, 2, "信息报文数目");
    // Passing {} as the second column leaves a one-column integer sum, because SumIntColumns skips
    // empty column names.
    rules << intSum({"Beps726:1"}, 1, "业务发起总笔数", "业务发起包明细总笔数", {})
          << sum({"Beps726:1"}, 1, "业务发起总金额", "业务发起包明细总金额")
          << intSum({"Beps726:1"}, 2, "业务接收总笔数", "业务接收包明细总笔数", {})
          << sum({"Beps726:1"}, 2, "业务接收总金额", "业务接收包明细总金额")
          << count({"Beps726:2"}, 3, "信息发起总笔数") << count({"Beps726:2"}, 4, "信息接收总笔数");
    return rules;
}

QList<TTotalRule> buildPackageTotals()
{
    QList<TTotalRule> rules;
    // Group 0 marks the pending rows of a batch list window, which ApplyPackageTotals turns into a
    // list itself. Beps125 and 133 sum 结算金额 instead of 金额.
    rules << count({"Beps121", "Beps122", "Beps127", "Beps125", "Beps133"}, 0, "明细业务总笔数")
          << sum({"Beps121", "Beps122", "Beps127"}, 0, "明细业务总金额", "金额")
          << sum({"Beps125", "Beps133"}, 0, "明细业务总金额", "结算金额");
    rules << count({"Beps128", "Beps134"}, 0, "回执明细业务总笔数")
          << successTotals({"Beps128", "Beps134"}, 0, "回执明细业务成功总笔数", "回执明细业务成功总金额", "业务回执状态",
                           "PR02", "原结算金额");
    rules << count({"Beps130"}, 0, "回执明细总笔数")
          << successTotals({"Beps130"}, 0, "回执明细业务成功总笔数", "回执明细业务成功总金额", "回执状态", "PR02",
                           "结算金额");
    return rules;
}

// `list` is the rule's own group; `lists` serves only CountAll and `childSum` only SumPlusChild. A
// kind not handled in the switch yields empty text.
QString totalOf(const TTotalRule &rule, const TListRows &list, const QList<TListRows> &lists,
                const TChildSum &childSum)
{
    switch (rule.kind) {
    case TTotalKind::Count:
        return QString::number(CountFilledRows(list));
    case TTotalKind::Sum:
        return SumColumn(list, rule.column);
    case TTotalKind::IntSum:
        return QString::number(SumIntColumns(list, rule.column, rule.column2));
    case TTotalKind::CountWhere:
    case TTotalKind::SumWhere: {
        int n = 0;
        QStringList amounts;
        for (int r = 0; r < list.rows.size(); ++r) {
            if (!filled(list.rows.at(r)))
                continue;
            const QString amount = list.Cell(r, rule.column).trimmed();
            // A row counts only if its status cell, passed through SplitCodeText, equals
            // whereValue and its amount is non-blank. Filled rows PR02 with 100.5, PR09 with 20
            // and PR02 with a blank amount give a count of 1.
            if (SplitCodeText(list.Cell(r, rule.whereColumn), true) != rule.whereValue || amount.isEmpty())
                continue;
            ++n;
            amounts.append(amount);
        }
        return rule.kind == TTotalKind::CountWhere ? QString::number(n) : TwoDecimals(SumDecimalTexts(amounts));
    }
    // Groups missing from `lists` add nothing: groups 1 and 3 holding 2 and 4 filled rows, with no
    // group 2, give 6.
    case TTotalKind::CountAll: {
        int n = 0;
        for (int group : rule.groups)
            if (const TListRows *other = FindList(lists, group))
                n += CountFilledRows(*other);
        return QString::number(n);
    }
    case TTotalKind::CountPlusIntSum:
        return QString::number(CountFilledRows(list) + SumIntColumns(list, rule.column));
    case TTotalKind::SumPlusChild: {
        // The nested sum always reads child group "1"; without a childSum callback the nested part
        // is empty text.
        const QString nested = childSum ? childSum(QStringLiteral("1"), rule.column2) : QString();
        return TwoDecimals(SumDecimalTexts({SumColumn(list, rule.column), nested}));
    }
    }
    return {};
}

} // namespace

int CountFilledRows(const TListRows &list)
{
    return list.FilledCount();
}

QString SumColumn(const TListRows &list, const QString &column)
{
    QStringList values;
    // A column the list lacks gives ColumnOf below 0 and no values. Blank cells are dropped, and
    // the rest are trimmed before summing.
    const int c = list.ColumnOf(column);
    if (c >= 0)
        for (const QStringList &row : list.rows)
            if (!row.value(c).trimmed().isEmpty())
                values.append(row.value(c).trimmed());
    return TwoDecimals(SumDecimalTexts(values));
}

int SumIntColumns(const TListRows &list, const QString &first, const QString &second)
{
    int total = 0;
    for (const QString &column : {first, second}) {
        // An empty column name is skipped without a lookup. Every row is read, blank ones
        // included, unlike CountFilledRows.
        const int c = column.isEmpty() ? -1 : list.ColumnOf(column);
        if (c < 0)
            continue;
        for (const QStringList &row : list.rows)
            total += row.value(c).trimmed().toInt(); // not an integer: 0
    }
    return total;
}

// Rounds by digit arithmetic on the text rather than through a number, so long amounts keep every
// digit.
QString TwoDecimals(const QString &decimal)
{
    QString text = decimal.trimmed();
    if (text.isEmpty() || !IsDecimalText(text))
        return QStringLiteral("0.00");
    bool negative = false;
    // The sign is set aside so rounding works on the magnitude and goes half away from zero:
    // "-1.005" becomes "-1.01".
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        negative = text.startsWith(QLatin1Char('-'));
        text.remove(0, 1);
    }
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString whole = point < 0 ? text : text.left(point);
    QString fraction = point < 0 ? QString() : text.mid(point + 1);
    // Only the third decimal decides: "1.2349" keeps "1.23" because its third decimal is 4.
    const bool roundUp = fraction.size() > 2 && fraction.at(2) >= QLatin1Char('5');
    fraction = fraction.left(2).leftJustified(2, QLatin1Char('0'));
    // The whole part and the two decimals join into one digit run, "12.3" giving "1230", so a cent
    // can be added with a carry.
    QString digits = (whole.isEmpty() ? QStringLiteral("0") : whole) + fraction;
    if (roundUp) { // add one cent, carrying through the digits
        int i = int(digits.size()) - 1;
        for (; i >= 0; --i) {
            if (digits.at(i) == QLatin1Char('9')) {
                digits[i] = QLatin1Char('0');
                continue;
            }
            digits[i] = QChar(digits.at(i).unicode() + 1);
            break;
        }
        // A carry out of every digit adds a leading 1: "9.995" gives digits "999", then "000",
        // then "1000", read as "10.00".
        if (i < 0)
            digits.prepend(QLatin1Char('1'));
    }
    // Leading zeros go, but three digits stay: ".5" (digits "050") reads "0.50" and "007.1"
    // (digits "00710") reads "7.10".
    while (digits.size() > 3 && digits.startsWith(QLatin1Char('0')))
        digits.remove(0, 1);
    const QString result = digits.left(digits.size() - 2) + QLatin1Char('.') + digits.right(2);
    const bool zero = result == QLatin1String("0.00");
    // A negative that rounds to zero, such as "-0.001", loses its sign and gives "0.00".
    return negative && !zero ? QLatin1Char('-') + result : result;
}

// ------------------------------------------------------------ list totals

const QList<TTotalRule> &ListTotalRules()
{
    // Built once on first call and shared. The rule order is kept and decides which rule writes a
    // shared target last.
    static const QList<TTotalRule> rules = buildListTotals();
    return rules;
}

bool HasListTotals(const TMessageMember &member)
{
    for (const TTotalRule &rule : ListTotalRules())
        if (rule.keys.contains(member.key))
            return true;
    return false;
}

namespace {

void applyTotals(const QString &key, const QList<TListRows> &lists, const TFieldSetter &set,
                 const std::function<bool(int group)> &shown, const TChildSum &childSum)
{
    for (const TTotalRule &rule : ListTotalRules()) {
        if (!rule.keys.contains(key))
            continue;
        const TListRows *list = FindList(lists, rule.group);
        // A rule is skipped when its group has no list, or when `shown` is given and refuses the
        // group. Without `shown`, every group counts.
        if (!list || (shown && !shown(rule.group)))
            continue;
        set(rule.target, totalOf(rule, *list, lists, childSum));
    }
}

// The row editor key: member Hvps716 editing a row of group 1 gives "Hvps716:1".
QString rowKey(const TMessageMember &member, int group)
{
    return member.key + QLatin1Char(':') + QString::number(group);
}

} // namespace

void ApplyListTotals(const TMessageMember &member, const QList<TListRows> &lists, const TFieldSetter &set,
                     const std::function<bool(int group)> &shown, const TChildSum &childSum)
{
    applyTotals(member.key, lists, set, shown, childSum);
}

bool HasRowTotals(const TMessageMember &member, int group)
{
    const QString key = rowKey(member, group);
    return std::any_of(ListTotalRules().begin(), ListTotalRules().end(),
                       [&](const TTotalRule &rule) { return rule.keys.contains(key); });
}

void ApplyRowTotals(const TMessageMember &member, int group, const QList<TListRows> &nested, const TFieldSetter &set)
{
    // Row totals pass no shown filter and no childSum, so every nested group present is totalled.
    applyTotals(rowKey(member, group), nested, set, {}, {});
}

// ------------------------------------------------------------ packages

const QList<TTotalRule> &PackageTotalRules()
{
    static const QList<TTotalRule> rules = buildPackageTotals();
    return rules;
}

void ApplyPackageTotals(const TMessageMember &member, const QStringList &columns, const QList<QStringList> &pending,
                        const TFieldSetter &set)
{
    // The pending rows form one list of group 0 with the given columns. Each rule goes straight to
    // totalOf with this list, so FindList is not consulted.
    const TListRows list{0, columns, pending};
    for (const TTotalRule &rule : PackageTotalRules())
        if (rule.keys.contains(member.key))
            set(rule.target, totalOf(rule, list, {list}, {}));
}

bool UsesPackageKey(const TMessageMember &member)
{
    return member.key == QLatin1String("Beps125") || member.key == QLatin1String("Beps133");
}

// Plain concatenation with no separator. Two transactions are alike when these strings match.
QString PackageKey(const QString &businessTypeText, const QString &payerBank, const QString &payeeBank)
{
    return businessTypeText.trimmed() + payerBank.trimmed() + payeeBank.trimmed();
}

// ------------------------------------------------------------ header codes

THeaderCodes HeaderCodesOf(const TMessageMember &member, const std::function<QString(const QString &)> &valueOf)
{
    // These members send and receive under the system code the tester enters. systemCode stays
    // empty, so 系统编号 is left alone.
    static const QSet<QString> bySystemCode{"Ccms303", "Ccms308", "Ccms310", "Ccms311", "Ccms312", "Ccms313", "Ccms315",
                                            "Ccms318", "Ccms319", "Ccms801", "Ccms807", "Ccms911", "Saps606"};
    THeaderCodes codes;
    if (bySystemCode.contains(member.key)) {
        codes.sender = codes.receiver = valueOf(QStringLiteral("系统编号"));
    } else if (member.key == QLatin1String("Ccms900") || member.key == QLatin1String("Saps604")) {
        // Takes the first four characters of the original message type, upper-cased ("abcd1234"
        // gives "ABCD"), as sender, receiver and 系统编号. Members in no branch get empty codes, so
        // any() is false.
        codes.sender = codes.receiver = codes.systemCode = valueOf(QStringLiteral("原报文类型")).left(4).toUpper();
    } else if (member.key == QLatin1String("Saps608")) {
        codes.sender = QStringLiteral("PBCS");
        codes.receiver = QStringLiteral("HVPS");
    }
    return codes;
}

// ------------------------------------------------------------ attachment

bool UsesAttachment(const TMessageMember &member)
{
    return member.key == QLatin1String("Ccms310") || member.key == QLatin1String("Ccms312");
}

QString ApplyAttachment(const QString &path, const TFieldSetter &set)
{
    const QString file = path.trimmed();
    // A blank path is no refusal: the name and text are cleared, the length is set to "0" and
    // empty text is returned.
    if (file.isEmpty()) {
        set(QStringLiteral("附件名称"), QString());
        set(QStringLiteral("附件内容"), QString());
        set(QStringLiteral("附件长度"), QStringLiteral("0"));
        return {};
    }
    QFile in(file);
    // A path that is not a file and one that cannot be opened for reading give the same refusal.
    if (!QFileInfo(file).isFile() || !in.open(QIODevice::ReadOnly))
        return QStringLiteral("附件文件不存在！");
    // Read as lines, each ended with CR LF.
    const QStringList lines = Gbk::decode(in.readAll()).split(QLatin1Char('\n'));
    // Splitting on LF and dropping one CR per line turns every line end into CR LF. "a\nb\r\n"
    // splits into "a", "b\r" and "", giving "a\r\nb\r\n", the same result as "a\nb".
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (i == lines.size() - 1 && line.isEmpty())
            break; // the last line end ended the file
        text += line + QStringLiteral("\r\n");
    }
    // Whitespace-only content is refused with no field set. The length set afterwards is the size
    // of Base64Encode's text of the converted content, not of the file's bytes.
    if (text.trimmed().isEmpty())
        return QStringLiteral("附件文件内容为空！");
    set(QStringLiteral("附件名称"), QFileInfo(file).fileName());
    set(QStringLiteral("附件内容"), text);
    set(QStringLiteral("附件长度"), QString::number(Base64Encode(text).size()));
    return {};
}

// ------------------------------------------------------------ after saving

void ApplySavedValueRules(const TMessageMember &member, const std::function<QString(const QString &)> &valueOf,
                          const TFieldSetter &set)
{
    if (member.key == QLatin1String("Beps123")) {
        // Remarks over 135 characters go on in their second field (5 more).
        const QList<QPair<QString, QString>> pairs{{QStringLiteral("附言"), QStringLiteral("附言2")},
                                                   {QStringLiteral("备注"), QStringLiteral("备注2")}};
        for (const auto &[first, second] : pairs) {
            const QString text = valueOf(first).trimmed();
            // Trimmed text of 135 characters or fewer leaves both fields as they are.
            if (CharCount(text) <= 135)
                continue;
            set(first, CopyChars(text, 1, 135));
            set(second, CopyChars(text, 136, 5));
        }
        // Beps123 returns here, so it never reaches the count table.
        return;
    }
    static const QHash<QString, QStringList> counts{
        {"Hvps711", {"业务报文对账记录数", "信息报文对账记录数"}},
        {"Hvps712", {"对账业务类型数目"}},
        {"Hvps714", {"明细数目"}},
    };
    for (const QString &name : counts.value(member.key)) {
        // Blank, zero or non-integer counts become "1". Other counts are rewritten as plain
        // integers, so " 07" gives "7".
        const int n = valueOf(name).trimmed().toInt();
        set(name, QString::number(n == 0 ? 1 : n));
    }
}
