/*
 * Checks the message-member table against the menu table. Every message key on the menus has a
 * member, members that are off the menus have no menu entry, and the total member count equals the
 * two groups together. Table-driven cases then pin the per-type settings that make windows behave
 * differently: engine kind, batch flag, store style, regeneration, query filter and list-window
 * options. All lookups go through FindMessageMember, which gives null for keys without a member.
 */
#include "workbench/uMenuTable.h"
#include "workbench/uMessageMembers.h"

#include <gtest/gtest.h>

TEST(MessageMembers, EveryMessageKeyOfTheMenusIsAMember)
{
    int keys = 0;
    for (const TMenuEntry &entry : MessageMenuEntries()) {
        // A key is a message key when it starts with one of these six prefixes. Each such key must
        // have a member, and every other entry, such as Ret900, must not.
        const bool message = entry.key.startsWith("Hvps") || entry.key.startsWith("Beps") || entry.key.startsWith("Ccms")
                             || entry.key.startsWith("Saps") || entry.key.startsWith("Nets") || entry.key.startsWith("Cmt");
        EXPECT_EQ(FindMessageMember(entry.key) != nullptr, message) << entry.key.toStdString();
        // The bool adds 1 for each message key, so keys counts the members the menus reach.
        keys += message;
    }
    // and the windows no menu entry opens
    QStringList offMenu;
    for (const TMessageMember &member : MessageMembers())
        if (!member.onMenu) {
            offMenu << member.key;
            EXPECT_EQ(FindMenuEntry(member.key), nullptr) << member.key.toStdString();
        }
    // The 22 off-menu members include keys from three different prefixes.
    EXPECT_EQ(offMenu.size(), 22);
    EXPECT_TRUE(offMenu.contains("Nets405") && offMenu.contains("Hvps712") && offMenu.contains("Cmt309"));
    EXPECT_EQ(MessageMembers().size(), 153);
    // The 153 members split into the menus' message keys and the 22 off-menu ones, so none is
    // counted twice and none is missing.
    EXPECT_EQ(MessageMembers().size(), keys + offMenu.size());
    EXPECT_EQ(FindMessageMember("PkgMain"), nullptr);
    EXPECT_EQ(FindMessageMember("Ret900"), nullptr);
}

TEST(MessageMembers, TheWaysInWhichWindowsDiffer)
{
    struct Case
    {
        QString key;
        QString type;
        QString caption;
        TEngineKind engine;
        bool batch;
        TStoreStyle style;
        bool regenerate;
        QString filterTag;
        QString filterName;
    };
    // The type code need not come from the key: Cmt302S builds type 322. XML types filter on an
    // element name and CMT types on a field tag, each paired with the field name it filters by.
    const Case cases[] = {
        {"Hvps111", "111", "客户发起汇兑业务", TEngineKind::Xml, false, TStoreStyle::ReportAndClose, true, "MsgId", "报文标识号"},
        {"Beps121", "121", "客户发起普通贷记业务报文", TEngineKind::Xml, true, TStoreStyle::CloseOnSuccess, false, "MsgId", "报文标识号"},
        {"Beps123", "123", "实时贷记业务报文", TEngineKind::Xml, false, TStoreStyle::CloseOnSuccess, true, "MsgId", "报文标识号"},
        {"Ccms310", "310", "通用非签名信息业务", TEngineKind::Xml, false, TStoreStyle::CloseOnSuccess, false, "MsgId", "MsgId"},
        {"Ccms317", "317", "业务状态查询应答报文", TEngineKind::Xml, false, TStoreStyle::ReportAndClose, true, "Id", "报文标识号"},
        {"Cmt100", "100", "汇兑支付报文", TEngineKind::Cmt, false, TStoreStyle::Cmt, false, "011", "发起清算行行号"},
        {"Cmt302S", "322", "查复报文", TEngineKind::Cmt, false, TStoreStyle::Cmt, false, "CJ1", "查复日期"},
        {"Cmt920", "920", "小额批量包处理确认通知报文", TEngineKind::Cmt, false, TStoreStyle::Cmt, false, "30A", "委托日期"},
    };
    for (const Case &c : cases) {
        const TMessageMember *member = FindMessageMember(c.key);
        ASSERT_NE(member, nullptr) << c.key.toStdString();
        EXPECT_EQ(member->typeCode, c.type) << c.key.toStdString();
        EXPECT_EQ(member->caption, c.caption) << c.key.toStdString();
        EXPECT_EQ(member->engine, c.engine) << c.key.toStdString();
        EXPECT_EQ(member->batch, c.batch) << c.key.toStdString();
        EXPECT_EQ(member->style, c.style) << c.key.toStdString();
        EXPECT_EQ(member->regenerate, c.regenerate) << c.key.toStdString();
        EXPECT_EQ(member->filterTag, c.filterTag) << c.key.toStdString();
        EXPECT_EQ(member->filterName, c.filterName) << c.key.toStdString();
    }
    // The S suffix marks the small-value variant of a CMT type, and the plain key is not
    // small-value.
    EXPECT_TRUE(FindMessageMember("Cmt302S")->smallValue);
    EXPECT_FALSE(FindMessageMember("Cmt302")->smallValue);
    // Beps128 carries one package field. Ccms314 saves in window mode.
    EXPECT_EQ(FindMessageMember("Beps128")->packageFields, QStringList{"原报文标识号"});
    EXPECT_TRUE(FindMessageMember("Ccms314")->saveInWindowMode);
}

// How list windows differ in what they do around the engine.
TEST(MessageMembers, TheWaysInWhichListWindowsDiffer)
{
    struct Case
    {
        QString key;
        TAddRefresh refresh;
        QString addButton;
        bool trim;
        QString openFailure;
        QString showFailure;
        TMessageKind boxKind;
    };
    // Hvps711 alone never refreshes after adding. The Hvps71x types trim the query and put their
    // caption before their failure texts. Two types name their add button btn_add. Cmt100 alone
    // among these shows information boxes.
    const Case cases[] = {
        {"Hvps111", TAddRefresh::Always, "btnAdd", false, "获取数据失败！", "", TMessageKind::Plain},
        {"Hvps711", TAddRefresh::Never, "btnAdd", true, "大额业务汇总核对报文---获取数据失败！",
         "大额业务汇总核对报文---加载数据失败！", TMessageKind::Plain},
        {"Hvps712", TAddRefresh::Always, "btnAdd", true, "大额业务明细核对申请报文---获取数据失败！",
         "大额业务明细核对申请报文---加载数据失败！", TMessageKind::Plain},
        {"Hvps715", TAddRefresh::Always, "btnAdd", true, "大额业务下载应答报文---获取数据失败！",
         "大额业务下载应答报文---加载数据失败！", TMessageKind::Plain},
        {"Beps121", TAddRefresh::WhenSaved, "btn_add", false, "获取数据失败！", "", TMessageKind::Plain},
        {"Beps123", TAddRefresh::WhenSaved, "btnAdd", false, "获取数据失败！", "", TMessageKind::Plain},
        {"Ccms900", TAddRefresh::WhenSaved, "btnAdd", false, "获取数据失败！", "", TMessageKind::Plain},
        {"Saps369", TAddRefresh::WhenSaved, "btn_add", false, "获取数据失败！", "", TMessageKind::Plain},
        {"Nets405", TAddRefresh::WhenSaved, "btn_add", false, "获取数据失败！", "", TMessageKind::Plain},
        {"Cmt100", TAddRefresh::Always, "btnAdd", false, "获取数据失败！", "", TMessageKind::Information},
    };
    for (const Case &c : cases) {
        const TMessageMember *member = FindMessageMember(c.key);
        ASSERT_NE(member, nullptr) << c.key.toStdString();
        EXPECT_EQ(member->addRefresh, c.refresh) << c.key.toStdString();
        EXPECT_EQ(member->addButton, c.addButton) << c.key.toStdString();
        EXPECT_EQ(member->trimQuery, c.trim) << c.key.toStdString();
        EXPECT_EQ(member->openFailure, c.openFailure) << c.key.toStdString();
        EXPECT_EQ(member->showFailure, c.showFailure) << c.key.toStdString();
        EXPECT_EQ(member->boxKind, c.boxKind) << c.key.toStdString();
        // The modeless detail and the missing add and delete are each checked against the one key
        // that differs from the rest.
        EXPECT_EQ(member->modelessDetail, c.key == "Hvps711") << c.key.toStdString();
        EXPECT_EQ(member->addAndDelete, c.key != "Nets405") << c.key.toStdString();
    }
    // Hvps634 and Hvps635 open empty windows yet keep their own captions.
    for (const QString key : {"Hvps634", "Hvps635"}) {
        const TMessageMember *member = FindMessageMember(key);
        ASSERT_NE(member, nullptr);
        EXPECT_TRUE(member->emptyWindow);
    }
    EXPECT_EQ(FindMessageMember("Hvps634")->caption, "多边净额业务撤销申请报文");
    EXPECT_EQ(FindMessageMember("Hvps635")->caption, "多边净额业务撤销应答报文");
    EXPECT_EQ(FindMessageMember("Nets405")->typeCode, "405");
}
