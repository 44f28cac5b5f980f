/*
 * Runs the server without windows. A socket pair turns SIGINT and SIGTERM into an event on the Qt
 * loop; after that come the scenario, the runtime's start-up sequence, serving and the control
 * API, in that order, and the loop then runs until a stop signal quits it. Messages go to the
 * activity log and, through printLine, to stderr. The exit code is 2 for a scenario that cannot be
 * applied, 1 for a failed start, and otherwise the event loop's code.
 */
#include "app/uHeadless.h"

#include "app/uRuntime.h"
#include "app/uScenario.h"
#include "base/uLog.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "workbench/uStatusText.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The signal handler writes at index 0 and the notifier reads at index 1; a socket pair carries
// bytes both ways.
int g_signalPipe[2] = {-1, -1};

void onStopSignal(int)
{
    // Only write(), which is async-signal-safe, runs inside the handler; the quit itself happens
    // later, on the event loop.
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
        // Disabled after the first byte, so a second signal during shutdown does not quit again.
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

int RunHeadless(const QString &scenarioPath)
{
    // Parent of the notifier, so the notifier lives exactly as long as this function.
    QObject lifetime;
    if (!watchStopSignals(&lifetime)) {
        printLine(QStringLiteral("无法安装退出信号处理"));
        return 1;
    }

    if (!scenarioPath.isEmpty()) {
        QString error;
        if (!ApplyScenario(scenarioPath, &error)) {
            WriteLog(error);
            printLine(error);
            return 2;
        }
    }

    TConsoleInteraction interaction;
    TRuntime runtime(interaction);
    TRuntime::TStartOptions options;
    options.showConfigWindow = [] { WriteLog(QStringLiteral("无界面运行，不显示配置窗口")); };
    options.refreshStatusBar = [] { WriteLog(StatusBarPanels().join(QLatin1Char(' '))); };
    if (!runtime.Start(options) || !runtime.StartServing())
        return 1;
    QString controlError;
    // Unlike the desktop program, which only logs it, a control API that cannot start ends the
    // headless program with 1.
    if (!runtime.StartControlApi(&controlError)) {
        WriteLog(controlError);
        printLine(controlError);
        return 1;
    }
    if (runtime.ControlPort() != 0)
        printLine(QStringLiteral("控制接口已启动，监听 127.0.0.1:%1").arg(runtime.ControlPort()));

    const QString role = Settings::IsServerRole() ? QStringLiteral("服务端") : QStringLiteral("客户端");
    const QString ready = QStringLiteral("Quellmar 无界面运行已启动（") + role + QStringLiteral("）");
    WriteLog(ready);
    printLine(ready);

    const int code = QCoreApplication::exec();
    // Stops before the runtime's destructor, whose own call to Stop then finds everything already
    // stopped.
    runtime.Stop();
    WriteLog(QStringLiteral("Quellmar 无界面运行已退出"));
    printLine(QStringLiteral("Quellmar 无界面运行已退出"));
    return code;
}
