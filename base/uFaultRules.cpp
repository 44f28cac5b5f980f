/*
 * Parses, formats, loads and saves the fault-injection rules held in the fault section of
 * businessset.ini. ParseRule turns a value "RECEIVED,RECEIPT,RATE,ACTION" into a TFaultRule, and
 * Text() writes a rule back in the same form. ParseSection gathers the rules and an optional seed
 * from INI text, listing bad entries instead of stopping at the first one. Load decodes the file
 * with Gbk before parsing, and Save replaces the whole section.
 */
#include "base/uFaultRules.h"

#include "base/uBusinessSet.h"
#include "base/uGbk.h"
#include "base/uIniFile.h"

#include <QDir>
#include <QFile>

namespace {

struct TActionName
{
    TFaultRule::Action action;
    const char *name;
};

// Both directions use this table: ParseRule matches lowercased names against it, and ActionName
// looks up the enum value.
const TActionName kActions[] = {
    {TFaultRule::Action::Delay, "delay"},         {TFaultRule::Action::Drop, "drop"},
    {TFaultRule::Action::Twice, "twice"},         {TFaultRule::Action::BadLength, "badlength"},
    {TFaultRule::Action::Truncate, "truncate"},   {TFaultRule::Action::Reset, "reset"},
    {TFaultRule::Action::Reject, "reject"},
};

// A type pattern: "*" or three digits.
bool validType(const QString &type)
{
    if (type == QLatin1String("*"))
        return true;
    if (type.size() != 3)
        return false;
    for (const QChar c : type)
        if (!c.isDigit())
            return false;
    return true;
}

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// 600000 ms, ten minutes.
const int kLongestDelayMs = 10 * 60 * 1000;

bool parseDelay(const QString &argument, TFaultRule &rule, QString *error)
{
    // "100-500" gives 100 to 500, and "200" gives 200 for both bounds. "-5" splits into "" and
    // "5", so the first bound fails. okMax starts true because a single bound has no second
    // conversion.
    const QStringList bounds = argument.split(QLatin1Char('-'));
    if (bounds.size() > 2)
        return fail(error, QStringLiteral("delay wants N or N-M milliseconds"));
    bool okMin = false;
    bool okMax = true;
    rule.delayMinMs = bounds.value(0).trimmed().toInt(&okMin);
    rule.delayMaxMs = bounds.size() == 2 ? bounds.value(1).trimmed().toInt(&okMax) : rule.delayMinMs;
    if (!okMin || !okMax || rule.delayMinMs < 0 || rule.delayMaxMs < rule.delayMinMs
        || rule.delayMaxMs > kLongestDelayMs)
        return fail(error, QStringLiteral("delay wants N or N-M milliseconds, 0 <= N <= M <= 600000"));
    return true;
}

} // namespace

bool TFaultRule::Matches(const QString &receivedType, const QString &receiptType) const
{
    // "*" matches any type on its side; otherwise the strings must be equal.
    return (received == QLatin1String("*") || received == receivedType)
           && (receipt == QLatin1String("*") || receipt == receiptType);
}

QString TFaultRule::ActionName(Action action)
{
    for (const TActionName &entry : kActions)
        if (entry.action == action)
            return QString::fromLatin1(entry.name);
    return {};
}

QString TFaultRule::Text() const
{
    // Example: a delay of 100 to 500 ms with rate 50 writes "*,124,50,delay:100-500"; equal bounds
    // write only "delay:100".
    QString actionText = ActionName(action);
    if (action == Action::Delay) {
        actionText += QLatin1Char(':') + QString::number(delayMinMs);
        if (delayMaxMs != delayMinMs)
            actionText += QLatin1Char('-') + QString::number(delayMaxMs);
    }
    return QStringList{received, receipt, QString::number(rate), actionText}.join(QLatin1Char(','));
}

QString TFaultRule::Describe() const
{
    return name + QLatin1Char('=') + Text();
}

namespace FaultRules {

std::optional<TFaultRule> ParseRule(const QString &name, const QString &value, QString *error)
{
    // The value is split at every comma, so exactly four fields are needed and any extra comma
    // fails.
    const QStringList parts = value.split(QLatin1Char(','));
    if (parts.size() != 4) {
        fail(error, QStringLiteral("rule %1: want RECEIVED,RECEIPT,RATE,ACTION").arg(name));
        return std::nullopt;
    }
    TFaultRule rule;
    // The stored name is trimmed, but the error messages quote the name as given.
    rule.name = name.trimmed();
    rule.received = parts[0].trimmed();
    rule.receipt = parts[1].trimmed();
    if (!validType(rule.received) || !validType(rule.receipt)) {
        fail(error, QStringLiteral("rule %1: a type is '*' or three digits").arg(name));
        return std::nullopt;
    }
    bool numeric = false;
    QString rate = parts[2].trimmed();
    // One trailing "%" is allowed: "25%" gives 25, while a lone "%" leaves empty text and fails.
    if (rate.endsWith(QLatin1Char('%')))
        rate.chop(1);
    rule.rate = rate.toInt(&numeric);
    if (!numeric || rule.rate < 0 || rule.rate > 100) {
        fail(error, QStringLiteral("rule %1: the rate is a whole number from 0 to 100").arg(name));
        return std::nullopt;
    }
    const QString action = parts[3].trimmed();
    const qsizetype colon = action.indexOf(QLatin1Char(':'));
    // The name is lowercased, so "Delay:100" is accepted. The argument is everything after the
    // first colon and is not trimmed here; parseDelay trims each bound.
    const QString actionName = (colon < 0 ? action : action.left(colon)).trimmed().toLower();
    const QString argument = colon < 0 ? QString() : action.mid(colon + 1);
    bool known = false;
    for (const TActionName &entry : kActions)
        if (actionName == QLatin1String(entry.name)) {
            rule.action = entry.action;
            known = true;
        }
    if (!known) {
        fail(error, QStringLiteral("rule %1: unknown action '%2'").arg(name, actionName));
        return std::nullopt;
    }
    if (rule.action == TFaultRule::Action::Delay) {
        QString reason;
        if (!parseDelay(argument, rule, &reason)) {
            fail(error, QStringLiteral("rule %1: %2").arg(name, reason));
            return std::nullopt;
        }
    } else if (rule.action == TFaultRule::Action::Reject && rule.receipt != QLatin1String("*")) {
        fail(error, QStringLiteral("rule %1: reject changes the whole answer, its receipt type is '*'").arg(name));
        return std::nullopt;
    } else if (colon >= 0) {
        fail(error, QStringLiteral("rule %1: '%2' takes no argument").arg(name, actionName));
        return std::nullopt;
    }
    return rule;
}

TFaultRules ParseSection(const QString &iniText, QStringList *errors)
{
    TIniFile ini(QString{});
    ini.parse(iniText);
    TFaultRules result;
    for (const auto &[key, value] : ini.entries(kSection)) {
        // A seed key, in any case, is never parsed as a rule. A non-numeric seed adds an error and
        // sets no seed.
        if (key.trimmed().compare(QLatin1String("seed"), Qt::CaseInsensitive) == 0) {
            bool numeric = false;
            const quint64 seed = value.trimmed().toULongLong(&numeric);
            if (numeric)
                result.seed = seed;
            else if (errors)
                errors->append(QStringLiteral("seed: not a whole number"));
            continue;
        }
        QString error;
        // A bad rule is skipped and its message appended while the other rules are kept; with no
        // errors list, the messages are dropped.
        if (const auto rule = ParseRule(key, value, &error))
            result.rules.append(*rule);
        else if (errors)
            errors->append(error);
    }
    return result;
}

TFaultRules Load(QStringList *errors)
{
    QFile file(TBusinessSet::FilePath());
    // A file that cannot be opened gives no rules, no seed and no error.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return ParseSection(Gbk::decode(file.readAll()), errors);
}

bool Save(const TFaultRules &rules, QString *error)
{
    TIniFile ini(TBusinessSet::FilePath());
    if (!ini.load()) {
        if (error)
            *error = QStringLiteral("无法读取配置文件") + QDir::toNativeSeparators(ini.path());
        return false;
    }
    // The section is emptied first, so rules left out of the list disappear. Each rule's name
    // becomes its key.
    ini.removeKeys(kSection);
    if (rules.seed)
        ini.writeString(kSection, QStringLiteral("seed"), QString::number(*rules.seed));
    for (const TFaultRule &rule : rules.rules)
        ini.writeString(kSection, rule.name, rule.Text());
    if (!ini.save()) {
        if (error)
            *error = QStringLiteral("无法写入配置文件") + QDir::toNativeSeparators(ini.path());
        return false;
    }
    return true;
}

} // namespace FaultRules
