#pragma once

#include <QString>

// The configuration window's rules over the configuration file: what it
// shows, what 保存 writes, and the mark that the first start is done.

// The values the window shows.
struct TConfigIniValues
{
    QString database;        // "database", as written
    QString serverIp;        // "serverip": shown hidden, never written
    bool serverRole = true;  // "agentmode" other than exactly "0"
};

namespace ConfigWindow {

inline const QString kDatabaseMissing = QStringLiteral("数据库不存在，请重新检查！");

// The file dialog's filter: the database files the program opens.
QString DatabaseFileFilter();

// Reads the values. False with the missing-file message ("未找到配置文件"
// + path) in *error when the configuration file does not exist.
bool Read(TConfigIniValues &values, QString *error);

enum class TSaveResult {
    Saved,           // "database" and "agentmode" written
    DatabaseMissing, // no such database file: nothing written
    FileMissing,     // the configuration file is gone: the program ends
    WriteFailed,     // the file could not be read or written
};

// 保存: when `database` names an existing file (a relative path is taken
// from the configuration file's folder), writes "database" as given and
// "agentmode" ("1" server role, "0" client role) into "PROGRAM". *message
// gets the text to show for every result but Saved.
TSaveResult Save(const QString &database, bool serverRole, QString *message);

// Whenever the window closes: "configini" = "1", so the window is not shown
// at the next start. False with the text to show when the file is missing
// (the program then ends) or cannot be written.
bool MarkConfigured(QString *message, bool *fileMissing);

} // namespace ConfigWindow
