#pragma once

#include <QString>

// The program's configuration file: section "PROGRAM" of an INI file beside
// the program (its path with ".ini" in place of the extension), or the file
// named with --config. The logs and businessset.ini live in its folder.
namespace ConfigIni {

inline const QString kSection = QStringLiteral("PROGRAM");

// The program's own path with ".ini" in place of its extension.
QString DefaultPath();

void SetPath(const QString &path);
QString Path();
// Folder of the configuration file.
QString Folder();

// Message shown when the file is missing: "未找到配置文件" + full path.
QString MissingFileMessage();

// Writes one key into the existing file; false with MissingFileMessage()
// in *error when the file does not exist (it is never created here).
bool WriteIniValue(const QString &section, const QString &key, const QString &value, QString *error = nullptr);

// Reads one key; the default when the file or the key is missing.
QString ReadIniValue(const QString &section, const QString &key, const QString &defaultValue = {});

} // namespace ConfigIni

// What the start-up sequence reads from the file.
struct TProgramConfig
{
    QString configIni;
    int agentMode = 0;
    QString localCode;
    QString profile = QStringLiteral("SHA");
    QString queueManager = QStringLiteral("BATMAN");
    QString queueName = QStringLiteral("TestQueue");
    QString database; // as written in the file
    // "writetimeout": seconds a write to the bank side may take (default 10).
    int writeTimeoutSeconds = 10;
    // "maxmessagebytes": the largest message body accepted (default 16 MB).
    qint64 maxMessageBytes = 16 * 1024 * 1024;
};

// Reads the "PROGRAM" keys. False with the message the user must see: the
// missing-file text, or the conversion error of an absent or non-numeric
// "agentmode".
bool ReadProgramConfig(const QString &path, TProgramConfig &config, QString *error);

// The database path, a relative one taken from the configuration's folder.
QString ResolveDatabasePath(const QString &database);
