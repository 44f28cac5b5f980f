/*
 * Implements sign-on and user maintenance over userTable through OpenQuery and ExecSql. rowsNamed
 * is the case-insensitive name lookup shared by SignOn and AddUser. Passwords are stored as
 * HashPassword results and checked with VerifyPassword. Changes report through TUserChange, with a
 * TDbError's message passed on as an error box.
 */
#include "workbench/uUsers.h"

#include "base/uSettings.h"
#include "data/uDM.h"
#include "data/uPasswordHash.h"

namespace {

// Stored rows whose name equals the text without regard to case.
TRowSet rowsNamed(const QString &userName, bool *ok = nullptr)
{
    TRowSet rows;
    // collate nocase makes "Admin" and "admin" match alike, so more than one row can come back.
    const bool queried =
        OpenQuery(QStringLiteral("select username, pass from userTable where username=? collate nocase"), rows,
                  {userName});
    // ok tells a failed query from an empty result; with ok true and no rows, no such user exists.
    if (ok)
        *ok = queried;
    return rows;
}

TUserChange failed(const QString &message, bool information = false)
{
    return {false, information, message};
}

} // namespace

TSignOnResult SignOn(const QString &userName, const QString &password)
{
    // Cleared first so every early return leaves the session signed off.
    Settings::SetSignedOn(false);
    const QString user = userName.trimmed();
    const QString pass = password.trimmed();
    if (user.isEmpty())
        return TSignOnResult::EmptyUserName;
    if (pass.isEmpty())
        return TSignOnResult::EmptyPassword;
    const TRowSet rows = rowsNamed(user);
    // Each same-named row is tried; two rows that both accept the password give 2 and are refused,
    // as are 0.
    int matches = 0;
    for (int i = 0; i < rows.rowCount(); ++i)
        if (VerifyPassword(pass, rows.value(i, QStringLiteral("pass"))))
            ++matches;
    if (matches != 1)
        return TSignOnResult::Refused;
    Settings::SetSignedOn(true);
    return TSignOnResult::SignedOn;
}

QString SignOnMessage(TSignOnResult result)
{
    switch (result) {
    case TSignOnResult::SignedOn:
        return {};
    case TSignOnResult::EmptyUserName:
        return QStringLiteral("用户名不能为空！");
    case TSignOnResult::EmptyPassword:
        return QStringLiteral("密码不能为空！");
    case TSignOnResult::Refused:
        break;
    }
    // Refused, and any value outside the listed cases, ends here.
    return QStringLiteral("用户名或者密码错误，请修改！");
}

QStringList UserNames()
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select username from userTable"), rows);
    QStringList names;
    for (int i = 0; i < rows.rowCount(); ++i)
        names.append(rows.value(i, 0));
    return names;
}

bool IsProtectedUser(const QString &userName)
{
    // "ADMIN" or "Admin" is protected as well.
    return userName.compare(kAdminUser, Qt::CaseInsensitive) == 0;
}

QString CheckUserEntry(const QString &userName, const QString &password)
{
    if (userName.trimmed().isEmpty())
        return QStringLiteral("用户名不能为空");
    if (password.trimmed().isEmpty())
        return QStringLiteral("密码不能为空");
    return {};
}

TUserChange AddUser(const QString &userName, const QString &password)
{
    bool ok = false;
    const TRowSet existing = rowsNamed(userName, &ok);
    // A failed lookup is an error box, not mistaken for a free name.
    if (!ok)
        return failed(QStringLiteral("查询用户失败"));
    if (!existing.isEmpty())
        return failed(QStringLiteral("此用户名已经存在，请修改后保存！"), true);
    const QString hash = HashPassword(password);
    // An empty hash counts as failure, so no row without a usable hash is inserted.
    if (hash.isEmpty())
        return failed(QStringLiteral("无法生成密码摘要"));
    try {
        ExecSql(QStringLiteral("insert into usertable(username,pass) values(?,?)"), {userName, hash});
    } catch (const TDbError &error) {
        return failed(error.message());
    }
    return {true, false, {}};
}

TUserChange ChangePassword(const QString &userName, const QString &password)
{
    // Checked before hashing, so nothing is written for the protected account.
    if (IsProtectedUser(userName))
        return failed(QStringLiteral("admin不允许修改！"), true);
    const QString hash = HashPassword(password);
    if (hash.isEmpty())
        return failed(QStringLiteral("无法生成密码摘要"));
    try {
        ExecSql(QStringLiteral("update userTable set pass=? where username=?"), {hash, userName});
    } catch (const TDbError &error) {
        return failed(error.message());
    }
    return {true, false, {}};
}

TUserChange DeleteUser(const QString &userName)
{
    // The default TUserChange is not done and has an empty message, so the caller shows nothing.
    if (IsProtectedUser(userName))
        return {};
    try {
        ExecSql(QStringLiteral("delete from userTable where username=?"), {userName});
    } catch (const TDbError &error) {
        return failed(error.message());
    }
    return {true, false, {}};
}
