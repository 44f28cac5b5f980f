/*
 * Builds and tears down the process-wide services in a fixed order. The constructor installs the
 * interaction and event hooks and makes the transport over the receipt engine. Start reads the
 * configuration file into Settings, opens the database, loads the server table and the agent
 * server in server role, then loads the parameters. StartServing and StartControlApi follow Start,
 * and Stop ends the control API before the transport. The destructor stops, drops the transport,
 * closes the database and removes the hooks in reverse order of installing them.
 */
#include "app/uRuntime.h"

#include "app/uControlApi.h"
#include "base/uClock.h"
#include "base/uConfigIni.h"
#include "base/uIniFile.h"
#include "base/uLog.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "receipts/uMessReturnOperate.h"
#include "transport/uTransport.h"

TRuntime::TRuntime(TUserInteraction &interaction)
    : m_interaction(interaction)
    , m_answerer(std::make_unique<TReturnOperate>())
{
    Settings::Reset();
    UserInteraction::Install(&m_interaction);
    RuntimeEvents::Install(&m_events);
    // Made after m_answerer, which the transport refers to; because m_answerer is declared first,
    // it also outlives the transport.
    m_transport = std::make_unique<TTransport>(*m_answerer);
}

TRuntime::~TRuntime()
{
    Stop();
    // Dropped before TDM::Close, so no transport work remains when the database closes.
    m_transport.reset();
    TDM::Close();
    RuntimeEvents::Install(nullptr);
    UserInteraction::Install(nullptr);
    Settings::Reset();
}

bool TRuntime::fail(const QString &message)
{
    m_failure = message;
    m_interaction.ShowMessage(TMessageKind::Plain, message);
    return false;
}

bool TRuntime::readConfiguration(const TStartOptions &options)
{
    const QString path = ConfigIni::Path();
    {
        // Scoped so the file is closed before the configuration window may rewrite it, and before
        // ReadProgramConfig reads it again with what the window saved.
        TIniFile ini(path);
        if (!ini.exists())
            return fail(ConfigIni::MissingFileMessage());
        ini.load();
        if (ini.readString(ConfigIni::kSection, QStringLiteral("configini")) == QStringLiteral("0")
            && options.showConfigWindow)
            options.showConfigWindow();
    }

    TProgramConfig config;
    QString error;
    if (!ReadProgramConfig(path, config, &error))
        return fail(error);
    Settings::SetAgentMode(config.agentMode);
    // OrigSender is a fixed 14-character field of every receipt header: a
    // longer code would shift every field behind it.
    QString localCode = config.localCode;
    if (localCode.size() > 14) {
        WriteLog(QStringLiteral("localcode超过14位，只取前14位：") + localCode.left(14));
        localCode = localCode.left(14);
    }
    Settings::SetLocalCode(localCode);
    Settings::SetCurrentProfile(config.profile);
    Settings::SetQueue(config.queueManager, config.queueName);
    // Seconds to milliseconds: 30 becomes 30000.
    Settings::SetWriteTimeoutMs(config.writeTimeoutSeconds * 1000);
    Settings::SetMaxMessageBytes(config.maxMessageBytes);

    const QString database = ResolveDatabasePath(config.database);
    // An empty path fails without a log line; an open failure logs the path and the error; both
    // cases show the same message.
    if (database.isEmpty() || !TDM::Open(database, &error)) {
        if (!database.isEmpty())
            WriteLog(QStringLiteral("打开数据库失败：") + database + QStringLiteral(" ") + error);
        return fail(QStringLiteral("数据库设置错误，请检查ini文件"));
    }
    WriteLog(QStringLiteral("打开数据库：") + database);
    return true;
}

bool TRuntime::startServerRole(const TStartOptions &options)
{
    if (!m_transport->LoadServers()) {
        m_failure = Settings::IsServerRole() ? QStringLiteral("无任何息") : QStringLiteral("无任何信息");
        return false;
    }
    if (options.serverTableLoaded)
        options.serverTableLoaded();
    if (!options.agentServer)
        return true;
    QString error;
    if (!m_transport->StartAgentServer(Settings::AgentPort(), &error))
        return fail(QStringLiteral("代理服务启动失败，端口") + QString::number(Settings::AgentPort())
                    + QStringLiteral("：") + error);
    return true;
}

bool TRuntime::Start(const TStartOptions &options)
{
    if (!readConfiguration(options))
        return false;
    // These steps run only when the configuration file sets server role and the caller leaves
    // serverRole on.
    if (Settings::IsServerRole() && options.serverRole && !startServerRole(options))
        return false;
    LoadParams();
    Settings::SetSequenceRule(GetSysParam(kSequenceRuleName));
    if (options.refreshStatusBar)
        options.refreshStatusBar();
    return true;
}

bool TRuntime::Start()
{
    return Start(TStartOptions());
}

bool TRuntime::OpenDatabase(const QString &path, QString *error)
{
    return TDM::Open(path, error);
}

bool TRuntime::StartServing()
{
    if (Settings::IsServerRole())
        m_transport->ConnectParticipant();
    else if (!m_transport->LoadServers())
        return false;
    return m_transport->StartListening();
}

bool TRuntime::StartControlApi(QString *error)
{
    // Made once and kept, so a second call runs StartFromConfig on the same instance.
    if (!m_controlApi)
        m_controlApi = std::make_unique<TControlApi>();
    return m_controlApi->StartFromConfig(error);
}

int TRuntime::ControlPort() const
{
    return m_controlApi ? m_controlApi->Port() : 0;
}

void TRuntime::Stop()
{
    // The flag makes repeat calls, including the destructor's, do nothing.
    if (m_stopped)
        return;
    m_stopped = true;
    if (m_controlApi)
        m_controlApi->Stop();
    m_transport->Stop();
}

TTransport &TRuntime::Transport()
{
    return *m_transport;
}
