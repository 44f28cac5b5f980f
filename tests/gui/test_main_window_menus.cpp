/*
 * Tests of the main frame's menus, MDI child windows, top-level windows and administrative
 * follow-ups. The fixture writes a server-role config, loads parameters and fills the status bar
 * before each test, so panels start at the loaded bank and work date. Menu entries are triggered
 * through MenuAction by key. Child windows are then found through FindChildWindow and the MDI
 * list. ApplyAdminFollowUp is fed flags for work-date, bank or parameter changes.
 */
#include "GuiTestHelpers.h"
#include "ModalScript.h"
#include "TestRuntime.h"

#include "base/uConfigIni.h"
#include "base/uSettings.h"
#include "data/uParams.h"
#include "gui/uFrmWorkDateChange.h"
#include "gui/uLogin.h"
#include "gui/uMain.h"
#include "gui/uPlaceholderWindow.h"
#include "gui/uUser.h"
#include "workbench/uMenuTable.h"
#include "workbench/uMessageMembers.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <gtest/gtest.h>

namespace {

class MainWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
        LoadParams();
        window.RefreshStatusBar();
    }

    // Reads panels StatusPanel1 to StatusPanel4 by object name; in these tests index 0 holds the
    // bank and index 1 the work date.
    QStringList panels() const
    {
        QStringList texts;
        for (int i = 1; i <= 4; ++i)
            texts << window.statusBar()->findChild<QLabel *>(QStringLiteral("StatusPanel%1").arg(i))->text();
        return texts;
    }
    QList<QMdiSubWindow *> children() const { return window.MdiArea()->subWindowList(); }
    // Top-level windows of the key the frame owns.
    QList<QWidget *> topLevel(const QString &key) const
    {
        QList<QWidget *> found;
        // Only direct children that are windows and visible count, so a closed top-level window
        // drops out of the result.
        for (QWidget *widget : window.findChildren<QWidget *>(WindowObjectName(key), Qt::FindDirectChildrenOnly))
            if (widget->isWindow() && widget->isVisible())
                found << widget;
        return found;
    }

    TestRuntime runtime;
    TfrmMain window;
};

} // namespace

TEST_F(MainWindowTest, MenuBarIsBuiltFromTheTableInItsOrder)
{
    QStringList bar;
    for (QAction *action : window.menuBar()->actions())
        bar << action->text();
    EXPECT_EQ(bar, MenuBarCaptions());

    // Walk the menus as a tester sees them: every entry in table order, with
    // its submenu path.
    QList<TMenuEntry> seen;
    // Recurses into submenus, extending the path with each submenu caption, skips separators, and
    // takes an entry's key from its object name less the first three characters.
    std::function<void(QMenu *, QStringList)> walk = [&](QMenu *menu, QStringList path) {
        for (QAction *action : menu->actions()) {
            if (action->menu())
                walk(action->menu(), path + QStringList{action->text()});
            else if (!action->isSeparator())
                seen.append({path, action->text(), action->objectName().mid(3)});
        }
    };
    for (QAction *action : window.menuBar()->actions())
        walk(action->menu(), {action->text()});
    // Sizes are asserted equal first, so at(i) in the loop stays in range for both lists.
    ASSERT_EQ(seen.size(), MenuTable().size());
    for (qsizetype i = 0; i < seen.size(); ++i) {
        const TMenuEntry &entry = MenuTable().at(i);
        EXPECT_EQ(seen.at(i).key, entry.key) << i;
        EXPECT_EQ(seen.at(i).caption, entry.caption) << entry.key.toStdString();
        EXPECT_EQ(seen.at(i).path, entry.path) << entry.key.toStdString();
    }
}

TEST_F(MainWindowTest, EveryMessageEntryOpensItsWindow)
{
    for (const TMenuEntry &entry : MessageMenuEntries()) {
        SCOPED_TRACE(entry.key.toStdString());
        QAction *action = window.MenuAction(entry.key);
        ASSERT_NE(action, nullptr);
        action->trigger();
        // Top-level windows are closed at once, so the next key's lookup finds only its own
        // window; MDI children stay open and must come up maximised and active.
        if (IsTopLevelWindowKey(entry.key)) {
            const QList<QWidget *> windows = topLevel(entry.key);
            ASSERT_EQ(windows.size(), 1);
            EXPECT_EQ(windows.first()->windowTitle(), entry.caption);
            windows.first()->close();
        } else {
            QMdiSubWindow *child = window.FindChildWindow(entry.key);
            ASSERT_NE(child, nullptr);
            EXPECT_EQ(child->widget()->objectName(), WindowObjectName(entry.key));
            const TMessageMember *member = FindMessageMember(entry.key);
            // The child's title is the member's caption when the key has a member, otherwise the
            // menu caption.
            EXPECT_EQ(child->widget()->windowTitle(), member ? member->caption : entry.caption);
            EXPECT_TRUE(child->isMaximized());
            EXPECT_EQ(window.MdiArea()->activeSubWindow(), child);
        }
    }
    // One child window per non-"Ret" key.
    EXPECT_EQ(children().size(), 148 - 16);
    window.CloseAllChildWindows();
    // Delivering deferred deletes lets windows whose deletion is still pending leave the subwindow
    // list before it is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(children().isEmpty());
}

TEST_F(MainWindowTest, ChoosingAnEntryAgainBringsItsWindowForward)
{
    // Triggering an entry again activates the existing child instead of adding one, so the count
    // stays 2.
    window.MenuAction("Beps121")->trigger();
    window.MenuAction("Hvps711")->trigger();
    EXPECT_EQ(window.MdiArea()->activeSubWindow(), window.FindChildWindow("Hvps711"));
    window.MenuAction("Beps121")->trigger();
    EXPECT_EQ(children().size(), 2);
    EXPECT_EQ(window.MdiArea()->activeSubWindow(), window.FindChildWindow("Beps121"));

    // A minimised one comes back maximised.
    QMdiSubWindow *child = window.FindChildWindow("Beps121");
    child->showMinimized();
    ASSERT_TRUE(child->isMinimized());
    window.MenuAction("Beps121")->trigger();
    EXPECT_TRUE(child->isMaximized());
    EXPECT_EQ(children().size(), 2);

    // Same caption, another submenu: another window.
    window.MenuAction("Cmt301")->trigger();
    window.MenuAction("Cmt301S")->trigger();
    EXPECT_NE(window.FindChildWindow("Cmt301"), window.FindChildWindow("Cmt301S"));
    EXPECT_EQ(children().size(), 4);
}

TEST_F(MainWindowTest, ReceiptWindowsOpenAnewAndUnknownKeysOpenNothing)
{
    // Each trigger of a "Ret" key opens another top-level window and leaves the MDI area empty.
    window.MenuAction("Ret604")->trigger();
    window.MenuAction("Ret604")->trigger();
    EXPECT_EQ(topLevel("Ret604").size(), 2);
    EXPECT_TRUE(children().isEmpty());

    // An unknown message key and a non-message key both yield nullptr and open nothing.
    EXPECT_EQ(window.OpenChildWindow("Beps999"), nullptr);
    EXPECT_EQ(window.OpenChildWindow("Userpass"), nullptr);
    EXPECT_TRUE(children().isEmpty());

    // Closing every child leaves the top-level windows alone.
    window.OpenChildWindow("Beps121");
    window.CloseAllChildWindows();
    EXPECT_EQ(topLevel("Ret604").size(), 2);
}

TEST_F(MainWindowTest, WorkDateChangeReloadsClosesAndRefreshes)
{
    window.OpenChildWindow("Beps121");
    window.OpenChildWindow("Hvps111");
    // Only the stored parameter changes here; the panel keeps the loaded date until a follow-up
    // reloads it.
    SetParam(kCurrentWorkDate, "20130107");
    EXPECT_EQ(panels().at(1), QStringLiteral("当前工作日：2013-01-01"));

    // A default follow-up has no flag set, so windows and status bar stay as they were.
    window.ApplyAdminFollowUp({});
    EXPECT_EQ(children().size(), 2); // cancelled: nothing happens

    TAdminFollowUp followUp;
    followUp.workDateChanged = true;
    // A work-date change closes every child, reloads the parameter cache and refreshes the panel,
    // e.g. 20130107 shows as 2013-01-07.
    window.ApplyAdminFollowUp(followUp);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(children().isEmpty());
    EXPECT_EQ(Settings::ParamCache()->Get(kCurrentWorkDate), QStringLiteral("20130107"));
    EXPECT_EQ(panels().at(1), QStringLiteral("当前工作日：2013-01-07"));
}

TEST_F(MainWindowTest, BankChangeWritesTheProfileForTheNextStart)
{
    window.OpenChildWindow("Beps121");
    // The profile set here is what the follow-up writes to the config file and shows in panel 0.
    Settings::SetCurrentProfile(QStringLiteral("BJA"));
    TAdminFollowUp followUp;
    followUp.bankChanged = true;
    window.ApplyAdminFollowUp(followUp);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(children().isEmpty());
    EXPECT_EQ(ConfigIni::ReadIniValue(ConfigIni::kSection, "Profile"), QStringLiteral("BJA"));
    EXPECT_EQ(panels().at(0), QStringLiteral("仿真行：BJA"));
}

TEST_F(MainWindowTest, BankChangeWithoutTheConfigurationFileEndsTheProgram)
{
    // With the config file gone, a bank change shows the missing-file message, emits
    // programMustEnd with 1 and does not create the file.
    QFile::remove(ConfigIni::Path());
    int exitCode = -1;
    QObject::connect(&window, &TfrmMain::programMustEnd, [&](int code) { exitCode = code; });
    TAdminFollowUp followUp;
    followUp.bankChanged = true;
    window.ApplyAdminFollowUp(followUp);
    EXPECT_EQ(exitCode, 1);
    EXPECT_EQ(runtime.interaction().shown(), QStringList{ConfigIni::MissingFileMessage()});
    EXPECT_FALSE(QFile::exists(ConfigIni::Path())); // never created
}

TEST_F(MainWindowTest, ParameterChangeClosesWindowsButKeepsTheStatusBar)
{
    window.OpenChildWindow("Beps121");
    // A parameter change reloads the cache (20130108) but, unlike a work-date change, leaves the
    // work-date panel at 2013-01-01.
    SetParam(kCurrentWorkDate, "20130108");
    TAdminFollowUp followUp;
    followUp.paramsChanged = true;
    window.ApplyAdminFollowUp(followUp);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(children().isEmpty());
    EXPECT_EQ(Settings::ParamCache()->Get(kCurrentWorkDate), QStringLiteral("20130108"));
    EXPECT_EQ(panels().at(1), QStringLiteral("当前工作日：2013-01-01"));
}

TEST_F(MainWindowTest, AdministrationEntriesOpenTheirWindows)
{
    // Server role is set before the consoles are opened from the menu.
    Settings::SetAgentMode(1);
    window.show();
    // Every choice of "监听连接" makes a new console, not modal.
    window.MenuAction(MenuKeys::kListeningConsole)->trigger();
    window.MenuAction(MenuKeys::kListeningConsole)->trigger();
    EXPECT_EQ(window.findChildren<TwLogin *>().size(), 2);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    // "用户管理" is modal; 关闭 closes it.
    bool usersShown = false;
    // The handler runs while the user window is modal and closes it, so trigger returns and
    // usersShown can be checked.
    gui_test::OnNextModal<TfrmUser>([&](TfrmUser *users) {
        usersShown = true;
        users->btnClose->click();
    });
    window.MenuAction(MenuKeys::kUsers)->trigger();
    EXPECT_TRUE(usersShown);

    // "查询" opens a new top-level window each time.
    window.MenuAction(MenuKeys::kSearch)->trigger();
    window.MenuAction(MenuKeys::kSearch)->trigger();
    EXPECT_EQ(topLevel(MenuKeys::kSearch).size(), 2);
    EXPECT_TRUE(children().isEmpty());

    // Exit hides the frame; pending console work is waited for before teardown.
    window.MenuAction(MenuKeys::kExit)->trigger();
    EXPECT_FALSE(window.isVisible());
    WaitForConsoleWork();
}

// The whole road a tester takes: the menu entry, the work-date window, 确定,
// and the frame's follow-up; then the same with 取消.
TEST_F(MainWindowTest, WorkDateMenuEntryConfirmedClosesMessageWindowsAndShowsTheNewDate)
{
    window.OpenChildWindow("Beps121");
    // Cancel after changing the date leaves the child open and the panel on 2013-01-01.
    ModalScript cancel;
    cancel.on<TfrmWorkDateChange>(QStringLiteral("frmWorkDateChange"), [](TfrmWorkDateChange *w) {
        w->dtpCurrent->setDate(QDate(2013, 1, 8));
        w->btnCancel->click();
    });
    window.MenuAction(MenuKeys::kWorkDate)->trigger();
    EXPECT_TRUE(cancel.finished());
    EXPECT_EQ(children().size(), 1);
    EXPECT_EQ(panels().at(1), QStringLiteral("当前工作日：2013-01-01"));

    ModalScript confirm;
    confirm.on<TfrmWorkDateChange>(QStringLiteral("frmWorkDateChange"), [](TfrmWorkDateChange *w) {
        w->dtpCurrent->setDate(QDate(2013, 1, 9));
        w->btnOK->click();
    });
    // Confirming 2013-01-09 closes message windows (visible after deferred deletes) and shows the
    // new date.
    window.MenuAction(MenuKeys::kWorkDate)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(confirm.finished());
    EXPECT_TRUE(children().isEmpty());
    EXPECT_EQ(panels().at(1), QStringLiteral("当前工作日：2013-01-09"));
}
