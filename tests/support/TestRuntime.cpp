/*
 * Builds a runtime for one test inside its own temp folder. The constructor points logs and the
 * configuration file into that folder before it makes the runtime, so the runtime starts with them
 * already in place; it can also make and open a fresh database. The destructor works in reverse:
 * it drops the runtime first, while those settings are still in place, and then resets the clock,
 * log folder and configuration path for the process. The remaining members write and read GBK
 * files, run SQL on a connection of their own and fix the clock.
 */
#include "TestRuntime.h"

#include "base/uClock.h"
#include "base/uConfigIni.h"
#include "base/uGbk.h"
#include "base/uLog.h"
#include "data/uDatabaseMaker.h"
#include "transport/uTransport.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <gtest/gtest.h>

TestRuntime::TestRuntime(bool withDatabase)
{
    Logs::setBaseDir(m_dir.path());
    ConfigIni::SetPath(path(QStringLiteral("quellmar.ini")));
    m_runtime = std::make_unique<TRuntime>(m_interaction);
    if (withDatabase) {
        QString error;
        MakeDatabaseOptions options;
        // A failure is recorded, not fatal: construction goes on, and the open below is still
        // tried.
        if (!MakeDatabase(databasePath(), options, &error))
            ADD_FAILURE() << "cannot make the test database: " << error.toStdString();
        if (!m_runtime->OpenDatabase(databasePath(), &error))
            ADD_FAILURE() << "cannot open the test database: " << error.toStdString();
    }
}

TestRuntime::~TestRuntime()
{
    // The runtime goes before the process-wide settings are cleared, so it never runs with the log
    // folder or configuration path already emptied.
    m_runtime.reset();
    Clock::setSource({});
    Logs::setBaseDir(QString());
    ConfigIni::SetPath(QString());
}

TTransport &TestRuntime::transport()
{
    return m_runtime->Transport();
}

void TestRuntime::writeConfig(const QString &programLines) const
{
    QFile file(path(QStringLiteral("quellmar.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write quellmar.ini";
    file.write(Gbk::encode(QStringLiteral("[PROGRAM]\r\n") + programLines));
    // The path is set again, so the file just written is the one in use even if another path was
    // set after construction.
    ConfigIni::SetPath(file.fileName());
}

QString TestRuntime::readText(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Gbk::decode(file.readAll());
}

bool TestRuntime::execElsewhere(const QString &sql) const
{
    const QString name = QStringLiteral("elsewhere");
    bool done = false;
    {
        QSqlDatabase elsewhere = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        elsewhere.setDatabaseName(databasePath());
        if (elsewhere.open()) {
            QSqlQuery query(elsewhere);
            done = query.exec(sql);
        }
        elsewhere.close();
    }
    QSqlDatabase::removeDatabase(name);
    return done;
}

void TestRuntime::freezeClock(const QDateTime &at)
{
    // The lambda holds its own copy of `at`, so the caller's value need not outlive this call; the
    // destructor clears the source.
    Clock::setSource([at] { return at; });
}
