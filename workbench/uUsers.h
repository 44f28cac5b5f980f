#pragma once

#include <QString>
#include <QStringList>

// The rules of signing on and of user maintenance, without widgets. Users
// are the rows of userTable; pass holds a salted hash of the password, never
// the password itself. User names compare without regard to letter case.

// Sign-on.
enum class TSignOnResult {
    SignedOn,
    EmptyUserName, // "用户名不能为空！"
    EmptyPassword, // "密码不能为空！"
    Refused,       // "用户名或者密码错误，请修改！"
};

// Checks the typed name and password (blanks around both are ignored) and
// sets SignedOn: false first, true when exactly one user of that name has
// that password.
TSignOnResult SignOn(const QString &userName, const QString &password);
// The message the sign-on window shows for a refusal; empty for success.
QString SignOnMessage(TSignOnResult result);

// User maintenance.
inline const QString kAdminUser = QStringLiteral("admin");
// What the grid shows in the password column of every row.
inline const QString kPasswordMask = QStringLiteral("******");

// The user names of userTable in stored order (empty after a failed query).
QStringList UserNames();
// The "admin" account may be neither changed nor deleted.
bool IsProtectedUser(const QString &userName);

// The entry dialog's check of its fields (trimmed, both required): empty
// when they are fine, else "用户名不能为空" or "密码不能为空".
QString CheckUserEntry(const QString &userName, const QString &password);

// Outcome of a change: done, or the message to show and its kind.
struct TUserChange
{
    bool done = false;
    bool information = false; // the message is an information box ("提示")
    QString message;
};

// Adds a user with the name as typed and a hash of the password as typed.
// An existing name (any letter case): "此用户名已经存在，请修改后保存！".
TUserChange AddUser(const QString &userName, const QString &password);
// Stores a hash of the new password. "admin": "admin不允许修改！".
TUserChange ChangePassword(const QString &userName, const QString &password);
// Deletes the user without asking; "admin" is silently kept.
TUserChange DeleteUser(const QString &userName);
