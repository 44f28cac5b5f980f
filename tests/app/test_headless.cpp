/*
 * Starts the built binary as a child process in headless mode, with a configuration file written
 * by the test runtime. One test checks that failed start-ups end with a non-zero exit and the
 * expected message on standard error. The other checks that a good start reports itself running,
 * stops with exit code 0 on SIGTERM, and leaves a single log beside the configuration. The binary
 * is found through the QUELLMAR_BIN_DIR environment variable.
 */
#include "TestRuntime.h"

#include "data/uDatabaseMaker.h"

#include <QDir>
#include <QProcess>
#include <gtest/gtest.h>

#include <csignal>

namespace {

QString quellmarBinary()
{
    return QDir(qEnvironmentVariable("QUELLMAR_BIN_DIR")).filePath(QStringLiteral("quellmar"));
}

struct Outcome
{
    int exitCode = -1;
    QString stderrText;
};

Outcome runToEnd(const QString &config)
{
    QProcess process;
    process.start(quellmarBinary(), {QStringLiteral("--headless"), QStringLiteral("--config"), config});
    // This waits at most 20 seconds; on a timeout the expectation fails but the exit code is still
    // returned.
    EXPECT_TRUE(process.waitForFinished(20000));
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardError())};
}

} // namespace

TEST(Headless, StartUpFailuresExitNonZeroWithTheSystemsMessage)
{
    TestRuntime runtime(false);
    const QString config = runtime.path(QStringLiteral("quellmar.ini"));
    ASSERT_TRUE(MakeDatabase(runtime.path(QStringLiteral("good.db")), {}, nullptr));

    struct Case
    {
        QString body; // empty: no configuration file at all
        QString message;
    };
    // The cases are: no file, where the message names the path; a non-integer agentmode; no
    // database key; and a database key naming a file that does not exist.
    const Case cases[] = {
        {QString(), QStringLiteral("未找到配置文件") + config},
        {QStringLiteral("agentmode=x\r\ndatabase=good.db\r\n"), QStringLiteral("'x' is not a valid integer value")},
        {QStringLiteral("agentmode=1\r\n"), QStringLiteral("数据库设置错误，请检查ini文件")},
        {QStringLiteral("agentmode=1\r\ndatabase=absent.db\r\n"), QStringLiteral("数据库设置错误，请检查ini文件")},
    };
    for (const Case &c : cases) {
        // The file is removed on each pass, so the first case sees no configuration and every
        // other case starts from its own body.
        QFile::remove(config);
        if (!c.body.isEmpty())
            runtime.writeConfig(c.body);
        const Outcome outcome = runToEnd(config);
        EXPECT_NE(outcome.exitCode, 0) << c.body.toStdString();
        EXPECT_TRUE(outcome.stderrText.contains(c.message)) << outcome.stderrText.toStdString();
    }
    // The program never creates a database file.
    EXPECT_FALSE(QFile::exists(runtime.path(QStringLiteral("absent.db"))));
}

TEST(Headless, ComesUpAndStopsCleanlyOnSigterm)
{
    TestRuntime runtime(false);
    ASSERT_TRUE(MakeDatabase(runtime.path(QStringLiteral("sim.db")), {}, nullptr));
    runtime.writeConfig(QStringLiteral("configini=0\r\nagentmode=0\r\nlocalcode=LOCAL\r\ndatabase=sim.db\r\n"));

    QProcess process;
    process.start(quellmarBinary(),
                  {QStringLiteral("--headless"), QStringLiteral("--config"), runtime.path(QStringLiteral("quellmar.ini"))});
    ASSERT_TRUE(process.waitForStarted());
    QString err;
    // This polls for up to 100 rounds of 200 ms, collecting standard error until the started
    // marker appears.
    for (int i = 0; i < 100 && !err.contains(QStringLiteral("已启动")); ++i) {
        process.waitForReadyRead(200);
        err += QString::fromUtf8(process.readAllStandardError());
    }
    ASSERT_TRUE(err.contains(QStringLiteral("已启动"))) << err.toStdString();

    ::kill(pid_t(process.processId()), SIGTERM);
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);

    // The logs live beside the configuration file.
    const QStringList logs = QDir(runtime.path(QStringLiteral("Log"))).entryList({QStringLiteral("quellmar*.log")});
    // Exactly one log file matching the pattern must exist.
    ASSERT_EQ(logs.size(), 1);
    const QString log = runtime.readText(QStringLiteral("Log/") + logs.first());
    // SHA appears although this configuration sets no Profile, matching the default that the
    // ConfigIni test expects.
    EXPECT_TRUE(log.contains(QStringLiteral("仿真行：SHA 当前工作日：")));
    EXPECT_TRUE(log.contains(QStringLiteral("无界面运行已退出")));
}
