/*
 * Tests the sign-on dialog and the user management window through their buttons. `TestRuntime`
 * records the messages the windows show, so each test can check which message a click produced and
 * of what kind. `OnNextModal` registers a handler that fills in and closes the next modal dialog
 * of the given type. Sign-on results are checked both through `Settings::SignedOn()` and through
 * direct `SignOn` calls.
 */
#include "GuiTestHelpers.h"
#include "TestRuntime.h"

#include "base/uSettings.h"
#include "gui/uEntry.h"
#include "gui/uUser.h"
#include "workbench/uUsers.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using gui_test::OnNextModal;

TEST(SignOnWindow, EachRefusalKeepsItOpenWithTheFocusWhereTheFaultIs)
{
    TestRuntime runtime;
    TfrmEntry entry;
    EXPECT_EQ(entry.windowTitle(), QStringLiteral("用户登录"));
    EXPECT_FALSE(entry.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_EQ(entry.edtPassword->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(entry.Button1->isDefault());
    entry.show();

    struct Case
    {
        const char *user;
        const char *password;
        QString message;
        QLineEdit *focus;
    };
    // A password of only spaces counts as empty. A wrong password puts the focus back on the user
    // name rather than the password.
    const Case refusals[] = {
        {"", "admin", QStringLiteral("用户名不能为空！"), entry.edtUserName},
        {"admin", "  ", QStringLiteral("密码不能为空！"), entry.edtPassword},
        {"admin", "nimda", QStringLiteral("用户名或者密码错误，请修改！"), entry.edtUserName},
    };
    for (const Case &c : refusals) {
        // Clearing before each try makes `shown()` hold only this try's message.
        runtime.interaction().clear();
        entry.edtUserName->setText(QString::fromUtf8(c.user));
        entry.edtPassword->setText(QString::fromUtf8(c.password));
        entry.Button1->click();
        EXPECT_EQ(runtime.interaction().shown(), QStringList{c.message});
        EXPECT_TRUE(entry.isVisible());
        EXPECT_EQ(entry.focusWidget(), c.focus) << c.user << "/" << c.password;
        EXPECT_FALSE(Settings::SignedOn());
    }

    // Any number of tries; blanks around the name are ignored.
    entry.edtUserName->setText(QStringLiteral("  Admin "));
    entry.edtPassword->setText(QStringLiteral("admin"));
    entry.Button1->click();
    EXPECT_EQ(entry.result(), QDialog::Accepted);
    EXPECT_FALSE(entry.isVisible());
    EXPECT_TRUE(Settings::SignedOn());
}

TEST(SignOnWindow, ModalSignOnAndQuit)
{
    TestRuntime runtime;
    OnNextModal<TfrmEntry>([](TfrmEntry *entry) {
        entry->edtUserName->setText(QStringLiteral("admin"));
        entry->edtPassword->setText(QStringLiteral("admin"));
        entry->Button1->click();
    });
    // Signing on through the modal dialog makes `RunSignOn` return true, and 退出 makes it return
    // false.
    EXPECT_TRUE(RunSignOn(nullptr));

    OnNextModal<TfrmEntry>([](TfrmEntry *entry) { entry->Button2->click(); }); // 退出
    EXPECT_FALSE(RunSignOn(nullptr));
}

TEST(UserWindow, GridShowsMaskAndAddingGoesThroughTheEntryDialog)
{
    TestRuntime runtime;
    TfrmUser users;
    EXPECT_EQ(users.windowTitle(), QStringLiteral("用户管理"));
    ASSERT_EQ(users.grdUser->rowCount(), 1);
    EXPECT_EQ(users.grdUser->item(0, 0)->text(), QStringLiteral("admin"));
    // Column 1 always shows the mask, never the stored password.
    EXPECT_EQ(users.grdUser->item(0, 1)->text(), kPasswordMask);

    // An empty password is refused inside the dialog; then 确定 adds the user.
    OnNextModal<TfrmUserAdd>([&runtime](TfrmUserAdd *entry) {
        EXPECT_EQ(entry->windowTitle(), QStringLiteral("新增"));
        entry->edtUserName->setText(QStringLiteral("zhao"));
        entry->btnOk->click();
        EXPECT_EQ(runtime.interaction().shown().value(0), QStringLiteral("密码不能为空"));
        EXPECT_TRUE(entry->isVisible());
        entry->edtPassWord->setText(QStringLiteral("pw1"));
        entry->btnOk->click();
    });
    users.btnAdd->click();
    ASSERT_EQ(users.grdUser->rowCount(), 2);
    EXPECT_EQ(users.grdUser->item(1, 0)->text(), QStringLiteral("zhao"));
    EXPECT_EQ(users.grdUser->item(1, 1)->text(), kPasswordMask);
    // The new user can sign on with the password typed in the dialog.
    EXPECT_EQ(SignOn("zhao", "pw1"), TSignOnResult::SignedOn);

    // 取消 adds nothing.
    OnNextModal<TfrmUserAdd>([](TfrmUserAdd *entry) {
        entry->edtUserName->setText(QStringLiteral("qian"));
        entry->edtPassWord->setText(QStringLiteral("pw"));
        entry->btnCancel->click();
    });
    users.btnAdd->click();
    EXPECT_EQ(users.grdUser->rowCount(), 2);

    // Changing zhao: the name is fixed, a new password is typed.
    users.grdUser->setCurrentCell(1, 0);
    OnNextModal<TfrmUserAdd>([](TfrmUserAdd *entry) {
        EXPECT_EQ(entry->windowTitle(), QStringLiteral("修改"));
        EXPECT_TRUE(entry->edtUserName->isReadOnly());
        EXPECT_EQ(entry->edtUserName->text(), QStringLiteral("zhao"));
        entry->edtPassWord->setText(QStringLiteral("pw2"));
        entry->btnOk->click();
    });
    users.btnEdit->click();
    EXPECT_EQ(SignOn("zhao", "pw2"), TSignOnResult::SignedOn);

    users.btnDelete->click();
    EXPECT_EQ(users.grdUser->rowCount(), 1);
}

TEST(UserWindow, AdminCannotBeChangedOrDeleted)
{
    TestRuntime runtime;
    TfrmUser users;
    users.grdUser->setCurrentCell(0, 0);
    // For admin, 修改 shows an information message instead of opening the dialog.
    users.btnEdit->click(); // no dialog opens: the message comes at once
    ASSERT_EQ(runtime.interaction().shownWithKinds().size(), 1);
    EXPECT_EQ(runtime.interaction().shownWithKinds().first().text, QStringLiteral("admin不允许修改！"));
    EXPECT_EQ(runtime.interaction().shownWithKinds().first().kind, TMessageKind::Information);

    runtime.interaction().clear();
    // Deleting admin shows no message and removes nothing, and admin's own password still signs
    // on.
    users.btnDelete->click();
    EXPECT_TRUE(runtime.interaction().shown().isEmpty());
    EXPECT_EQ(users.grdUser->rowCount(), 1);
    EXPECT_EQ(SignOn("admin", "admin"), TSignOnResult::SignedOn);
}
