/*
 * Starts the runtime in process against a written configuration and checks the values it leaves in
 * the process settings.
 */
#include "TestRuntime.h"

#include "app/uRuntime.h"
#include "base/uSettings.h"

#include <gtest/gtest.h>

TEST(Startup, ReadsTheConfigurationIntoTheProcessSettings)
{
    TestRuntime runtime; // makes quellmar.db
    runtime.writeConfig(QStringLiteral("agentmode=0\r\nlocalcode=290000000000\r\nProfile=SHA\r\ndatabase=quellmar.db\r\n"));
    ASSERT_TRUE(runtime.runtime().Start()) << runtime.runtime().Failure().toStdString();
    EXPECT_TRUE(runtime.interaction().shown().isEmpty());
    EXPECT_EQ(Settings::AgentMode(), 0);
    EXPECT_EQ(Settings::LocalCode(), QStringLiteral("290000000000"));
    // Neither this value nor the work-date parameter below is set by the configuration written
    // here.
    EXPECT_EQ(Settings::SequenceRule(), QStringLiteral("0"));
    EXPECT_EQ(Settings::ParamCache()->Get(QStringLiteral("大额工作日")), QStringLiteral("20130101"));
}

TEST(Startup, LocalCodeLongerThanItsHeaderFieldIsCut)
{
    // OrigSender is 14 characters wide: a longer code would shift the rest
    // of every receipt header.
    TestRuntime runtime;
    runtime.writeConfig(QStringLiteral("agentmode=0\r\nlocalcode=CNAPS2SIMULATOR\r\ndatabase=quellmar.db\r\n"));
    ASSERT_TRUE(runtime.runtime().Start());
    // The code keeps only its first 14 characters.
    EXPECT_EQ(Settings::LocalCode(), QStringLiteral("CNAPS2SIMULATO"));
}
