#include "TestRuntime.h"

#include "app/uClock.h"
#include "app/uConfigIni.h"
#include "app/uLog.h"
#include "app/uSettings.h"
#include "data/uDM.h"
#include "data/uDatabaseMaker.h"
#include "data/uGbk.h"

#include <QFile>
#include <gtest/gtest.h>

TestRuntime::TestRuntime(bool withDatabase)
{
    Settings::Reset();
    Logs::setBaseDir(m_dir.path());
    ConfigIni::SetPath(path(QStringLiteral("quellmar.ini")));
    if (withDatabase) {
        QString error;
        MakeDatabaseOptions options;
        if (!MakeDatabase(databasePath(), options, &error))
            ADD_FAILURE() << "cannot make the test database: " << error.toStdString();
        if (!TDM::Open(databasePath(), &error))
            ADD_FAILURE() << "cannot open the test database: " << error.toStdString();
    }
}

TestRuntime::~TestRuntime()
{
    TDM::Close();
    Clock::setSource({});
    Settings::Reset();
    Logs::setBaseDir(QString());
    ConfigIni::SetPath(QString());
}

void TestRuntime::writeConfig(const QString &programLines) const
{
    QFile file(path(QStringLiteral("quellmar.ini")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        ADD_FAILURE() << "cannot write quellmar.ini";
    file.write(Gbk::encode(QStringLiteral("[PROGRAM]\r\n") + programLines));
    ConfigIni::SetPath(file.fileName());
}

QString TestRuntime::readText(const QString &name) const
{
    QFile file(path(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Gbk::decode(file.readAll());
}

void TestRuntime::freezeClock(const QDateTime &at)
{
    Clock::setSource([at] { return at; });
}
