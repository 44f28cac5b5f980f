/*
 * Checks the menu table the workbench builds its menus from. It covers the menu bar captions in
 * order, the administration entries in order, and the count and uniqueness of the message-menu
 * keys. It also covers the rules that turn a key into a window name and class. The tests call only
 * the table's free functions and share no state.
 */
#include "workbench/uMenuTable.h"

#include <QSet>
#include <gtest/gtest.h>

// MenuTable is one flat list. The administration menu is rebuilt by keeping the entries whose
// action is Administration, so the comparison checks both which entries belong and their order in
// the table.
TEST(MenuTable, MenuBarAndAdministrationMenuInOrder)
{
    EXPECT_EQ(MenuBarCaptions(), (QStringList{"系统管理", "大额来账", "小额来账", "清算来账", "公控来账", "CMT", "PKG",
                                              "回执维护"}));
    QStringList admin;
    for (const TMenuEntry &entry : MenuTable())
        if (entry.action == TMenuAction::Administration)
            admin << entry.caption;
    EXPECT_EQ(admin, (QStringList{"基础配置", "业务设置", "服务器连接设置", "用户管理", "监听连接", "查询",
                                  "仿真行切换", "仿真行参数设置", "工作日切换", "系统参数设置", "退出"}));
    // The exit entry is the one checked for a separator drawn above it.
    EXPECT_TRUE(FindMenuEntry(MenuKeys::kExit)->separatorBefore);
}

TEST(MenuTable, MessageMenusHold148EntriesWithOneKeyEach)
{
    const QList<TMenuEntry> entries = MessageMenuEntries();
    ASSERT_EQ(entries.size(), 148);
    QSet<QString> keys;
    for (const TMenuEntry &entry : entries) {
        // Each key may appear only once across all 148 message entries. The streamed key names any
        // repeat.
        EXPECT_FALSE(keys.contains(entry.key)) << entry.key.toStdString();
        keys.insert(entry.key);
        EXPECT_TRUE(IsMessageMenuKey(entry.key));
    }
    // First and last entries, and the one separator of the message menus.
    EXPECT_EQ(entries.first().path, (QStringList{"大额来账", "PVP结算申请"}));
    EXPECT_EQ(entries.first().key, QStringLiteral("Hvps144"));
    EXPECT_EQ(entries.last().caption, QStringLiteral("900-通用处理确认报文"));
    EXPECT_EQ(entries.last().key, QStringLiteral("Ret900"));
    QStringList separated;
    for (const TMenuEntry &entry : entries)
        if (entry.separatorBefore)
            separated << entry.key;
    // Exactly one message entry, Saps360, has a separator. Its path is just the submenu, so it
    // sits directly under 清算来账.
    EXPECT_EQ(separated, QStringList{"Saps360"});
    EXPECT_EQ(FindMenuEntry("Saps360")->path, QStringList{"清算来账"});
}

TEST(MenuTable, SameCaptionUnderTwoSubmenusGivesTwoKeys)
{
    // The same caption under two CMT submenus is told apart by the S on the small-value key.
    const TMenuEntry *large = FindMenuEntry("Cmt301");
    const TMenuEntry *small = FindMenuEntry("Cmt301S");
    ASSERT_TRUE(large && small);
    EXPECT_EQ(large->caption, small->caption);
    EXPECT_EQ(large->path, (QStringList{"CMT", "大额查询查复报文"}));
    EXPECT_EQ(small->path, (QStringList{"CMT", "小额查询查复报文"}));
    // Window names are the key with a prefix: Cmt301S gives frmCmt301S, and Beps121 gives
    // TfrmBeps121.
    EXPECT_EQ(WindowObjectName("Cmt301S"), QStringLiteral("frmCmt301S"));
    EXPECT_EQ(WindowClassName("Beps121"), QStringLiteral("TfrmBeps121"));
}

TEST(MenuTable, KeysOutsideTheMessageMenusOpenNoMessageWindow)
{
    // The empty key, an unknown number, a lower-case variant and administration keys are all
    // rejected, so matching is exact and case-sensitive.
    for (const char *key : {"", "Beps999", "beps121", "Exit", "Userpass"})
        EXPECT_FALSE(IsMessageMenuKey(QString::fromLatin1(key))) << key;
    // Ret604 opens as a top-level window, while a message key such as Beps121 does not.
    EXPECT_TRUE(IsTopLevelWindowKey("Ret604"));
    EXPECT_FALSE(IsTopLevelWindowKey("Beps121"));
}
