/*
 * These tests check signing on, adding, changing and deleting users, and checking user entries,
 * against the database each TestRuntime makes. Each test builds its own runtime, so changes to
 * userTable in one test do not reach the next. storedPass reads the stored pass column straight
 * from the table, so the tests can check how a password is kept without going through the sign-on
 * code.
 */
#include "TestRuntime.h"

#include "base/uSettings.h"
#include "data/uDM.h"
#include "workbench/uUsers.h"

#include <gtest/gtest.h>

namespace {

// Binds the user name as a query parameter and returns the first value of the result.
QString storedPass(const QString &user)
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select pass from userTable where username=?"), rows, {user});
    return rows.firstValue();
}

} // namespace

// The made database holds "admin" with the password "admin".
TEST(SignOn, AcceptsOnlyTheRightPasswordAndTellsEachRefusal)
{
    TestRuntime runtime;
    struct Case
    {
        const char *user;
        const char *password;
        TSignOnResult result;
    };
    const Case cases[] = {
        {"admin", "admin", TSignOnResult::SignedOn},
        {"  admin ", " admin  ", TSignOnResult::SignedOn}, // blanks around both are ignored
        {"ADMIN", "admin", TSignOnResult::SignedOn},       // names without regard to case
        {"admin", "ADMIN", TSignOnResult::Refused},        // passwords with it
        {"", "admin", TSignOnResult::EmptyUserName},
        {"   ", "admin", TSignOnResult::EmptyUserName},
        {"admin", " ", TSignOnResult::EmptyPassword},
        {"admin", "wrong", TSignOnResult::Refused},
        {"nobody", "admin", TSignOnResult::Refused},
        {"admin' or '1'='1", "x' or '1'='1", TSignOnResult::Refused},
    };
    // Each case first sets the signed-on flag to true, so a refused case must clear it. Otherwise
    // a true left over from an earlier success would pass the check on the next line.
    for (const Case &c : cases) {
        Settings::SetSignedOn(true);
        const TSignOnResult result = SignOn(QString::fromUtf8(c.user), QString::fromUtf8(c.password));
        EXPECT_EQ(result, c.result) << c.user << " / " << c.password;
        EXPECT_EQ(Settings::SignedOn(), c.result == TSignOnResult::SignedOn) << c.user;
    }
    // Only the three refusal results have their message texts checked.
    EXPECT_EQ(SignOnMessage(TSignOnResult::EmptyUserName), QStringLiteral("用户名不能为空！"));
    EXPECT_EQ(SignOnMessage(TSignOnResult::EmptyPassword), QStringLiteral("密码不能为空！"));
    EXPECT_EQ(SignOnMessage(TSignOnResult::Refused), QStringLiteral("用户名或者密码错误，请修改！"));
}

TEST(SignOn, AnEmptyUserTableLetsNobodyIn)
{
    TestRuntime runtime;
    // With every row removed, even the pair that signs on in the made database is refused.
    ExecSql(QStringLiteral("delete from userTable"));
    EXPECT_EQ(SignOn("admin", "admin"), TSignOnResult::Refused);
}

TEST(Users, NewPasswordsAreStoredHashedAndSignOn)
{
    TestRuntime runtime;
    const TUserChange added = AddUser("zhang", "secret1");
    ASSERT_TRUE(added.done) << added.message.toStdString();
    // The stored value carries the hash prefix and never the plain password.
    EXPECT_TRUE(storedPass("zhang").startsWith(QStringLiteral("pbkdf2-sha256$")));
    EXPECT_FALSE(storedPass("zhang").contains(QStringLiteral("secret1")));
    EXPECT_EQ(SignOn("zhang", "secret1"), TSignOnResult::SignedOn);

    // After the change, the old password is refused and only the new one signs on.
    ASSERT_TRUE(ChangePassword("zhang", "secret2").done);
    EXPECT_EQ(SignOn("zhang", "secret1"), TSignOnResult::Refused);
    EXPECT_EQ(SignOn("zhang", "secret2"), TSignOnResult::SignedOn);

    ASSERT_TRUE(DeleteUser("zhang").done);
    EXPECT_EQ(UserNames(), QStringList{"admin"});
    EXPECT_EQ(SignOn("zhang", "secret2"), TSignOnResult::Refused);
}

TEST(Users, AdminIsProtectedAndNamesAreUnique)
{
    TestRuntime runtime;
    // The hash is taken first, so the last check here proves that neither the change nor the
    // removal touched admin's row.
    const QString adminHash = storedPass("admin");

    const TUserChange change = ChangePassword("admin", "other");
    EXPECT_FALSE(change.done);
    EXPECT_TRUE(change.information);
    EXPECT_EQ(change.message, QStringLiteral("admin不允许修改！"));
    const TUserChange removal = DeleteUser("admin");
    EXPECT_FALSE(removal.done);
    EXPECT_TRUE(removal.message.isEmpty()); // silently kept
    EXPECT_EQ(storedPass("admin"), adminHash);

    // "Admin" is refused like "admin", so the uniqueness check ignores case, just as names do at
    // sign-on.
    for (const char *name : {"admin", "Admin"}) {
        const TUserChange again = AddUser(QString::fromLatin1(name), "x");
        EXPECT_FALSE(again.done) << name;
        EXPECT_TRUE(again.information);
        EXPECT_EQ(again.message, QStringLiteral("此用户名已经存在，请修改后保存！"));
    }
    EXPECT_EQ(UserNames(), QStringList{"admin"});
}

TEST(Users, ANameAddedWithABlankIsStoredSoAndNeverSignsOn)
{
    TestRuntime runtime;
    // The name keeps its leading blank when stored. Sign-on trims the name to "li", which is not
    // in the table, so that user can never sign on.
    ASSERT_TRUE(AddUser(" li", "pw").done);
    EXPECT_TRUE(UserNames().contains(QStringLiteral(" li")));
    EXPECT_EQ(SignOn(" li", "pw"), TSignOnResult::Refused);
}

TEST(Users, EntryFieldsAreBothRequired)
{
    // No TestRuntime is needed here. A field of blanks counts as empty, and an empty QString means
    // the entry is accepted.
    EXPECT_EQ(CheckUserEntry(" ", "pw"), QStringLiteral("用户名不能为空"));
    EXPECT_EQ(CheckUserEntry("wang", "  "), QStringLiteral("密码不能为空"));
    EXPECT_EQ(CheckUserEntry("wang", "pw"), QString());
}
