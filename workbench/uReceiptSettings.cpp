/*
 * Describes the receipt settings screen: a fixed table of receipt groups placed on tabs, the
 * control names for each group's switch, status and code, and the fault rule grid with its seed.
 * rowProblem validates the fault rule rows and RulesOf turns them into TFaultRules.
 * TReceiptSettingsModel uses RulesOf both to report problems after Load and to refuse a Save. Load
 * reads the rule section raw from the business settings file, so rows that do not parse still
 * show. Save validates first, then writes the receipt settings and the rules, and reloads its grid
 * from the parsed rules.
 */
#include "workbench/uReceiptSettings.h"

#include "base/uIniFile.h"

#include <QRegularExpression>

namespace ReceiptSettings {

namespace {

// Short aliases for the key bits; RSC combines all three.
constexpr unsigned R = kReturnKey;
constexpr unsigned S = kStatusKey;
constexpr unsigned C = kCodeKey;
constexpr unsigned RSC = R | S | C;

// Fills TReceiptGroup in field order; hidden defaults to no bits.
TReceiptGroup group(int tab, const char *code, const QString &title, const QString &switchCaption,
                    const QString &valueCaption, unsigned keys, unsigned hidden = 0)
{
    return {tab, QString::fromLatin1(code), title, switchCaption, valueCaption, keys, hidden};
}

QList<TReceiptGroup> buildGroups()
{
    const QString general = QStringLiteral("900通用处理清算回执");
    const QString business = QStringLiteral("回执业务设置");
    // A reply group uses one caption as both title and switch caption, adds 默认值 for the value
    // caption, and takes all three keys.
    const auto reply = [](const char *code, const QString &caption, int tab) {
        return group(tab, code, caption, caption, caption + QStringLiteral("默认值"), RSC);
    };
    // A group titled by its code: dispatched("123", 1) gives the title and switch caption
    // "123是否回执开关" and the value caption "123回执业务设置" on tab 1.
    const auto dispatched = [&business](const char *code, int tab) {
        const QString number = QString::fromLatin1(code);
        return group(tab, code, number + QStringLiteral("是否回执开关"), number + QStringLiteral("是否回执开关"),
                     number + business, RSC);
    };
    // The tab numbers index TabCaptions and run from 0 to 6 here; tab 7, 故障规则, holds no group.
    return {
        // 大额场景设置
        group(0, "604", QStringLiteral("604大额支付清算回执"), QStringLiteral("604大额支付清算回执"),
              QStringLiteral("604回执默认值"), RSC),
        group(0, "711", QStringLiteral("711大额核对清算回执"), QStringLiteral("711大额核对清算回执"), {}, R),
        group(0, "713", QStringLiteral("713大额明细清算回执"), QStringLiteral("713大额明细清算回执"), {}, R),
        group(0, "715", QStringLiteral("715大额下载清算回执"), QStringLiteral("715大额下载清算回执"), {}, R),
        group(0, "333", QStringLiteral("900通用处理确认报文回执"), QStringLiteral("900通用处理确认报文回执"),
              QStringLiteral("143,151,153报文回执默认值"), RSC),
        group(0, "990", QStringLiteral("990通信级确认报文"), QStringLiteral("990通信级确认报文"),
              QStringLiteral("990回执默认值"), R | C),
        group(0, "633", QStringLiteral("对账状态(来账)"), {}, QStringLiteral("633"), S),
        group(0, "314", QStringLiteral("对账状态(往账)"), {}, QStringLiteral("314"), S),
        group(0, "315", QStringLiteral("对账状态(往账)"), {}, QStringLiteral("315"), S),
        // 小额场景设置 (four tabs of three business types and their replies)
        group(1, "121", QStringLiteral("121,122,125,128,130,134报文回执场景设置"), general,
              QStringLiteral("121回执默认值"), RSC),
        dispatched("123", 1),
        reply("124", QStringLiteral("124实时贷记清算回执"), 1),
        group(1, "127", QStringLiteral("127-普通借记业务报文"), general, QStringLiteral("127回执默认值"), RSC),
        reply("128", QStringLiteral("128普通借记清算回执"), 1),
        group(2, "133", QStringLiteral("133定期借记业务报文"), general, QStringLiteral("133回执默认值"), RSC),
        reply("134", QStringLiteral("134定期借记清算回执"), 2),
        dispatched("131", 2),
        reply("132", QStringLiteral("132实时借记清算回执"), 2),
        group(2, "392", QStringLiteral("392批量客户签约协议管理报文"), general, QStringLiteral("392回执默认值"), RSC),
        reply("393", QStringLiteral("393签约应答清算回执"), 2),
        group(3, "394", QStringLiteral("394批量客户账户信息查询报文"), general, QStringLiteral("394回执默认值"), RSC),
        reply("395", QStringLiteral("395查询应答清算回执"), 3),
        dispatched("396", 3),
        reply("397", QStringLiteral("397缴款应答清算回执"), 3),
        dispatched("398", 3),
        reply("399", QStringLiteral("399通知应答清算回执"), 3),
        dispatched("403", 4),
        reply("404", QStringLiteral("404打印回应清算回执"), 4),
        group(4, "411", QStringLiteral("411借记业务止付申请报文"), general, QStringLiteral("411回执默认值"), RSC),
        group(4, "412", QStringLiteral("412止付应答清算回执"), QStringLiteral("412止付应答清算回执"),
              QStringLiteral("412止付应答清算回执默认值"), RSC, C),
        dispatched("418", 4),
        reply("419", QStringLiteral("419圈存应答清算回执"), 4),
        // 小额场景设置 (reconciliation)
        group(5, "721", QStringLiteral("721汇总核对清算回执"), QStringLiteral("721汇总核对清算回执"), {}, R),
        group(5, "723", QStringLiteral("723明细应答清算回执"), QStringLiteral("723明细应答清算回执"), {}, R),
        group(5, "725", QStringLiteral("725下载应答清算回执"), QStringLiteral("725下载应答清算回执"), {}, R),
        group(5, "555", QStringLiteral("对账状态(来账)"), {}, QStringLiteral("127,133,380,382,384,386"), S),
        group(5, "001", QStringLiteral("轧差信息"), {}, QStringLiteral("场次"), C),
        // 一代回执设置
        group(6, "910", QStringLiteral("910大额自动回复"), QStringLiteral("910大额自动回复"), QStringLiteral("910处理码"),
              R | C),
        group(6, "911", QStringLiteral("911通用报文处理确认"), QStringLiteral("911通用报文处理确认"),
              QStringLiteral("911处理码"), R | C, R | C),
        group(6, "912", QStringLiteral("912"), {}, QStringLiteral("912处理码"), C, C),
        group(6, "920", QStringLiteral("920业务类小额回执"), QStringLiteral("920业务类小额回执"),
              QStringLiteral("920处理码"), R | C),
        group(6, "603", QStringLiteral("603"), QStringLiteral("603"), {}, R, R),
        group(6, "253", QStringLiteral("253清算自动回执"), QStringLiteral("253清算自动回执"), QStringLiteral("253处理码"),
              R | C),
        group(6, "000", QStringLiteral("轧差信息(920回执使用)"), {}, QStringLiteral("场次"), C),
    };
}

const QRegularExpression &validName()
{
    // Accepts 1 to 40 characters made of letters, digits, underscore, dot or dash.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.-]{1,40}$"));
    return pattern;
}

bool validType(const QString &type)
{
    // Accepts either a lone * or exactly three digits: "121" and "*" pass, while "12", "1234" and
    // "*1" do not.
    static const QRegularExpression pattern(QStringLiteral("^(\\*|[0-9]{3})$"));
    return pattern.match(type).hasMatch();
}

// The first problem of a row, in the tester's words; empty when it parses.
QString rowProblem(const TFaultRow &row, TFaultRule *rule)
{
    // seed is refused in any case because Load reads a key named seed as the seed and not as a
    // rule.
    if (!validName().match(row.name).hasMatch() || row.name.compare(QLatin1String("seed"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("规则名称只能由字母、数字、“_”“.”“-”组成（1至40个字符），且不能是 seed");
    if (!validType(row.received))
        return QStringLiteral("来账类型应为 * 或三位数字");
    if (!validType(row.receipt))
        return QStringLiteral("回执类型应为 * 或三位数字");
    static const QRegularExpression rate(QStringLiteral("^[0-9]{1,3}%?$"));
    // Accepts one to three digits with an optional %, and the value with the % chopped off must be
    // at most 100: "100%" passes, while "101" and "5.5" do not.
    if (!rate.match(row.rate).hasMatch() || row.rate.chopped(row.rate.endsWith(QLatin1Char('%')) ? 1 : 0).toInt() > 100)
        return QStringLiteral("比例应为0到100的整数");
    // The action is compared trimmed and in lower case, and that form is what ParseRule receives.
    const QString action = row.action.trimmed().toLower();
    if (action.startsWith(QLatin1String("delay"))) {
        // Only the shape is checked here and the range is left to ParseRule; a ParseRule failure
        // on a delay action is reported with this same message.
        static const QRegularExpression delay(QStringLiteral("^delay:[0-9]{1,6}(-[0-9]{1,6})?$"));
        if (!delay.match(action).hasMatch())
            return QStringLiteral("延迟应写作 delay:N 或 delay:N-M（毫秒，0≤N≤M≤600000）");
    } else if (!ActionChoices().contains(action)) {
        // Reached only for actions that do not start with delay; such an action must equal an
        // ActionChoices entry exactly.
        return QStringLiteral("动作应为 delay:N、delay:N-M、drop、twice、badlength、truncate、reset 或 reject");
    }
    if (action == QLatin1String("reject") && row.receipt != QLatin1String("*"))
        return QStringLiteral("reject 改变整条报文的回执，回执类型应为 *");
    QString reason;
    // The checked fields are joined back into the comma form that ParseRule reads, for example
    // "121,*,50%,drop".
    const auto parsed = FaultRules::ParseRule(row.name,
                                              QStringList{row.received, row.receipt, row.rate, action}.join(QLatin1Char(',')),
                                              &reason);
    if (!parsed)
        return action.startsWith(QLatin1String("delay"))
                   ? QStringLiteral("延迟应写作 delay:N 或 delay:N-M（毫秒，0≤N≤M≤600000）")
                   : reason;
    *rule = *parsed;
    return {};
}

} // namespace

QStringList TabCaptions()
{
    // Indexed by the groups' tab numbers; tabs 1 to 5 share one caption.
    const QString small = QStringLiteral("小额场景设置");
    return {QStringLiteral("大额场景设置"), small, small, small, small, small, QStringLiteral("一代回执设置"),
            QStringLiteral("故障规则")};
}

const QList<TReceiptGroup> &Groups()
{
    // Built once, on the first call.
    static const QList<TReceiptGroup> groups = buildGroups();
    return groups;
}

QString SwitchControlName(const QString &code)
{
    // These codes spell their switch with a capital R: 127 gives rg127Return, while 124 gives
    // rg124return.
    static const QStringList capitalised = {QStringLiteral("127"), QStringLiteral("131"), QStringLiteral("392"),
                                            QStringLiteral("394"), QStringLiteral("396"), QStringLiteral("398"),
                                            QStringLiteral("403"), QStringLiteral("404"), QStringLiteral("411"),
                                            QStringLiteral("412"), QStringLiteral("418")};
    return QStringLiteral("rg") + code + (capitalised.contains(code) ? QStringLiteral("Return") : QStringLiteral("return"));
}

QString StatusControlName(const QString &code)
{
    return QStringLiteral("cmb") + code + QStringLiteral("PrcSts");
}

QString CodeControlName(const QString &code)
{
    // Only 723 uses the ed prefix (ed723PrcCd); other codes give names such as edt604PrcCd.
    return (code == QLatin1String("723") ? QStringLiteral("ed") : QStringLiteral("edt")) + code + QStringLiteral("PrcCd");
}

QStringList LineSeparatorItems()
{
    // The backslashes are escaped, so the items are the literal text \r\n and \n, not line breaks.
    return {QStringLiteral("\\r\\n"), QStringLiteral("\\n"), QStringLiteral("无")};
}

QStringList ActionChoices()
{
    return {QStringLiteral("delay:500"), QStringLiteral("drop"),     QStringLiteral("twice"),
            QStringLiteral("badlength"), QStringLiteral("truncate"), QStringLiteral("reset"),
            QStringLiteral("reject")};
}

QList<TFaultRow> RowsOf(const TFaultRules &rules)
{
    QList<TFaultRow> rows;
    for (const TFaultRule &rule : rules.rules) {
        // Splits the rule's text into its four fields; a missing field becomes empty through
        // QStringList::value.
        const QStringList parts = rule.Text().split(QLatin1Char(','));
        rows.append({rule.name, parts.value(0), parts.value(1), parts.value(2), parts.value(3)});
    }
    return rows;
}

bool RulesOf(const QList<TFaultRow> &rows, const QString &seedText, TFaultRules *rules, QStringList *problems)
{
    TFaultRules result;
    QStringList found;
    // An empty seed leaves the rules without one; any other seed must parse as an unsigned 64-bit
    // number, so "-1" or "12a" is reported as a problem.
    const QString seed = seedText.trimmed();
    if (!seed.isEmpty()) {
        bool numeric = false;
        const quint64 value = seed.toULongLong(&numeric);
        if (numeric)
            result.seed = value;
        else
            found << QStringLiteral("随机种子应为非负整数，或留空");
    }
    QStringList names;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        TFaultRow row = rows[i];
        // Trimming works on a copy, so the caller's rows stay unchanged.
        for (QString *field : {&row.name, &row.received, &row.receipt, &row.rate, &row.action})
            *field = field->trimmed();
        // A row left wholly empty is no rule.
        if (row.name.isEmpty() && row.received.isEmpty() && row.receipt.isEmpty() && row.rate.isEmpty()
            && row.action.isEmpty())
            continue;
        // Row numbers count from 1 across all rows, skipped empty rows included, so they match the
        // grid.
        const QString where = QStringLiteral("第%1行：").arg(i + 1);
        TFaultRule rule;
        const QString problem = rowProblem(row, &rule);
        if (!problem.isEmpty()) {
            found << where + problem;
            continue;
        }
        // Names compare without case; the first row keeps the name and each later one is reported
        // as a duplicate.
        if (names.contains(row.name, Qt::CaseInsensitive)) {
            found << where + QStringLiteral("规则名称 %1 重复").arg(row.name);
            continue;
        }
        names << row.name;
        result.rules.append(rule);
    }
    // Problems are written on success too, as an empty list in that case.
    if (problems)
        *problems = found;
    if (!found.isEmpty())
        return false;
    // rules is written only when every row passed; Load passes null here to get the problems
    // alone.
    if (rules)
        *rules = result;
    return true;
}

} // namespace ReceiptSettings

bool TReceiptSettingsModel::Load(QString *error)
{
    // The receipt settings load first; if they fail, Load ends with their error and leaves the
    // grid untouched.
    if (!m_settings.LoadReceiptSettings(error))
        return false;
    // The grid shows the section as written, rules that do not parse
    // included, so the tester can put them right.
    TIniFile ini(TBusinessSet::FilePath());
    ini.load();
    m_rows.clear();
    m_seed.clear();
    // Keys are trimmed; a key named seed in any case is the seed, and every other entry is a rule
    // row.
    for (const auto &[key, value] : ini.entries(FaultRules::kSection)) {
        if (key.trimmed().compare(QLatin1String("seed"), Qt::CaseInsensitive) == 0) {
            m_seed = value.trimmed();
            continue;
        }
        const QStringList parts = value.split(QLatin1Char(','));
        // Fields after the third are joined back with commas, so an action that contains commas
        // stays whole in the grid.
        m_rows.append({key.trimmed(), parts.value(0).trimmed(), parts.value(1).trimmed(), parts.value(2).trimmed(),
                       parts.mid(3).join(QLatin1Char(',')).trimmed()});
    }
    // What the receipts will skip, in the grid's words and row numbers.
    m_problems.clear();
    // Load succeeds even when some rows do not parse; those rows are only listed in m_problems.
    ReceiptSettings::RulesOf(m_rows, m_seed, nullptr, &m_problems);
    return true;
}

bool TReceiptSettingsModel::Save(const QList<ReceiptSettings::TFaultRow> &rows, const QString &seedText, QString *error)
{
    TFaultRules rules;
    QStringList problems;
    // Nothing is written while any row has a problem; the error puts each problem on its own line
    // after the heading.
    if (!ReceiptSettings::RulesOf(rows, seedText, &rules, &problems)) {
        if (error)
            *error = QStringLiteral("故障规则有误，未保存：\n") + problems.join(QLatin1Char('\n'));
        return false;
    }
    // The receipt settings are written before the rules, so if the rules then fail to save, the
    // receipt settings stay written.
    if (!m_settings.SaveReceiptSettings(error))
        return false;
    if (!FaultRules::Save(rules, error))
        return false;
    // The grid is rebuilt from the parsed rules through Text(), so empty rows drop out and each
    // row shows the trimmed, lower-case action that was parsed.
    m_rows = ReceiptSettings::RowsOf(rules);
    // The seed shows only when one is set.
    m_seed = rules.seed ? QString::number(*rules.seed) : QString();
    m_problems.clear();
    return true;
}
