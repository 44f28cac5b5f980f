/*
 * Runs the whole desktop program through RunDesktop inside a temporary folder. SetUp redirects
 * logs and the ini path there, builds a database, and writes two free local ports into its
 * serverinfo row. Each test then writes the [PROGRAM] section and calls run(). A 20 ms timer plays
 * the tester inside the program's event loop: it records and dismisses every message box, and at
 * the sign-on window it records whether the console is visible and what the main window's status
 * bar says, then presses exit. The tests check the exit code, the boxes shown and whether sign-on
 * was reached.
 */
#include "app/uDesktop.h"
#include "base/uConfigIni.h"
#include "base/uGbk.h"
#include "base/uLog.h"
#include "data/uDM.h"
#include "data/uDatabaseMaker.h"
#include "gui/uEntry.h"
#include "gui/uLogin.h"
#include "gui/uMain.h"
#include "transport/uSocket.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Listening on port 0 lets the system choose an unused port; the step and error texts are ignored.
// The port number is read from the socket before the socket goes out of scope.
int FreePort()
{
    QString step;
    QString error;
    TSocket socket = ListenOn(0, 1, &step, &error);
    return LocalPort(socket.fd());
}

// The desktop program on a runtime folder of its own, played by a tester who
// answers every message box with OK and the sign-on window with 退出.
class DesktopStart : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Logs and the ini file both point into the temporary folder, so each test starts from its
        // own files.
        Logs::setBaseDir(dir.path());
        ConfigIni::SetPath(dir.filePath(QStringLiteral("quellmar.ini")));
        MakeDatabaseOptions options;
        QString error;
        ASSERT_TRUE(MakeDatabase(dir.filePath(QStringLiteral("quellmar.db")), options, &error));
        ASSERT_TRUE(TDM::Open(dir.filePath(QStringLiteral("quellmar.db")), &error));
        ExecSql(QStringLiteral("update serverinfo set serverip='127.0.0.1', serverport=1, serverlistenport=?, "
                               "agentip='127.0.0.1', agentport=?"),
                {FreePort(), FreePort()});
        // The database is closed again before the program runs.
        TDM::Close();
    }
    void TearDown() override
    {
        // Empty paths undo the redirection after each test.
        Logs::setBaseDir(QString());
        ConfigIni::SetPath(QString());
    }

    void writeConfig(const QString &lines) const
    {
        QFile file(ConfigIni::Path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The ini is written GBK-encoded with CRLF line ends and a [PROGRAM] header added in front
        // of the given lines.
        file.write(Gbk::encode(QStringLiteral("[PROGRAM]\r\n") + lines));
    }

    // Runs the desktop program to its end.
    int run(const QString &scenario = {})
    {
        QTimer tester;
        // Only the active modal widget is handled, so each tick answers at most one window.
        QObject::connect(&tester, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                boxes << box->text();
                box->button(QMessageBox::Ok)->click();
            } else if (auto *entry = qobject_cast<TfrmEntry *>(modal)) {
                signOnShown = true;
                for (QWidget *widget : QApplication::topLevelWidgets()) {
                    // A console that exists but is hidden does not count as shown.
                    if (auto *console = qobject_cast<TwLogin *>(widget); console && console->isVisible())
                        consoleShown = true;
                    if (auto *main = qobject_cast<TfrmMain *>(widget))
                        for (QLabel *label : main->statusBar()->findChildren<QLabel *>())
                            panels << label->text();
                }
                // Button2 is the sign-on window's exit button; pressing it ends the run, and
                // RunDesktop returns.
                entry->Button2->click(); // 退出
            }
        });
        // The timer fires only while RunDesktop runs an event loop, as its modal windows do.
        tester.start(20);
        return RunDesktop(scenario);
    }

    QTemporaryDir dir;
    QStringList boxes;
    QStringList panels;
    bool signOnShown = false;
    bool consoleShown = false;
};

} // namespace

TEST_F(DesktopStart, ServerRoleShowsTheConsoleAndTheSignOnWindow)
{
    // agentmode=1 is the server role; the status bar then shows the simulated bank and the
    // small-value working day.
    writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\ndatabase=quellmar.db\r\n"));
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(' ').toStdString();
    EXPECT_TRUE(signOnShown);
    EXPECT_TRUE(consoleShown);
    EXPECT_TRUE(panels.contains(QStringLiteral("仿真行：SHA")));
    EXPECT_TRUE(panels.contains(QStringLiteral("小额工作日：2013-01-01")));
}

TEST_F(DesktopStart, ClientRoleOpensNoConsole)
{
    writeConfig(QStringLiteral("configini=1\r\nagentmode=0\r\ndatabase=quellmar.db\r\n"));
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(signOnShown);
    EXPECT_FALSE(consoleShown);
}

TEST_F(DesktopStart, EachStartFailureIsShownAndEndsTheProgram)
{
    struct Case
    {
        QString config; // empty: no configuration file
        QString message;
    };
    // Each case must end the program with exit code 1 after exactly its one message, without
    // reaching sign-on.
    const Case cases[] = {
        {QString(), ConfigIni::MissingFileMessage()},
        {QStringLiteral("agentmode=1\r\ndatabase=missing.db\r\n"), QStringLiteral("数据库设置错误，请检查ini文件")},
        {QStringLiteral("agentmode=1\r\n"), QStringLiteral("数据库设置错误，请检查ini文件")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        // Removed first so that the case with an empty config runs with no file at all.
        QFile::remove(ConfigIni::Path());
        if (!c.config.isEmpty())
            writeConfig(c.config);
        boxes.clear();
        // Reset because the fields persist across loop iterations.
        signOnShown = false;
        EXPECT_EQ(run(), 1);
        EXPECT_EQ(boxes, QStringList{c.message});
        EXPECT_FALSE(signOnShown);
    }

    // An "agentmode" that is no number: its conversion error, and no sign-on.
    writeConfig(QStringLiteral("agentmode=x\r\ndatabase=quellmar.db\r\n"));
    boxes.clear();
    EXPECT_EQ(run(), 1);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_FALSE(boxes.first().isEmpty());
    EXPECT_FALSE(signOnShown);
}

TEST_F(DesktopStart, AScenarioFileSetsTheReceiptsAndFaultsBeforeTheStartOrEndsItWhenMalformed)
{
    writeConfig(QStringLiteral("configini=1\r\nagentmode=1\r\ndatabase=quellmar.db\r\n"));
    const QString settings = dir.filePath(QStringLiteral("businessset.ini"));
    const auto write = [](const QString &path, const QByteArray &text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    const auto read = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // Both receipt switches start on, so the scenario's effect on each one can be seen.
    write(settings, "[business]\r\n990return=1\r\n121return=1\r\n");
    const QString scenario = dir.filePath(QStringLiteral("scenario.ini"));

    // The scenario turns 990return off, leaves 121return out and adds a seed and a delay rule to
    // [FAULTS].
    write(scenario, "[business]\r\n990return=0\r\n[FAULTS]\r\nseed=9\r\nlate=*,990,100,delay:50\r\n");
    EXPECT_EQ(run(scenario), 0);
    EXPECT_TRUE(signOnShown);
    QByteArray applied = read(settings);
    EXPECT_TRUE(applied.contains("990return=0")) << applied.toStdString();
    // Applying the scenario rewrites the settings file, so keys it omits do not survive as on.
    EXPECT_FALSE(applied.contains("121return=1")) << "keys the scenario leaves out read as off";
    EXPECT_TRUE(applied.contains("late=*,990,100,delay:50"));
    EXPECT_TRUE(applied.contains("seed=9"));

    // A malformed rule: shown, the program ends before the start, the file stays.
    write(scenario, "[FAULTS]\r\nbroken=121,900,lots,drop\r\n");
    signOnShown = false;
    boxes.clear();
    // A malformed scenario ends with code 2, distinct from the start failures' code 1.
    EXPECT_EQ(run(scenario), 2);
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.first().contains(QStringLiteral("故障注入规则有误"))) << boxes.first().toStdString();
    EXPECT_FALSE(signOnShown);
    // The settings file is left exactly as the previous run wrote it.
    EXPECT_EQ(read(settings), applied);
}
