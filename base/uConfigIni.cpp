/*
 * Keeps the configuration file path under a mutex: either the path set with SetPath or the default
 * beside the program. It also reads or writes single keys and reads the PROGRAM section into
 * TProgramConfig. Each call that touches the file builds a fresh TIniFile from Path(), so a
 * SetPath applies from the next call on.
 */
#include "base/uConfigIni.h"

#include "base/uIniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>

namespace {

QMutex g_lock;
QString g_path;

} // namespace

namespace ConfigIni {

QString DefaultPath()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    // completeBaseName drops only the last suffix: "my.tool.exe" gives "my.tool.ini" in the
    // program's folder.
    return program.dir().filePath(program.completeBaseName() + QStringLiteral(".ini"));
}

void SetPath(const QString &path)
{
    QMutexLocker guard(&g_lock);
    // The path is made absolute against the current directory at this call, so a later directory
    // change does not move it. An empty path restores the default.
    g_path = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
}

QString Path()
{
    {
        QMutexLocker guard(&g_lock);
        // The lock is released before DefaultPath is called.
        if (!g_path.isEmpty())
            return g_path;
    }
    return DefaultPath();
}

QString Folder()
{
    return QFileInfo(Path()).absolutePath();
}

QString MissingFileMessage()
{
    return QStringLiteral("未找到配置文件") + QDir::toNativeSeparators(Path());
}

bool WriteIniValue(const QString &section, const QString &key, const QString &value, QString *error)
{
    TIniFile ini(Path());
    // Existence is checked before loading, so a missing file gets its own message and save() never
    // creates it.
    if (!ini.exists()) {
        if (error)
            *error = MissingFileMessage();
        return false;
    }
    if (!ini.load()) {
        if (error)
            *error = QStringLiteral("无法读取配置文件") + Path();
        return false;
    }
    ini.writeString(section, key, value);
    if (!ini.save()) {
        if (error)
            *error = QStringLiteral("无法写入配置文件") + Path();
        return false;
    }
    return true;
}

QString ReadIniValue(const QString &section, const QString &key, const QString &defaultValue)
{
    TIniFile ini(Path());
    // The load result is not checked; whatever the file yields, readString supplies defaultValue
    // for anything absent.
    ini.load();
    return ini.readString(section, key, defaultValue);
}

} // namespace ConfigIni

bool ReadProgramConfig(const QString &path, TProgramConfig &config, QString *error)
{
    TIniFile ini(path);
    if (!ini.exists()) {
        if (error)
            *error = QStringLiteral("未找到配置文件") + QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
        return false;
    }
    if (!ini.load()) {
        if (error)
            *error = QStringLiteral("无法读取配置文件") + path;
        return false;
    }
    const QString section = ConfigIni::kSection;
    config.configIni = ini.readString(section, QStringLiteral("configini"));
    const QString agentMode = ini.readString(section, QStringLiteral("agentmode"));
    bool numeric = false;
    // The text is trimmed before conversion: " 2 " gives 2. An absent key gives empty text, which
    // fails and is reported as "'' is not a valid integer value".
    config.agentMode = agentMode.trimmed().toInt(&numeric);
    if (!numeric) {
        if (error)
            *error = QStringLiteral("'%1' is not a valid integer value").arg(agentMode);
        return false;
    }
    config.localCode = ini.readString(section, QStringLiteral("localcode"));
    config.profile = ini.readString(section, QStringLiteral("Profile"), QStringLiteral("SHA"));
    config.queueManager = ini.readString(section, QStringLiteral("queuemgr"), QStringLiteral("BATMAN"));
    config.queueName = ini.readString(section, QStringLiteral("queuename"), QStringLiteral("TestQueue"));
    config.database = ini.readString(section, QStringLiteral("database"));
    // Limits of the transport; a value that is no positive number keeps the
    // default.
    const int timeout = ini.readString(section, QStringLiteral("writetimeout")).trimmed().toInt(&numeric);
    if (numeric && timeout > 0)
        config.writeTimeoutSeconds = timeout;
    // A 64-bit conversion, so limits above 2 GB are accepted.
    const qint64 maxBytes = ini.readString(section, QStringLiteral("maxmessagebytes")).trimmed().toLongLong(&numeric);
    if (numeric && maxBytes > 0)
        config.maxMessageBytes = maxBytes;
    return true;
}

QString ResolveDatabasePath(const QString &database)
{
    // An empty setting stays empty, and TStartup reports it as a database error.
    if (database.isEmpty())
        return {};
    const QFileInfo info(database);
    if (info.isAbsolute())
        return info.filePath();
    // A relative name is taken from the configuration file's folder: "data/app.db" with the file
    // in "/srv/cfg" gives "/srv/cfg/data/app.db".
    return QDir(ConfigIni::Folder()).absoluteFilePath(database);
}
