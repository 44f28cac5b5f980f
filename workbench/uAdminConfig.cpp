/*
 * Reads and writes the configuration window's values in the configuration file's section. Save
 * checks the database file first, then that the configuration file exists, and only then writes.
 * After a failed write it checks again for the file, to tell a deleted file from a write error.
 */
#include "workbench/uAdminConfig.h"

#include "base/uConfigIni.h"
#include "base/uIniFile.h"

#include <QFileInfo>

namespace ConfigWindow {

namespace {

bool configFileExists()
{
    return QFileInfo(ConfigIni::Path()).isFile();
}

} // namespace

QString DatabaseFileFilter()
{
    return QStringLiteral("SQLite数据库 (*.db *.sqlite *.sqlite3)");
}

bool Read(TConfigIniValues &values, QString *error)
{
    TIniFile ini(ConfigIni::Path());
    // A file that exists but cannot be loaded gives the same missing-file message.
    if (!ini.exists() || !ini.load()) {
        if (error)
            *error = ConfigIni::MissingFileMessage();
        return false;
    }
    const QString &section = ConfigIni::kSection;
    values.database = ini.readString(section, QStringLiteral("database"));
    values.serverIp = ini.readString(section, QStringLiteral("serverip"));
    // A missing or empty agentmode reads as "" and so counts as server role; only exactly "0"
    // means client role.
    values.serverRole = ini.readString(section, QStringLiteral("agentmode")) != QStringLiteral("0");
    return true;
}

TSaveResult Save(const QString &database, bool serverRole, QString *message)
{
    // The resolved path is used only for the existence check; "database" is written exactly as
    // typed.
    const QString resolved = ResolveDatabasePath(database);
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile()) {
        if (message)
            *message = kDatabaseMissing;
        return TSaveResult::DatabaseMissing;
    }
    if (!configFileExists()) {
        if (message)
            *message = ConfigIni::MissingFileMessage();
        return TSaveResult::FileMissing;
    }
    QString error;
    // The database key is written first. If the agentmode write fails, the database value stays
    // changed.
    if (!ConfigIni::WriteIniValue(ConfigIni::kSection, QStringLiteral("database"), database, &error)
        || !ConfigIni::WriteIniValue(ConfigIni::kSection, QStringLiteral("agentmode"),
                                     serverRole ? QStringLiteral("1") : QStringLiteral("0"), &error)) {
        if (message)
            *message = error;
        // The file is checked again after the failure: if it vanished, the result is FileMissing,
        // otherwise WriteFailed.
        return configFileExists() ? TSaveResult::WriteFailed : TSaveResult::FileMissing;
    }
    return TSaveResult::Saved;
}

bool MarkConfigured(QString *message, bool *fileMissing)
{
    QString error;
    const bool written = ConfigIni::WriteIniValue(ConfigIni::kSection, QStringLiteral("configini"),
                                                  QStringLiteral("1"), &error);
    // fileMissing is set only when the write failed and the file is now absent; a successful write
    // always leaves it false.
    if (fileMissing)
        *fileMissing = !written && !configFileExists();
    if (!written && message)
        *message = error;
    return written;
}

} // namespace ConfigWindow
