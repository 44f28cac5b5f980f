#include "workbench/uMessageMembers.h"

#include "workbench/uMenuTable.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

namespace {

// Which keys lead to a message window, and the engine each one takes.
bool memberKind(const QString &key, TEngineKind *kind)
{
    static const QStringList xmlPrefixes{"Hvps", "Beps", "Ccms", "Saps", "Nets"};
    for (const QString &prefix : xmlPrefixes)
        if (key.startsWith(prefix)) {
            *kind = TEngineKind::Xml;
            return true;
        }
    if (key.startsWith(QStringLiteral("Cmt"))) {
        *kind = TEngineKind::Cmt;
        return true;
    }
    return false;
}

// Keys whose type code is not the number in the key.
const QHash<QString, QString> &typeOverrides()
{
    static const QHash<QString, QString> table{{"Cmt302S", "322"}};
    return table;
}

const QSet<QString> &batchTypes()
{
    static const QSet<QString> table{"121", "122", "125", "127", "128", "130", "133", "134"};
    return table;
}

// Detail windows that report and close after every save.
const QSet<QString> &reportAndCloseKeys()
{
    static const QSet<QString> table{
        "Hvps111", "Hvps112", "Hvps143", "Hvps144", "Hvps151", "Hvps152", "Hvps153", "Hvps154",
        "Hvps631", "Hvps633", "Hvps711", "Hvps712", "Hvps713", "Hvps714", "Hvps715", "Hvps717",
        "Saps364", "Saps367", "Saps606", "Saps608", "Saps615", "Saps736", "Nets351", "Nets355",
        "Nets406", "Beps726", "Ccms314", "Ccms315", "Ccms317", "Ccms801", "Ccms806"};
    return table;
}

const QSet<QString> &saveInWindowModeKeys()
{
    static const QSet<QString> table{"Ccms314", "Ccms315", "Ccms317", "Ccms801", "Ccms806"};
    return table;
}

// Close-on-success windows that make the generated values afresh.
const QSet<QString> &regenerateKeys()
{
    static const QSet<QString> table{"Ccms900", "Ccms903", "Ccms911", "Saps369", "Beps123",
                                     "Beps124", "Beps132", "Hvps141", "Hvps142", "Hvps716"};
    return table;
}

const QHash<QString, QStringList> &packageFields()
{
    static const QHash<QString, QStringList> table{
        {"121", {"备注"}}, {"122", {"备注"}}, {"127", {"备注"}}, {"128", {"原报文标识号"}}, {"134", {"原报文标识号"}}};
    return table;
}

// The CMT element each first-generation list window filters on.
QPair<QString, QString> cmtFilter(const QString &key)
{
    static const QHash<QString, QPair<QString, QString>> table{
        {"Cmt324", {"30A", "原冲正委托日期"}}, {"Cmt325", {"30A", "原冲正委托日期"}},
        {"Cmt253", {"0BC", "支付交易序号"}},   {"Cmt301", {"CJ9", "查询日期"}},
        {"Cmt301S", {"CJ9", "查询日期"}},      {"Cmt309", {"CJ9", "查询日期"}},
        {"Cmt302", {"CJ1", "查复日期"}},       {"Cmt302S", {"CJ1", "查复日期"}},
        {"Cmt310", {"CJ1", "查复日期"}},       {"Cmt911", {"051", "原报文日期"}}};
    static const QSet<QString> byBank{"Cmt100", "Cmt101", "Cmt102", "Cmt103", "Cmt105",
                                      "Cmt108", "Cmt112", "Cmt122", "Cmt123", "Cmt124"};
    if (table.contains(key))
        return table.value(key);
    if (byBank.contains(key))
        return {"011", "发起清算行行号"};
    return {"30A", "委托日期"};
}

TMessageMember makeMember(const TMenuEntry &entry, TEngineKind kind)
{
    TMessageMember member;
    member.key = entry.key;
    member.engine = kind;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    member.typeCode = typeOverrides().value(entry.key, digits.match(entry.key).captured());
    // The menu caption is "111-客户发起汇兑业务": the window takes the name.
    const qsizetype dash = entry.caption.indexOf(QLatin1Char('-'));
    member.caption = dash >= 0 ? entry.caption.mid(dash + 1) : entry.caption;
    if (kind == TEngineKind::Cmt) {
        member.smallValue = entry.key.endsWith(QLatin1Char('S'));
        member.style = TStoreStyle::Cmt;
        const auto filter = cmtFilter(entry.key);
        member.filterTag = filter.first;
        member.filterName = filter.second;
        return member;
    }
    member.batch = entry.key.startsWith(QStringLiteral("Beps")) && batchTypes().contains(member.typeCode);
    if (member.batch)
        member.packageFields = packageFields().value(member.typeCode);
    if (reportAndCloseKeys().contains(entry.key)) {
        member.style = TStoreStyle::ReportAndClose;
        member.regenerate = true;
        member.saveInWindowMode = saveInWindowModeKeys().contains(entry.key);
    } else {
        member.regenerate = regenerateKeys().contains(entry.key);
    }
    member.filterTag = entry.key == QStringLiteral("Ccms317") ? QStringLiteral("Id") : QStringLiteral("MsgId");
    member.filterName = (entry.key == QStringLiteral("Ccms310") || entry.key == QStringLiteral("Ccms312"))
                            ? QStringLiteral("MsgId")
                            : QStringLiteral("报文标识号");
    return member;
}

QList<TMessageMember> buildMembers()
{
    QList<TMessageMember> members;
    for (const TMenuEntry &entry : MessageMenuEntries()) {
        TEngineKind kind;
        if (memberKind(entry.key, &kind))
            members.append(makeMember(entry, kind));
    }
    return members;
}

} // namespace

const QList<TMessageMember> &MessageMembers()
{
    static const QList<TMessageMember> members = buildMembers();
    return members;
}

const TMessageMember *FindMessageMember(const QString &key)
{
    for (const TMessageMember &member : MessageMembers())
        if (member.key == key)
            return &member;
    return nullptr;
}
