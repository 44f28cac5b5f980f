/*
 * Sends one message file from the command line. It reads and decodes the file, starts a TRuntime
 * with console interaction and no agent server, and hands the text to TBase. Exit code 2 means the
 * file was unreadable or blank, 1 means start-up or sending failed, and 0 means the message was
 * sent.
 */
#include "app/uSendCommand.h"

#include "app/uRuntime.h"
#include "base/uLog.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "transport/uBase.h"
#include "transport/uTransport.h"
#include "transport/uWireText.h"

#include <QFile>

#include <cstdio>

namespace {

void printLine(const QString &text)
{
    // stderr is flushed at once so the line appears even when the process exits right after.
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

int RunSendCommand(const QString &file)
{
    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        printLine(QStringLiteral("无法读取报文文件：") + file + QStringLiteral(" ") + input.errorString());
        return 2;
    }
    const QString text = DecodeWireText(input.readAll());
    input.close();
    if (text.trimmed().isEmpty()) {
        printLine(QStringLiteral("报文文件为空：") + file);
        return 2;
    }

    TConsoleInteraction interaction;
    TRuntime runtime(interaction);
    TRuntime::TStartOptions options;
    options.showConfigWindow = [] { WriteLog(QStringLiteral("无界面运行，不显示配置窗口")); };
    options.agentServer = false; // sends only
    bool sent = false;
    // In the client role the server table must load before sending; the server role skips that
    // step. A failed Start skips both the load and the send.
    if (runtime.Start(options) && (Settings::IsServerRole() || runtime.Transport().LoadServers())) {
        TBase base;
        // The test looks for "<?xml" anywhere in the text, not only at its start.
        sent = text.contains(QStringLiteral("<?xml")) ? base.SendXml(text) : base.SendCmt(text);
    }
    return sent ? 0 : 1;
}
