/*
 * Applies a scenario INI file to businessset.ini in two phases. It first reads and checks
 * everything: each key of section "business" against TBusinessSet::KeyNames, and the fault section
 * through FaultRules::ParseSection. Only then does it load businessset.ini, replace both sections
 * and save it. Because every check runs before the settings file is opened, a rejected scenario
 * leaves that file untouched.
 */
#include "app/uScenario.h"

#include "base/uBusinessSet.h"
#include "base/uFaultRules.h"
#include "base/uIniFile.h"
#include "base/uLog.h"

#include <QDir>

namespace {

const QString kBusinessSection = QStringLiteral("business");

} // namespace

bool ApplyScenario(const QString &path, QString *error)
{
    // Every failure goes through this lambda: *error is written only when the caller passed one,
    // and the function returns false.
    const auto fail = [error](const QString &text) {
        if (error)
            *error = text;
        return false;
    };
    TIniFile scenario(path);
    if (!scenario.exists() || !scenario.load())
        return fail(QStringLiteral("无法读取场景文件：") + QDir::toNativeSeparators(path));

    const QStringList known = TBusinessSet::KeyNames();
    QList<QPair<QString, QString>> business;
    for (const auto &[key, value] : scenario.entries(kBusinessSection)) {
        QString canonical;
        // Each key is matched without regard to case and rewritten in the table's spelling, so a
        // key "121RETURN" is stored as "121return".
        for (const QString &name : known)
            if (name.compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                canonical = name;
        if (canonical.isEmpty())
            return fail(QStringLiteral("场景文件中有未知的回执设置：") + key);
        business.append({canonical, value.trimmed()});
    }
    QStringList problems;
    // The whole scenario text is handed over, but ParseSection reads only the fault section. Each
    // bad rule or seed adds its own message, so the error lists all of them joined by "; ".
    const TFaultRules rules = FaultRules::ParseSection(scenario.text(), &problems);
    if (!problems.isEmpty())
        return fail(QStringLiteral("场景文件中的故障注入规则有误：") + problems.join(QStringLiteral("; ")));

    TIniFile settings(TBusinessSet::FilePath());
    if (!settings.load())
        return fail(QStringLiteral("无法读取配置文件") + QDir::toNativeSeparators(settings.path()));
    // The old keys are removed first, so a receipt key the scenario leaves out is absent
    // afterwards and reads as 0 or empty text on the next load.
    settings.removeKeys(kBusinessSection);
    for (const auto &[key, value] : business)
        settings.writeString(kBusinessSection, key, value);
    settings.removeKeys(FaultRules::kSection);
    // A seed is written only when the scenario gave one. Otherwise the emptied section has no seed
    // line.
    if (rules.seed)
        settings.writeString(FaultRules::kSection, QStringLiteral("seed"), QString::number(*rules.seed));
    for (const TFaultRule &rule : rules.rules)
        settings.writeString(FaultRules::kSection, rule.name, rule.Text());
    if (!settings.save())
        return fail(QStringLiteral("无法写入配置文件") + QDir::toNativeSeparators(settings.path()));
    WriteLog(QStringLiteral("已采用场景文件：%1（回执设置%2项，故障注入规则%3条%4）")
                 .arg(QDir::toNativeSeparators(path))
                 .arg(business.size())
                 .arg(rules.rules.size())
                 .arg(rules.seed ? QStringLiteral("，种子") + QString::number(*rules.seed) : QString()));
    return true;
}
