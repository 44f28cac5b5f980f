/*
 * Runs the start-up steps in a fixed order: check the configuration file and optionally show the
 * configuration window, copy the program settings into Settings, open the database, start the
 * server role, then load the parameters. Each step can end the sequence. fail() keeps the message
 * and passes it to showMessage, while a false from startServerRole ends the sequence without a
 * message of its own.
 */
#include "app/uStartup.h"

#include "app/uConfigIni.h"
#include "app/uIniFile.h"
#include "app/uLog.h"
#include "app/uSettings.h"
#include "data/uDM.h"
#include "data/uParams.h"

TStartup::TStartup(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

bool TStartup::fail(const QString &message)
{
    m_failure = message;
    if (m_hooks.showMessage)
        m_hooks.showMessage(message);
    return false;
}

bool TStartup::Run()
{
    const QString path = ConfigIni::Path();
    {
        // This block only checks for the file and the "configini" value; ReadProgramConfig opens
        // the file again on its own.
        TIniFile ini(path);
        if (!ini.exists())
            return fail(ConfigIni::MissingFileMessage());
        ini.load();
        // Only the exact text "0" opens the window, and it opens before ReadProgramConfig reads
        // the file.
        if (ini.readString(ConfigIni::kSection, QStringLiteral("configini")) == QStringLiteral("0")
            && m_hooks.showConfigWindow)
            m_hooks.showConfigWindow();
    }

    TProgramConfig config;
    QString error;
    if (!ReadProgramConfig(path, config, &error))
        return fail(error);
    Settings::SetAgentMode(config.agentMode);
    // OrigSender is a fixed 14-character field of every receipt header: a
    // longer code would shift every field behind it.
    QString localCode = config.localCode;
    // Example: a 17-character code keeps its first 14 characters, and the cut is logged.
    if (localCode.size() > 14) {
        WriteLog(QStringLiteral("localcode超过14位，只取前14位：") + localCode.left(14));
        localCode = localCode.left(14);
    }
    Settings::SetLocalCode(localCode);
    Settings::SetCurrentProfile(config.profile);
    Settings::SetQueue(config.queueManager, config.queueName);

    const QString database = ResolveDatabasePath(config.database);
    // An empty database setting skips both the open attempt and the log line, but ends with the
    // same message as a failed open.
    if (database.isEmpty() || !TDM::Open(database, &error)) {
        if (!database.isEmpty())
            WriteLog(QStringLiteral("打开数据库失败：") + database + QStringLiteral(" ") + error);
        return fail(QStringLiteral("数据库设置错误，请检查ini文件"));
    }
    WriteLog(QStringLiteral("打开数据库：") + database);

    // This return bypasses fail(), so failure() stays empty and showMessage is not called.
    if (Settings::IsServerRole() && m_hooks.startServerRole && !m_hooks.startServerRole())
        return false;

    // GetSysParam is called only after LoadParams has run.
    LoadParams();
    Settings::SetSequenceRule(GetSysParam(kSequenceRuleName));
    if (m_hooks.refreshStatusBar)
        m_hooks.refreshStatusBar();
    return true;
}
