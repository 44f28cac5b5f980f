/*
 * Checks the INI reader and writer on a GBK-encoded file whose path holds Chinese text, and the
 * configuration helpers built on top of them.
 */
#include "TestRuntime.h"

#include "base/uConfigIni.h"
#include "base/uGbk.h"
#include "base/uIniFile.h"

#include <QFile>
#include <gtest/gtest.h>

TEST(IniFile, ReadsAndWritesGbkWithChinesePath)
{
    TestRuntime runtime(false);
    runtime.writeConfig(QStringLiteral("; 注释\r\nagentmode=1\r\ndatabase=D:\\仿真\\数据库.mdb\r\n\r\n[other]\r\nx=1\r\n"));

    TIniFile ini(ConfigIni::Path());
    ASSERT_TRUE(ini.load());
    // Section and key look-ups ignore letter case: "program" and "DATABASE" find the PROGRAM
    // database entry.
    EXPECT_EQ(ini.readString(QStringLiteral("program"), QStringLiteral("DATABASE")),
              QStringLiteral("D:\\仿真\\数据库.mdb"));
    EXPECT_EQ(ini.readInteger(QStringLiteral("PROGRAM"), QStringLiteral("agentmode"), -1), 1);
    EXPECT_EQ(ini.readString(QStringLiteral("PROGRAM"), QStringLiteral("absent"), QStringLiteral("def")),
              QStringLiteral("def"));

    ini.writeString(QStringLiteral("PROGRAM"), QStringLiteral("Profile"), QStringLiteral("北京"));
    ini.writeString(QStringLiteral("PROGRAM"), QStringLiteral("agentmode"), QStringLiteral("0"));
    ini.writeString(QStringLiteral("新节"), QStringLiteral("k"), QStringLiteral("v"));
    ASSERT_TRUE(ini.save());

    QFile file(ConfigIni::Path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // After saving, the existing agentmode line is replaced in place, the new Profile key goes at
    // the end of its section before the blank line, and the new section is appended at the end of
    // the file. The comment line is kept.
    EXPECT_EQ(Gbk::decode(bytes),
              QStringLiteral("[PROGRAM]\r\n; 注释\r\nagentmode=0\r\ndatabase=D:\\仿真\\数据库.mdb\r\nProfile=北京\r\n\r\n"
                             "[other]\r\nx=1\r\n[新节]\r\nk=v\r\n"));
    EXPECT_TRUE(bytes.contains(Gbk::encode(QStringLiteral("北京"))));
    // The saved bytes carry the GBK form of the text and not its UTF-8 form.
    EXPECT_FALSE(bytes.contains(QStringLiteral("北京").toUtf8()));
}

TEST(ConfigIni, WriteIniValueNeverCreatesTheFile)
{
    TestRuntime runtime(false);
    QString error;
    // With no file present, writing fails, the error names the expected path, and no file is
    // created.
    EXPECT_FALSE(ConfigIni::WriteIniValue(QStringLiteral("PROGRAM"), QStringLiteral("Profile"),
                                          QStringLiteral("SHA"), &error));
    EXPECT_EQ(error, QStringLiteral("未找到配置文件") + runtime.path(QStringLiteral("quellmar.ini")));
    EXPECT_FALSE(QFile::exists(runtime.path(QStringLiteral("quellmar.ini"))));

    runtime.writeConfig(QStringLiteral("agentmode=1\r\n"));
    EXPECT_TRUE(ConfigIni::WriteIniValue(QStringLiteral("PROGRAM"), QStringLiteral("Profile"), QStringLiteral("BJ")));
    // The key is read back with different letter case from the one it was written with.
    EXPECT_EQ(ConfigIni::ReadIniValue(QStringLiteral("PROGRAM"), QStringLiteral("profile")), QStringLiteral("BJ"));
}

TEST(ConfigIni, ProgramKeysAndDefaults)
{
    TestRuntime runtime(false);
    struct Case
    {
        QString body;
        bool ok;
        QString error;
        int agentMode;
        QString profile;
    };
    // Profile defaults to SHA, and the queue manager and queue name have fixed defaults. A missing
    // agentmode is reported as an invalid empty integer, so that key is required.
    const Case cases[] = {
        {QStringLiteral("agentmode=1\r\nlocalcode=LC\r\n"), true, {}, 1, QStringLiteral("SHA")},
        {QStringLiteral("agentmode=0\r\nProfile=BJA\r\n"), true, {}, 0, QStringLiteral("BJA")},
        {QStringLiteral("agentmode=abc\r\n"), false, QStringLiteral("'abc' is not a valid integer value"), 0, {}},
        {QStringLiteral("localcode=x\r\n"), false, QStringLiteral("'' is not a valid integer value"), 0, {}},
    };
    for (const Case &c : cases) {
        runtime.writeConfig(c.body);
        TProgramConfig config;
        QString error;
        EXPECT_EQ(ReadProgramConfig(ConfigIni::Path(), config, &error), c.ok) << c.body.toStdString();
        EXPECT_EQ(error, c.error);
        if (c.ok) {
            EXPECT_EQ(config.agentMode, c.agentMode);
            EXPECT_EQ(config.profile, c.profile);
            EXPECT_EQ(config.queueManager, QStringLiteral("BATMAN"));
            EXPECT_EQ(config.queueName, QStringLiteral("TestQueue"));
        }
    }
}
