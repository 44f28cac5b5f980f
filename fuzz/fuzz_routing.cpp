// Routing of arbitrary texts as a listener hands them over: storing,
// answering, relaying. Once per process the target makes a runtime in a temp
// folder (configuration file, a fresh database, every receipt switched on)
// and starts up like the headless server, with the bank side's endpoint on
// a loopback port nothing listens on: every send is refused at once, so no
// input waits on the network. An error thrown for a text is what the
// listener logs and survives; anything else (a crash, a sanitizer report)
// is a finding.
#include "app/uRuntime.h"
#include "base/uConfigIni.h"
#include "base/uLog.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "data/uDatabaseMaker.h"
#include "data/uDM.h"
#include "receipts/uMessReturnOperate.h"
#include "transport/uRouting.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QHostAddress>
#include <QTcpServer>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Fail(const QString &what)
{
    fprintf(stderr, "fuzz_routing set-up: %s\n", qPrintable(what));
    abort();
}

// A loopback port that was free a moment ago and that nothing listens on.
int ClosedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        Fail(QStringLiteral("no free loopback port"));
    const int port = probe.serverPort();
    probe.close();
    return port;
}

void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        Fail(QStringLiteral("cannot write ") + path);
}

void SetUpRuntime(const QString &dir)
{
    Logs::setBaseDir(dir);

    const QString database = dir + QStringLiteral("/quellmar.db");
    QString error;
    if (!MakeDatabase(database, MakeDatabaseOptions{}, &error) || !TDM::Open(database, &error))
        Fail(error);
    ExecSql(QStringLiteral("update serverinfo set serverip=?, serverport=?"),
            {QStringLiteral("127.0.0.1"), ClosedPort()});
    TDM::Close();

    WriteFile(dir + QStringLiteral("/quellmar.ini"),
              "[PROGRAM]\r\nconfigini=1\r\nagentmode=1\r\nlocalcode=CNAPS2SIMULATOR\r\nProfile=SHA\r\n"
              "database=quellmar.db\r\n");
    QFile settings(QStringLiteral(QUELLMAR_SOURCE_DIR "/scripts/businessset.default.ini"));
    if (!settings.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("cannot read ") + settings.fileName());
    WriteFile(dir + QStringLiteral("/businessset.ini"), settings.readAll());
    ConfigIni::SetPath(dir + QStringLiteral("/quellmar.ini"));

}

TReturnOperate *g_generator = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    static QCoreApplication app(*argc, *argv);
    static QTemporaryDir dir;
    if (!dir.isValid())
        Fail(QStringLiteral("no temp folder"));
    SetUpRuntime(dir.path());
    static TQuietInteraction interaction;
    static TRuntime *runtime = new TRuntime(interaction);
    TRuntime::TStartOptions options;
    options.agentServer = false;
    if (!runtime->Start(options))
        Fail(runtime->Failure());
    // The runtime (and its connection) goes before Qt's own statics do (they
    // were made after the application object, so they go first at exit).
    std::atexit([] { delete runtime; });
    static TReturnOperate generator;
    g_generator = &generator;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        ProcessMessage(text, *g_generator);
    } catch (...) {
        // The listener logs it and serves the next text.
    }
    return 0;
}
