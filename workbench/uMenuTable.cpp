/*
 * Builds the program's menu as one flat, ordered table of entries, each carrying its full submenu
 * path, caption, key, action and separator flag, and answers lookups on it. buildTable fills the
 * table once; MenuTable keeps it in a function-local static, and every other function reads that
 * single copy. The table order is the menu order: MenuBarCaptions takes the top-level captions in
 * order of first appearance, and MessageMenuEntries keeps table order. FindMenuEntry maps a key to
 * its entry through a hash built on first use. The window-name helpers only add fixed prefixes to
 * a key and never consult the table.
 */
#include "workbench/uMenuTable.h"

#include <QHash>

namespace {

// One row as written in the table below; with only caption and key given, separatorBefore stays
// false.
struct TItem
{
    QString caption;
    QString key;
    bool separatorBefore = false;
};

// Only MenuTable calls this, so the table is built once per run, however often the lookups are
// called.
QList<TMenuEntry> buildTable()
{
    QList<TMenuEntry> table;
    // Appends every item under the same path and action, so one call fills one submenu. The action
    // defaults to MessageWindow, so only calls that pass another action (the system menu) produce
    // entries that MessageMenuEntries leaves out.
    auto add = [&table](const QStringList &path, std::initializer_list<TItem> items,
                        TMenuAction action = TMenuAction::MessageWindow) {
        // The brace list follows TMenuEntry's field order: path, caption, key, action,
        // separatorBefore.
        for (const TItem &item : items)
            table.append({path, item.caption, item.key, action, item.separatorBefore});
    };

    using namespace MenuKeys;
    // The system menu comes first, so its caption is the first that MenuBarCaptions returns. It
    // passes TMenuAction::Administration, so these keys fail IsMessageMenuKey. Only 退出 sets
    // separatorBefore, which puts a divider above it.
    add({QStringLiteral("系统管理")},
        {
            {QStringLiteral("基础配置"), kConfig},
            {QStringLiteral("业务设置"), kBusinessSet},
            {QStringLiteral("服务器连接设置"), kServers},
            {QStringLiteral("用户管理"), kUsers},
            {QStringLiteral("监听连接"), kListeningConsole},
            {QStringLiteral("查询"), kSearch},
            {QStringLiteral("仿真行切换"), kBankExchange},
            {QStringLiteral("仿真行参数设置"), kBankParams},
            {QStringLiteral("工作日切换"), kWorkDate},
            {QStringLiteral("系统参数设置"), kSysParams},
            {QStringLiteral("退出"), kExit, true},
        },
        TMenuAction::Administration);

    // The message menus; a submenu stands where its first entry stands.
    add({QStringLiteral("大额来账"), QStringLiteral("PVP结算申请")},
        {
            {QStringLiteral("144-PVP结算应答信息报文"), QStringLiteral("Hvps144")},
        });
    // Each submenu of 大额来账 is its own add call with a two-element path; the entries share the path
    // but are not grouped by any other means.
    add({QStringLiteral("大额来账"), QStringLiteral("多边扎差/净额报文")},
        {
            {QStringLiteral("633-多边扎差净额结算借贷通知报文"), QStringLiteral("Hvps633")},
        });
    add({QStringLiteral("大额来账"), QStringLiteral("大额业务报文")},
        {
            {QStringLiteral("711-大额业务汇总核对报文"), QStringLiteral("Hvps711")},
            {QStringLiteral("713-大额业务明细核对应答报文"), QStringLiteral("Hvps713")},
            {QStringLiteral("715-大额业务下载应答报文"), QStringLiteral("Hvps715")},
        });
    // The plain entries of 大额来账 are appended after its three submenus, so in table order the
    // submenus come first.
    add({QStringLiteral("大额来账")},
        {
            {QStringLiteral("111-客户发起汇兑业务"), QStringLiteral("Hvps111")},
            {QStringLiteral("112-金融机构发起汇兑业务"), QStringLiteral("Hvps112")},
            {QStringLiteral("141-即时转账报文"), QStringLiteral("Hvps141")},
            {QStringLiteral("142-即时转账排队/撤销通知报文"), QStringLiteral("Hvps142")},
            {QStringLiteral("152-城市商业银行汇票全额兑付通知报文"), QStringLiteral("Hvps152")},
            {QStringLiteral("154-取现回执报文"), QStringLiteral("Hvps154")},
            {QStringLiteral("716-大额预对账报文"), QStringLiteral("Hvps716")},
        });
    // 小额来账 follows the same layout: six submenus first, then its plain entries at 363.
    add({QStringLiteral("小额来账"), QStringLiteral("贷记")},
        {
            {QStringLiteral("121-客户发起普通贷记业务报文"), QStringLiteral("Beps121")},
            {QStringLiteral("122-金融机构发起普通贷记业务报文"), QStringLiteral("Beps122")},
            {QStringLiteral("123-实时贷记业务报文"), QStringLiteral("Beps123")},
            {QStringLiteral("124-实时贷记回执业务报文"), QStringLiteral("Beps124")},
            {QStringLiteral("125-定期贷记业务报文"), QStringLiteral("Beps125")},
        });
    add({QStringLiteral("小额来账"), QStringLiteral("借记")},
        {
            {QStringLiteral("127-普通借记业务报文"), QStringLiteral("Beps127")},
            {QStringLiteral("128-普通借记业务回执报文"), QStringLiteral("Beps128")},
            {QStringLiteral("131-实时借记业务报文"), QStringLiteral("Beps131")},
            {QStringLiteral("132-实时借记业务回执报文"), QStringLiteral("Beps132")},
            {QStringLiteral("133-定期借记业务报文"), QStringLiteral("Beps133")},
            {QStringLiteral("134-定期借记业务回执报文"), QStringLiteral("Beps134")},
            {QStringLiteral("411-借记业务止付申请报文"), QStringLiteral("Beps411")},
            {QStringLiteral("412-借记业务止付应答报文"), QStringLiteral("Beps412")},
        });
    add({QStringLiteral("小额来账"), QStringLiteral("批量")},
        {
            {QStringLiteral("380-批量代收业务报文"), QStringLiteral("Beps380")},
            {QStringLiteral("381-批量代收业务回执报文"), QStringLiteral("Beps381")},
            {QStringLiteral("382-批量代付业务报文"), QStringLiteral("Beps382")},
            {QStringLiteral("383-批量代付业务回执报文"), QStringLiteral("Beps383")},
            {QStringLiteral("392-批量客户签约协议管理报文"), QStringLiteral("Beps392")},
            {QStringLiteral("393-批量客户签约协议管理应答报文"), QStringLiteral("Beps393")},
            {QStringLiteral("394-批量客户账户信息查询报文"), QStringLiteral("Beps394")},
        });
    add({QStringLiteral("小额来账"), QStringLiteral("代收/代付")},
        {
            {QStringLiteral("384-实时代收业务报文"), QStringLiteral("Beps384")},
            {QStringLiteral("385-实时代收业务回执报文"), QStringLiteral("Beps385")},
            {QStringLiteral("386-实时代付业务报文"), QStringLiteral("Beps386")},
            {QStringLiteral("387-实时代付业务回执报文"), QStringLiteral("Beps387")},
        });
    add({QStringLiteral("小额来账"), QStringLiteral("主动缴款业务")},
        {
            {QStringLiteral("397-主动缴款查询应答报文"), QStringLiteral("Beps397")},
            {QStringLiteral("399-主动缴款通知应答报文"), QStringLiteral("Beps399")},
        });
    add({QStringLiteral("小额来账"), QStringLiteral("小额")},
        {
            {QStringLiteral("721-小额业务包汇总核对报文"), QStringLiteral("Beps721")},
            {QStringLiteral("723-小额业务包明细核对应答报文"), QStringLiteral("Beps723")},
            {QStringLiteral("725-小额业务包下载申请应答报文"), QStringLiteral("Beps725")},
            {QStringLiteral("726-小额预对账报文"), QStringLiteral("Beps726")},
        });
    // These carry the one-element path, so they sit directly under 小额来账 and not in a submenu.
    add({QStringLiteral("小额来账")},
        {
            {QStringLiteral("130-CIS通用回执业务报文"), QStringLiteral("Beps130")},
            {QStringLiteral("403-发票打印申请报文"), QStringLiteral("Beps403")},
            {QStringLiteral("404-发票打印回应报文"), QStringLiteral("Beps404")},
            {QStringLiteral("414-实时业务冲正应答报文"), QStringLiteral("Beps414")},
            {QStringLiteral("415-实时业务冲正通知报文"), QStringLiteral("Beps415")},
            {QStringLiteral("418-支票存管理报文"), QStringLiteral("Beps418")},
            {QStringLiteral("419-支票圈存管理应答报文"), QStringLiteral("Beps419")},
        });
    // Setting separatorBefore on the 360 entry draws a divider above it within 清算来账; the keys
    // before it start with Nets and the ones from 360 on start with Saps until 406.
    add({QStringLiteral("清算来账")},
        {
            {QStringLiteral("351-净借记限额查询应答报文"), QStringLiteral("Nets351")},
            {QStringLiteral("355-净借记限额可用额度预警通知报文"), QStringLiteral("Nets355")},
            {QStringLiteral("356-净借记限额管理通知报文"), QStringLiteral("Nets356")},
            {QStringLiteral("360-筹措资金通知报文"), QStringLiteral("Saps360"), true},
            {QStringLiteral("362-余额告警通知报文"), QStringLiteral("Saps362")},
            {QStringLiteral("364-清算排队查询应答报文"), QStringLiteral("Saps364")},
            {QStringLiteral("367-清算账户信息查询应答报文"), QStringLiteral("Saps367")},
            {QStringLiteral("369-开户单位全面流动性应答报文"), QStringLiteral("Saps369")},
            {QStringLiteral("372-账户管理通知报文"), QStringLiteral("Saps372")},
            {QStringLiteral("374-清算账户自动拆借管理"), QStringLiteral("Saps374")},
            {QStringLiteral("375-清算账户自动拆借管理应答报文"), QStringLiteral("Saps375")},
            {QStringLiteral("406-轧差排队查询应答报文"), QStringLiteral("Nets406")},
            {QStringLiteral("603-小额/网银净额清算通知报文"), QStringLiteral("Saps603")},
            {QStringLiteral("604-清算回执报文"), QStringLiteral("Saps604")},
            {QStringLiteral("606-清算账户记账通知报文"), QStringLiteral("Saps606")},
            {QStringLiteral("607-日间透支计息扣款通知报文"), QStringLiteral("Saps607")},
            {QStringLiteral("608-计费与返还清单报文"), QStringLiteral("Saps608")},
            {QStringLiteral("615-资金池/自动拆借管理查询应答报文"), QStringLiteral("Saps615")},
            {QStringLiteral("736-清算账户日报表下载报文"), QStringLiteral("Saps736")},
        });
    // Every key here carries the Ccms prefix, although captions such as 303 also appear under CMT;
    // the keys stay distinct, so FindMenuEntry returns a different entry for each.
    add({QStringLiteral("公控来账")},
        {
            {QStringLiteral("303-自由格式报文"), QStringLiteral("Ccms303")},
            {QStringLiteral("308-业务撤销应答报文"), QStringLiteral("Ccms308")},
            {QStringLiteral("310-通用非签名信息业务"), QStringLiteral("Ccms310")},
            {QStringLiteral("311-通用非签名信息业务应答报文"), QStringLiteral("Ccms311")},
            {QStringLiteral("312-通用签名信息业务报文"), QStringLiteral("Ccms312")},
            {QStringLiteral("313-通用签名信息业务应答报文"), QStringLiteral("Ccms313")},
            {QStringLiteral("314-业务查询报文"), QStringLiteral("Ccms314")},
            {QStringLiteral("315-业务查复报文"), QStringLiteral("Ccms315")},
            {QStringLiteral("317-业务状态查询应答报文"), QStringLiteral("Ccms317")},
            {QStringLiteral("318-业务退回申请报文"), QStringLiteral("Ccms318")},
            {QStringLiteral("319-业务退回应答报文"), QStringLiteral("Ccms319")},
            {QStringLiteral("801-系统状态变更通知报文"), QStringLiteral("Ccms801")},
            {QStringLiteral("803-参与机构状态变更通知报文"), QStringLiteral("Ccms803")},
            {QStringLiteral("806-登录/退出应答报文"), QStringLiteral("Ccms806")},
            {QStringLiteral("807-强制离线通知报文"), QStringLiteral("Ccms807")},
            {QStringLiteral("809-停启运通知报文"), QStringLiteral("Ccms809")},
            {QStringLiteral("900-通用处理确认报文"), QStringLiteral("Ccms900")},
            {QStringLiteral("903-数字证书绑定管理通知报文"), QStringLiteral("Ccms903")},
            {QStringLiteral("906-业务种类与类型管理报文"), QStringLiteral("Ccms906")},
            {QStringLiteral("907-系统参数变更报文"), QStringLiteral("Ccms907")},
            {QStringLiteral("911-报文丢弃通知报文"), QStringLiteral("Ccms911")},
            {QStringLiteral("913-CIS代理行变更通知报文"), QStringLiteral("Ccms913")},
            {QStringLiteral("915-业务权限变更通知报文"), QStringLiteral("Ccms915")},
            {QStringLiteral("916-行名行号变更通知报文"), QStringLiteral("Ccms916")},
            {QStringLiteral("917-基础信息变更通知报文"), QStringLiteral("Ccms917")},
            {QStringLiteral("921-数字证书下载应答报文"), QStringLiteral("Ccms921")},
            {QStringLiteral("926-业务金额上限下发报文"), QStringLiteral("Ccms926")},
            {QStringLiteral("990-通信级确认报文"), QStringLiteral("Ccms990")},
            {QStringLiteral("992-探测回应报文"), QStringLiteral("Ccms992")},
        });
    // The CMT menu has only submenus and no plain entries of its own.
    add({QStringLiteral("CMT"), QStringLiteral("贷记报文")},
        {
            {QStringLiteral("100-汇兑支付报文"), QStringLiteral("Cmt100")},
            {QStringLiteral("101-委托收款（划回）支付报文"), QStringLiteral("Cmt101")},
            {QStringLiteral("102-托收承付（划回）支付报文"), QStringLiteral("Cmt102")},
            {QStringLiteral("103-国库资金汇划（贷记）支付报文"), QStringLiteral("Cmt103")},
            {QStringLiteral("105-银行间同业拆借支付报文"), QStringLiteral("Cmt105")},
            {QStringLiteral("108-退汇支付报文"), QStringLiteral("Cmt108")},
            {QStringLiteral("112-旅行支票支付报文"), QStringLiteral("Cmt112")},
            {QStringLiteral("122-清算银行汇票资金报文"), QStringLiteral("Cmt122")},
            {QStringLiteral("123-银行汇票多余资金划回报文"), QStringLiteral("Cmt123")},
            {QStringLiteral("124-银行汇票未用退回资金报文"), QStringLiteral("Cmt124")},
            {QStringLiteral("232-即时转账借贷通知报文"), QStringLiteral("Cmt232")},
            {QStringLiteral("233-即时转账排队通知报文"), QStringLiteral("Cmt233")},
            {QStringLiteral("234-即时转账撤销通知报文"), QStringLiteral("Cmt234")},
            {QStringLiteral("407-质押融资支付通知报文"), QStringLiteral("Cmt407")},
            {QStringLiteral("408-质押融资扣款支付通知报文"), QStringLiteral("Cmt408")},
        });
    add({QStringLiteral("CMT"), QStringLiteral("大额查询查复报文")},
        {
            {QStringLiteral("301-查询报文"), QStringLiteral("Cmt301")},
            {QStringLiteral("302-查复报文"), QStringLiteral("Cmt302")},
            {QStringLiteral("303-自由格式报文"), QStringLiteral("Cmt303")},
            {QStringLiteral("310-核押错误查复报文"), QStringLiteral("Cmt310")},
        });
    add({QStringLiteral("CMT"), QStringLiteral("撤销退回冲正止付报文")},
        {
            {QStringLiteral("313-申请退回报文"), QStringLiteral("Cmt313")},
            {QStringLiteral("314-业务退回应答报文"), QStringLiteral("Cmt314")},
            {QStringLiteral("319-小额业务退回申请报文"), QStringLiteral("Cmt319")},
            {QStringLiteral("320-小额业务退回应答报文"), QStringLiteral("Cmt320")},
            {QStringLiteral("324-实时业务冲正应答报文"), QStringLiteral("Cmt324")},
            {QStringLiteral("325-实时业务冲正通知报文"), QStringLiteral("Cmt325")},
            {QStringLiteral("327-借记业务止付申请报文"), QStringLiteral("Cmt327")},
            {QStringLiteral("328-借记业务止付应答报文"), QStringLiteral("Cmt328")},
        });
    add({QStringLiteral("CMT"), QStringLiteral("通用回复报文")},
        {
            {QStringLiteral("253-大额或即时转账清算结果返回报文"), QStringLiteral("Cmt253")},
            {QStringLiteral("910-通用回应报文"), QStringLiteral("Cmt910")},
            {QStringLiteral("920-小额批量包处理确认通知报文"), QStringLiteral("Cmt920")},
            {QStringLiteral("911-通用报文处理确认报文"), QStringLiteral("Cmt911")},
        });
    // These captions repeat those at 445, but the keys end in S (Cmt301 against Cmt301S), so each
    // key still maps to exactly one entry in FindMenuEntry's index.
    add({QStringLiteral("CMT"), QStringLiteral("小额查询查复报文")},
        {
            {QStringLiteral("301-查询报文"), QStringLiteral("Cmt301S")},
            {QStringLiteral("302-查复报文"), QStringLiteral("Cmt302S")},
            {QStringLiteral("303-自由格式报文"), QStringLiteral("Cmt303S")},
        });
    // A top-level menu with a single entry; it still counts as a menu-bar caption.
    add({QStringLiteral("PKG")},
        {
            {QStringLiteral("一代小额报文"), QStringLiteral("PkgMain")},
        });
    // All keys under 回执维护 start with Ret, so IsTopLevelWindowKey returns true for each of them.
    // They still use the MessageWindow action, so they also appear in MessageMenuEntries.
    add({QStringLiteral("回执维护"), QStringLiteral("二代大额")},
        {
            {QStringLiteral("604-清算回执"), QStringLiteral("Ret604")},
            {QStringLiteral("900-通用处理确认报文"), QStringLiteral("Ret333")},
        });
    add({QStringLiteral("回执维护"), QStringLiteral("二代小额")},
        {
            {QStringLiteral("124-实时贷记回执业务报文"), QStringLiteral("Ret124")},
            {QStringLiteral("128-普通借记业务回执报文"), QStringLiteral("Ret128")},
            {QStringLiteral("132-实时借记业务回执报文"), QStringLiteral("Ret132")},
            {QStringLiteral("134-定期借记业务回执报文"), QStringLiteral("Ret134")},
            {QStringLiteral("393-批量客户签约协议管理应答报文"), QStringLiteral("Ret393")},
            {QStringLiteral("395-批量客户账户查询应答报文"), QStringLiteral("Ret395")},
            {QStringLiteral("397-主动缴款查询应答报文"), QStringLiteral("Ret397")},
            {QStringLiteral("399-主动缴款通知应答报文"), QStringLiteral("Ret399")},
            {QStringLiteral("404-发票打印回应报文"), QStringLiteral("Ret404")},
            {QStringLiteral("412-借记业务止付应答报文"), QStringLiteral("Ret412")},
            {QStringLiteral("419-支票圈存管理应答报文"), QStringLiteral("Ret419")},
            {QStringLiteral("603-小额/网银净额清算通知报文"), QStringLiteral("Ret603")},
            {QStringLiteral("713-大额业务明细核对应答报文"), QStringLiteral("Ret713")},
            {QStringLiteral("900-通用处理确认报文"), QStringLiteral("Ret900")},
        });
    // Returned by value into the static in MenuTable, which then holds the only copy.
    return table;
}

} // namespace

// The static is initialised on the first call, and C++ makes that initialisation happen once even
// under concurrent first calls. The returned reference stays valid for the life of the program,
// which is what lets FindMenuEntry hand out pointers into it.
const QList<TMenuEntry> &MenuTable()
{
    static const QList<TMenuEntry> table = buildTable();
    return table;
}

// Returns a copy holding only the MessageWindow entries, in table order; every 系统管理 entry is
// dropped, and all the others are kept.
QList<TMenuEntry> MessageMenuEntries()
{
    QList<TMenuEntry> entries;
    for (const TMenuEntry &entry : MenuTable())
        if (entry.action == TMenuAction::MessageWindow)
            entries.append(entry);
    return entries;
}

// Keeps the first path element of each entry in order of first appearance. With the table above
// this gives eight captions: 系统管理, 大额来账, 小额来账, 清算来账, 公控来账, CMT, PKG, 回执维护. The call to
// path.first() assumes a non-empty path, which every add call above supplies.
QStringList MenuBarCaptions()
{
    QStringList captions;
    for (const TMenuEntry &entry : MenuTable())
        if (!captions.contains(entry.path.first()))
            captions.append(entry.path.first());
    return captions;
}

// Returns a pointer into the static table, or nullptr when the key is not in it. The comparison is
// exact and case-sensitive, so "cmt100" is not found.
const TMenuEntry *FindMenuEntry(const QString &key)
{
    // Built once on the first lookup. It stores each entry's index rather than a pointer, and
    // QHash::insert replaces an existing key, so if a key appeared twice the later entry would
    // win.
    static const QHash<QString, qsizetype> byKey = [] {
        QHash<QString, qsizetype> index;
        for (qsizetype i = 0; i < MenuTable().size(); ++i)
            index.insert(MenuTable().at(i).key, i);
        return index;
    }();
    const auto found = byKey.constFind(key);
    // The index is converted back to an address in MenuTable, which is never modified after it is
    // built, so the pointer does not dangle.
    return found == byKey.constEnd() ? nullptr : &MenuTable().at(*found);
}

// False both for unknown keys and for system-menu keys; only a known key with the MessageWindow
// action passes.
bool IsMessageMenuKey(const QString &key)
{
    const TMenuEntry *entry = FindMenuEntry(key);
    return entry && entry->action == TMenuAction::MessageWindow;
}

// Decided from the key's text alone, case-sensitively: "Ret604" gives true, "Hvps711" gives false,
// and so does any key that is not in the table but lacks the prefix.
bool IsTopLevelWindowKey(const QString &key)
{
    return key.startsWith(QStringLiteral("Ret"));
}

// The key is used as it stands, so "Hvps144" gives "frmHvps144"; no check is made that the key is
// in the table.
QString WindowObjectName(const QString &key)
{
    return QStringLiteral("frm") + key;
}

// Adds the "Tfrm" prefix, so "Cmt301S" gives "TfrmCmt301S"; this is the same key with a prefix one
// letter longer than the one WindowObjectName uses.
QString WindowClassName(const QString &key)
{
    return QStringLiteral("Tfrm") + key;
}
