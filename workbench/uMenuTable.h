#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The main window's menu bar as one table: every entry with its submenu
// path, caption and window key, in the order the menus show them. The main
// window builds its menus from it and turns a chosen entry into a window by
// its key alone; no entry has a handler of its own.

// What choosing an entry does.
enum class TMenuAction {
    Administration, // a window of the administration menu (by key)
    MessageWindow,  // OpenChildWindow(key): a message window or receipt maintenance
};

struct TMenuEntry
{
    QStringList path; // menu bar caption, then submenu captions
    QString caption;
    QString key;
    TMenuAction action = TMenuAction::MessageWindow;
    bool separatorBefore = false;
};

// Keys of the administration menu "系统管理" that are not administration
// forms of their own.
namespace MenuKeys {
inline const QString kConfig = QStringLiteral("ConIni");
inline const QString kBusinessSet = QStringLiteral("BusiSet");
inline const QString kServers = QStringLiteral("TableSet");
inline const QString kUsers = QStringLiteral("Userpass");
inline const QString kListeningConsole = QStringLiteral("Login");
inline const QString kSearch = QStringLiteral("Afind");
inline const QString kBankExchange = QStringLiteral("BankExchange");
inline const QString kBankParams = QStringLiteral("BankParamSet");
inline const QString kWorkDate = QStringLiteral("WorkDateChange");
inline const QString kSysParams = QStringLiteral("SysParamSet");
inline const QString kExit = QStringLiteral("Exit");
} // namespace MenuKeys

// Every entry: the administration menu first, then the message menus.
const QList<TMenuEntry> &MenuTable();
// The entries of the message menus only (message windows, the package
// workbench and receipt maintenance).
QList<TMenuEntry> MessageMenuEntries();
// The menu bar captions, left to right.
QStringList MenuBarCaptions();

// True for the key of a message-menu entry ("Cmt301S" and "Cmt301" are two).
bool IsMessageMenuKey(const QString &key);
// The entry of a key; null when no entry has it.
const TMenuEntry *FindMenuEntry(const QString &key);

// Receipt maintenance windows ("Ret..." keys) are top-level windows, a new
// one at every choice; every other message window is a child of the frame.
bool IsTopLevelWindowKey(const QString &key);

// Name a window of the key bears ("frm" + key) and its class ("Tfrm" + key).
QString WindowObjectName(const QString &key);
QString WindowClassName(const QString &key);
