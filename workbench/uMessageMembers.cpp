/*
 * Builds the fixed table of message window members: each key from the menu table that maps to an
 * engine kind, followed by a set list of windows that no menu entry opens. makeMember derives the
 * type code and caption from the key and the menu caption. It then applies per-key lookup tables
 * for button names, refresh after add, query trimming, batch package fields, save style and the
 * list filter. The table is built on the first MessageMembers call and never changes afterwards,
 * so FindMessageMember can return pointers into it.
 */
#include "workbench/uMessageMembers.h"

#include "workbench/uMenuTable.h"

#include <QHash>
#include <QPair>
#include <QRegularExpression>
#include <QSet>

namespace {

// Which keys lead to a message window, and the engine each one takes.
bool memberKind(const QString &key, TEngineKind *kind)
{
    // A prefix test only: any key that begins with one of these takes the XML engine, whatever
    // follows.
    static const QStringList xmlPrefixes{"Hvps", "Beps", "Ccms", "Saps", "Nets"};
    for (const QString &prefix : xmlPrefixes)
        if (key.startsWith(prefix)) {
            *kind = TEngineKind::Xml;
            return true;
        }
    // Checked after the XML prefixes; a key that matches neither has no message window.
    if (key.startsWith(QStringLiteral("Cmt"))) {
        *kind = TEngineKind::Cmt;
        return true;
    }
    return false;
}

// Keys whose type code is not the number in the key.
const QHash<QString, QString> &typeOverrides()
{
    // Without this entry, Cmt302S would take 302 from its digits.
    static const QHash<QString, QString> table{{"Cmt302S", "322"}};
    return table;
}

const QSet<QString> &batchTypes()
{
    // These codes make a member batch only together with the Beps prefix (see makeMember); a key
    // with another prefix and one of these codes is not batch.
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
    // A subset of reportAndCloseKeys; makeMember reads this flag only for those keys.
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
    // Batch types missing here, such as 125, 130 and 133, get no package fields.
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
    // An explicit entry wins, then the by-bank set, then the default 30A filter.
    if (table.contains(key))
        return table.value(key);
    if (byBank.contains(key))
        return {"011", "发起清算行行号"};
    return {"30A", "委托日期"};
}

// Windows of the families below that name their buttons btnAdd, yet run
// 查询 after 新增 only when the detail window saved.
const QSet<QString> &refreshWhenSavedKeys()
{
    static const QSet<QString> table{"Ccms310", "Ccms312", "Ccms900", "Ccms903",
                                     "Ccms911", "Beps123", "Beps124", "Beps132"};
    return table;
}

// List windows of these families name their buttons btn_add, btndetail and
// btn_reset, and run 查询 after 新增 only when the detail window saved.
bool underscoreButtons(const QString &key)
{
    static const QStringList prefixes{"Beps", "Ccms", "Saps", "Nets"};
    // Keys in refreshWhenSavedKeys keep the btnAdd button names even under these prefixes;
    // makeMember still gives them WhenSaved.
    if (refreshWhenSavedKeys().contains(key))
        return false;
    for (const QString &prefix : prefixes)
        if (key.startsWith(prefix))
            return true;
    return false;
}

// List windows that trim the query text and name themselves in their
// failure messages.
const QSet<QString> &checkingKeys()
{
    static const QSet<QString> table{"Hvps711", "Hvps712", "Hvps714", "Hvps715"};
    return table;
}

// caption: the menu caption "111-客户发起汇兑业务", or the name alone.
TMessageMember makeMember(const QString &key, const QString &menuCaption, TEngineKind kind)
{
    TMessageMember member;
    member.key = key;
    member.engine = kind;
    static const QRegularExpression digits(QStringLiteral("\\d+"));
    // Uses the first run of digits in the key unless an override exists: Beps121 gives 121,
    // Cmt301S gives 301 and Cmt302S gives 322. A key with no digits gives an empty code.
    member.typeCode = typeOverrides().value(key, digits.match(key).captured());
    // The window takes the name.
    const qsizetype dash = menuCaption.indexOf(QLatin1Char('-'));
    // Keeps everything after the first dash, so "111-客户发起汇兑业务" gives "客户发起汇兑业务"; a caption without
    // a dash is taken whole.
    member.caption = dash >= 0 ? menuCaption.mid(dash + 1) : menuCaption;
    if (kind == TEngineKind::Cmt) {
        // A trailing S selects the small-value load, as in Cmt301S.
        member.smallValue = key.endsWith(QLatin1Char('S'));
        member.style = TStoreStyle::Cmt;
        const auto filter = cmtFilter(key);
        member.filterTag = filter.first;
        member.filterName = filter.second;
        member.boxKind = TMessageKind::Information;
        // CMT members return here, so the button names, refresh rule, batch, save style and MsgId
        // filter below never apply to them.
        return member;
    }
    if (underscoreButtons(key)) {
        member.addButton = QStringLiteral("btn_add");
        member.detailButton = QStringLiteral("btndetail");
        member.resetButton = QStringLiteral("btn_reset");
        member.addRefresh = TAddRefresh::WhenSaved;
    } else if (refreshWhenSavedKeys().contains(key)) {
        member.addRefresh = TAddRefresh::WhenSaved;
    }
    // Set after the prefix tests, so Never overrides any WhenSaved given above.
    if (key == QStringLiteral("Hvps711")) {
        member.modelessDetail = true;
        member.addRefresh = TAddRefresh::Never;
    }
    // These four lists trim the query and prefix both failure messages with the caption, for
    // example caption + "---获取数据失败！".
    if (checkingKeys().contains(key)) {
        member.trimQuery = true;
        member.openFailure = member.caption + QStringLiteral("---获取数据失败！");
        member.showFailure = member.caption + QStringLiteral("---加载数据失败！");
    }
    // Beps121 is batch; a Ccms or Hvps key with a batch code is not.
    member.batch = key.startsWith(QStringLiteral("Beps")) && batchTypes().contains(member.typeCode);
    if (member.batch)
        member.packageFields = packageFields().value(member.typeCode);
    if (reportAndCloseKeys().contains(key)) {
        member.style = TStoreStyle::ReportAndClose;
        // Report-and-close windows always regenerate; the others regenerate only when listed in
        // regenerateKeys.
        member.regenerate = true;
        member.saveInWindowMode = saveInWindowModeKeys().contains(key);
    } else {
        member.regenerate = regenerateKeys().contains(key);
    }
    // Ccms317 filters on Id. Ccms310 and Ccms312 name their filter MsgId, and every other XML
    // member names it 报文标识号.
    member.filterTag = key == QStringLiteral("Ccms317") ? QStringLiteral("Id") : QStringLiteral("MsgId");
    member.filterName = (key == QStringLiteral("Ccms310") || key == QStringLiteral("Ccms312"))
                            ? QStringLiteral("MsgId")
                            : QStringLiteral("报文标识号");
    return member;
}

// Windows that no menu entry opens, with their captions.
QList<TMessageMember> offMenuMembers()
{
    static const QList<QPair<QString, QString>> table{
        {"Hvps143", "PVP结算申请信息报文"},
        {"Hvps151", "申请清算城市商业银行汇票资金报文"},
        {"Hvps153", "城市商业银行汇票申请退回业务报文"},
        {"Hvps631", "多边轧差净额结算报文"},
        {"Hvps634", "多边净额业务撤销申请报文"},
        {"Hvps635", "多边净额业务撤销应答报文"},
        {"Hvps712", "大额业务明细核对申请报文"},
        {"Hvps714", "大额业务下载申请报文"},
        {"Hvps717", "资金拆借信息下载报文"},
        {"Beps388", "代收付业务拒绝通知报文"},
        {"Beps389", "代收付业务收付款确认报文"},
        {"Beps390", "代收代付撤销申请报文"},
        {"Beps391", "代收代付撤销应答报文"},
        {"Beps395", "批量客户账户查询应答报文"},
        {"Beps396", "主动缴款查询报文"},
        {"Beps398", "主动缴款通知报文"},
        {"Beps413", "实时业务冲正申请报文"},
        {"Beps720", "小额业务对账申请报文"},
        {"Beps722", "小额业务包明细核对申请报文"},
        {"Beps724", "小额业务包下载申请报文"},
        {"Nets405", "轧差排队查询申请报文"},
        {"Cmt309", "核押错误查询报文"},
    };
    // The two netting cancellation windows are a caption and nothing else.
    static const QSet<QString> empty{"Hvps634", "Hvps635"};
    QList<TMessageMember> members;
    for (const auto &[key, caption] : table) {
        // The kind starts as Xml and memberKind's result is ignored; every key here has a known
        // prefix, so Cmt309 becomes CMT.
        TEngineKind kind = TEngineKind::Xml;
        memberKind(key, &kind);
        TMessageMember member = makeMember(key, caption, kind);
        member.onMenu = false;
        member.emptyWindow = empty.contains(key);
        // Only Nets405 loses 新增 and 删除.
        member.addAndDelete = key != QStringLiteral("Nets405");
        members.append(member);
    }
    return members;
}

QList<TMessageMember> buildMembers()
{
    QList<TMessageMember> members;
    // Menu entries whose keys have no known prefix are skipped.
    for (const TMenuEntry &entry : MessageMenuEntries()) {
        TEngineKind kind;
        if (memberKind(entry.key, &kind))
            members.append(makeMember(entry.key, entry.caption, kind));
    }
    // Off-menu members come after the menu ones, and FindMessageMember returns the first match, so
    // a key present in both resolves to its menu member.
    members.append(offMenuMembers());
    return members;
}

} // namespace

const QList<TMessageMember> &MessageMembers()
{
    // A function-local static that is built once on first use and never modified afterwards, so
    // pointers into it stay valid.
    static const QList<TMessageMember> members = buildMembers();
    return members;
}

const TMessageMember *FindMessageMember(const QString &key)
{
    // A linear scan that returns null when no member has the key.
    for (const TMessageMember &member : MessageMembers())
        if (member.key == key)
            return &member;
    return nullptr;
}
