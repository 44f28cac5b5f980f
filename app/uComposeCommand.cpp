#include "app/uComposeCommand.h"

#include "app/uRuntime.h"
#include "base/uUserInteraction.h"
#include "compose/uCmtpDetail.h"
#include "compose/uIbpsDetail.h"

#include <cstdio>

namespace {

void printError(const QString &text)
{
    std::fprintf(stderr, "%s\n", text.toUtf8().constData());
    std::fflush(stderr);
}

void printMessage(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stdout);
    std::fflush(stdout);
}

// Both engines show their messages through the user interaction; the last
// one is the reason a build gave nothing.
template <typename Engine>
int buildAndPrint(Engine &engine, const QString &text)
{
    if (text.isEmpty()) {
        printError(engine.LastMessage().isEmpty() ? QStringLiteral("请先录入正确的报文") : engine.LastMessage());
        return 1;
    }
    printMessage(text);
    return 0;
}

int composeXml(const TComposeRequest &request)
{
    TIbpsDetail engine;
    // A preview from the command line leaves the tester's pending list alone.
    engine.LoadType(request.type, false);
    if (engine.RowCount() == 0) {
        printError(QStringLiteral("报文类型") + request.type + QStringLiteral("没有模板"));
        return 2;
    }
    if (!engine.LoadBySeqNo(request.seqNo, false)) {
        printError(QStringLiteral("未找到存储的报文：") + request.seqNo);
        return 2;
    }
    // A new message starts with one repetition of every group's defaults, as
    // its window's grids do.
    if (request.seqNo.isEmpty())
        engine.ApplyListDefaults();
    const QString text = engine.HasChildGroups() ? engine.BuildMessageNested(false) : engine.BuildMessage(false);
    return buildAndPrint(engine, text);
}

int composeCmt(const TComposeRequest &request)
{
    TCmtpDetail engine;
    engine.LoadType(request.type, false);
    if (engine.RowCount() == 0) {
        printError(QStringLiteral("报文类型") + request.type + QStringLiteral("没有模板"));
        return 2;
    }
    if (!engine.LoadBySeqNo(request.seqNo)) {
        printError(QStringLiteral("未找到存储的报文：") + request.seqNo);
        return 2;
    }
    return buildAndPrint(engine, engine.BuildMessage());
}

} // namespace

int RunComposeCommand(const TComposeRequest &request)
{
    TQuietInteraction interaction;
    TRuntime runtime(interaction);
    TRuntime::TStartOptions options;
    options.serverRole = false;
    if (!runtime.Start(options)) {
        printError(runtime.Failure());
        return 1;
    }
    return request.cmt ? composeCmt(request) : composeXml(request);
}
