#include "app/uSendCommand.h"

#include "app/uLog.h"
#include "app/uSettings.h"
#include "app/uStartup.h"
#include "data/uDM.h"
#include "transport/uBase.h"
#include "transport/uServerInfo.h"
#include "transport/uUserMessage.h"
#include "transport/uWireText.h"

#include <QFile>

#include <cstdio>

namespace {

void printLine(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

void report(const QString &text)
{
    printLine(text);
    WriteLog(text);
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

    SetUserMessageSink(report);
    TStartup::Hooks hooks;
    hooks.showMessage = report;
    hooks.showConfigWindow = [] { WriteLog(QStringLiteral("无界面运行，不显示配置窗口")); };
    hooks.startServerRole = [] { return LoadServers(); }; // sends only: no agent server
    TStartup startup(hooks);
    bool sent = false;
    if (startup.Run() && (Settings::IsServerRole() || LoadServers())) {
        TBase base;
        sent = text.contains(QStringLiteral("<?xml")) ? base.SendXml(text) : base.SendCmt(text);
    }
    SetUserMessageSink({});
    ServerTable::Clear();
    TDM::Close();
    return sent ? 0 : 1;
}
