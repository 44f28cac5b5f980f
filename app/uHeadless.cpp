#include "app/uHeadless.h"

#include "app/uLog.h"
#include "app/uSettings.h"
#include "app/uStartup.h"
#include "app/uStatusText.h"
#include "data/uDM.h"
#include "transport/uAgentServer.h"
#include "transport/uParticipantConnection.h"
#include "transport/uServerInfo.h"
#include "transport/uServerListenThread.h"
#include "transport/uUserMessage.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_signalPipe[2] = {-1, -1};

void onStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[0], &byte, 1);
}

void printLine(const QString &text)
{
    const QByteArray local = text.toLocal8Bit();
    std::fprintf(stderr, "%s\n", local.constData());
    std::fflush(stderr);
}

// Turns SIGINT and SIGTERM into a clean quit of the event loop.
bool watchStopSignals(QObject *parent)
{
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, g_signalPipe) != 0)
        return false;
    auto *notifier = new QSocketNotifier(g_signalPipe[1], QSocketNotifier::Read, parent);
    QObject::connect(notifier, &QSocketNotifier::activated, parent, [notifier] {
        notifier->setEnabled(false);
        char byte;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[1], &byte, 1);
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
    return true;
}

} // namespace

int RunHeadless()
{
    QObject lifetime;
    if (!watchStopSignals(&lifetime)) {
        printLine(QStringLiteral("无法安装退出信号处理"));
        return 1;
    }

    TStartup::Hooks hooks;
    hooks.showMessage = [](const QString &message) {
        printLine(message);
        WriteLog(message);
    };
    hooks.showConfigWindow = [] {
        WriteLog(QStringLiteral("无界面运行，不显示配置窗口"));
    };
    hooks.refreshStatusBar = [] {
        WriteLog(StatusBarPanels().join(QLatin1Char(' ')));
    };
    // Server role: the listening console loads the server table, then the
    // agent server listens on AgentPort.
    hooks.startServerRole = [show = hooks.showMessage] {
        if (!LoadServers())
            return false;
        QString error;
        if (!AgentServer::Start(Settings::AgentPort(), &error)) {
            show(QStringLiteral("代理服务启动失败，端口") + QString::number(Settings::AgentPort())
                 + QStringLiteral("：") + error);
            return false;
        }
        return true;
    };
    SetUserMessageSink(hooks.showMessage);

    TStartup startup(hooks);
    if (!startup.Run()) {
        AgentServer::Stop();
        SetUserMessageSink({});
        return 1;
    }

    // As a tester would tick "连接接受参与者" and "监听接受参与者". A bank side
    // that is not up yet is connected on the first send.
    if (Settings::IsServerRole()) {
        ConnectParticipant();
    } else if (!LoadServers()) {
        SetUserMessageSink({});
        TDM::Close();
        return 1;
    }
    StartListening();

    const QString role = Settings::IsServerRole() ? QStringLiteral("服务端") : QStringLiteral("客户端");
    const QString ready = QStringLiteral("Quellmar 无界面运行已启动（") + role + QStringLiteral("）");
    WriteLog(ready);
    printLine(ready);

    const int code = QCoreApplication::exec();
    StopListening();
    AgentServer::Stop();
    DisconnectParticipant();
    ServerTable::Clear();
    SetUserMessageSink({});
    WriteLog(QStringLiteral("Quellmar 无界面运行已退出"));
    printLine(QStringLiteral("Quellmar 无界面运行已退出"));
    TDM::Close();
    return code;
}
