// The fault rules of businessset.ini: the rule format (a table of good and
// bad values), the section kept apart from the receipt settings when it is
// rewritten, and the seeded draws that make a run repeatable.

#include "TestRuntime.h"
#include "TransportFixture.h"

#include "base/uBusinessSet.h"
#include "base/uFaultRules.h"
#include "base/uIniFile.h"
#include "base/uSettings.h"
#include "transport/uBase.h"
#include "transport/uFaultInjector.h"
#include "transport/uParticipantConnection.h"
#include "transport/uTransport.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Replaces businessset.ini in the test's folder with `content`. A failed ASSERT here returns only
// from this helper, not from the calling test.
void WriteSettings(const TestRuntime &runtime, const QByteArray &content)
{
    QFile file(runtime.path(QStringLiteral("businessset.ini")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

TEST(FaultRules, ParsesEachActionAndRefusesMalformedValues)
{
    // One rule value, whether parsing should accept it, and the text Text() should give back. For
    // example, " * , 603 , 25% , delay:100-300 " comes back as "*,603,25,delay:100-300": spaces
    // and the percent sign are dropped, and "TWICE" comes back lowercase.
    struct TCase
    {
        const char *value;
        bool valid;
        const char *canonical; // the value as written back
    };
    // The table refuses percentages outside 0 to 100, a first or second field that is neither "*"
    // nor three digits, the wrong number of fields, unknown actions, an argument on drop, a delay
    // with no range or a reversed one, and "reject" unless the second field is "*".
    const TCase cases[] = {
        {"121,900,100,delay:500", true, "121,900,100,delay:500"},
        {" * , 603 , 25% , delay:100-300 ", true, "*,603,25,delay:100-300"},
        {"*,*,0,drop", true, "*,*,0,drop"},
        {"121,990,50,TWICE", true, "121,990,50,twice"},
        {"121,900,100,badlength", true, "121,900,100,badlength"},
        {"121,900,100,truncate", true, "121,900,100,truncate"},
        {"121,900,100,reset", true, "121,900,100,reset"},
        {"121,*,100,reject", true, "121,*,100,reject"},
        {"121,900,100,reject", false, ""},
        {"121,900,101,drop", false, ""},
        {"121,900,-1,drop", false, ""},
        {"121,900,half,drop", false, ""},
        {"12,900,50,drop", false, ""},
        {"121,90a,50,drop", false, ""},
        {"121,900,50", false, ""},
        {"121,900,50,drop,extra", false, ""},
        {"121,900,50,explode", false, ""},
        {"121,900,50,drop:5", false, ""},
        {"121,900,50,delay", false, ""},
        {"121,900,50,delay:300-100", false, ""},
        {"121,900,50,delay:1-2-3", false, ""},
        {"121,900,50,delay:9999999", false, ""},
    };
    for (const TCase &c : cases) {
        QString error;
        const auto rule = FaultRules::ParseRule(QStringLiteral("r"), QString::fromLatin1(c.value), &error);
        // The value is streamed so that a failing case names itself.
        EXPECT_EQ(rule.has_value(), c.valid) << c.value;
        if (rule)
            EXPECT_EQ(rule->Text(), QString::fromLatin1(c.canonical)) << c.value;
        else
            EXPECT_FALSE(error.isEmpty()) << c.value;
    }
}

TEST(FaultRules, SavingReplacesOnlyTheFaultSectionAndLoadingSkipsBadRules)
{
    TestRuntime runtime(false);
    runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=0\r\n"));
    // One good rule ("old"), one whose percentage is not a number ("bad"), and seed 9, between
    // sections that must survive a save.
    WriteSettings(runtime, "[business]\r\n121return=1\r\n[FAULTS]\r\nseed=9\r\nold=*,*,100,drop\r\n"
                           "bad=121,900,lots,drop\r\n[other]\r\nkeep=yes\r\n");
    QStringList errors;
    TFaultRules rules = FaultRules::Load(&errors);
    EXPECT_EQ(rules.seed.value_or(0), 9u);
    ASSERT_EQ(rules.rules.size(), 1);
    // Loading keeps the good rule, reports the bad one as an error and reads the seed.
    EXPECT_EQ(errors.size(), 1);

    rules.seed.reset();
    rules.rules = {*FaultRules::ParseRule(QStringLiteral("slow"), QStringLiteral("121,603,10,delay:5"))};
    // Saves with no seed and one new rule in place of what was loaded.
    ASSERT_TRUE(FaultRules::Save(rules));
    TIniFile ini(TBusinessSet::FilePath());
    ASSERT_TRUE(ini.load());
    // The fault section now holds only "slow": the old rule, the bad rule and the seed are gone,
    // and the "business" and "other" sections are unchanged.
    EXPECT_EQ(ini.keys(FaultRules::kSection), QStringList{QStringLiteral("slow")});
    EXPECT_EQ(ini.readString(QStringLiteral("business"), QStringLiteral("121return")), QStringLiteral("1"));
    EXPECT_EQ(ini.readString(QStringLiteral("other"), QStringLiteral("keep")), QStringLiteral("yes"));
}

TEST(FaultRules, TheSameSeedGivesTheSameFaultsAndRulesMatchByType)
{
    TestRuntime runtime(false);
    runtime.writeConfig(QStringLiteral("configini=1\r\nagentmode=0\r\n"));
    // 200 decisions for "121", with "990" at even i and "900" at odd i. Each one adds '-' for no
    // rule, 'L' for "late" and 'D' for any other rule, which here can only be "drop".
    const auto draws = [] {
        QString outcome;
        for (int i = 0; i < 200; ++i) {
            const FaultInjector::TDecision decision =
                FaultInjector::Decide(QStringLiteral("121"), i % 2 ? QStringLiteral("900") : QStringLiteral("990"));
            outcome += !decision.rule ? QLatin1Char('-') : decision.rule->name == QLatin1String("late") ? QLatin1Char('L') : QLatin1Char('D');
            if (decision.rule && decision.rule->name == QLatin1String("late")) {
                // A delay drawn by "late" must fall within its 10-20 range.
                EXPECT_GE(decision.delayMs, 10);
                EXPECT_LE(decision.delayMs, 20);
            }
        }
        return outcome;
    };
    const QByteArray rules = "late=121,900,30,delay:10-20\r\ndrop=*,*,50,drop\r\n";
    WriteSettings(runtime, "[FAULTS]\r\nseed=1\r\n" + rules);
    const QString first = draws();
    WriteSettings(runtime, "[FAULTS]\r\nseed=2\r\n" + rules);
    const QString second = draws();
    // Seed 1 again must give the same 200 characters as the first run, and seed 2 a different
    // string. The file is rewritten between runs, so each run must read the current rules.
    WriteSettings(runtime, "[FAULTS]\r\nseed=1\r\n" + rules);
    EXPECT_EQ(draws(), first);
    EXPECT_NE(second, first);
    // 990s (even positions) never get the 900 rule; about half of all are dropped.
    for (qsizetype i = 0; i < first.size(); i += 2)
        EXPECT_NE(first[i], QLatin1Char('L'));
    // "drop" is 50% of 200 draws, so about 100 are expected; 60 and 140 leave room for chance.
    EXPECT_GT(first.count(QLatin1Char('D')), 60);
    EXPECT_LT(first.count(QLatin1Char('D')), 140);

    // A type the rules do not name is left alone.
    WriteSettings(runtime, "[FAULTS]\r\nonly=122,*,100,drop\r\n");
    // Only "122" is named, so "121" draws no rule even at 100%.
    EXPECT_FALSE(FaultInjector::Decide(QStringLiteral("121"), QStringLiteral("990")).rule);
    EXPECT_TRUE(FaultInjector::Decide(QStringLiteral("122"), QStringLiteral("990")).rule);
}

namespace {

class ClientRoleFaults : public transport_test::TransportTest
{
};

} // namespace

TEST_F(ClientRoleFaults, ReceiptsHandedToTheServerRoleCopyPassTheSameRules)
{
    // This process is both: the client-role copy that answers, and the
    // server-role copy whose agent server relays to the bank.
    ASSERT_TRUE(runtime.transport().StartAgentServer(0));
    Settings::SetAgentMode(0);
    SetServerRow(bank.port(), 0, runtime.transport().AgentServer().Port());
    // At 100%: 121 is sent twice, 990 is dropped and 900 resets the connection, seeded so the run
    // repeats.
    WriteSettings(runtime, "[FAULTS]\r\nseed=3\r\ndouble=*,121,100,twice\r\ngone=*,990,100,drop\r\n"
                           "cut=*,900,100,reset\r\n");

    using transport_test::XmlMessage;
    TBase().SendReceipt(XmlMessage(QStringLiteral("121"), QStringLiteral("CR1")));
    // "twice" sends CR1 as two frames; both must arrive before the dropped and reset receipts are
    // sent.
    ASSERT_TRUE(bank.waitForFrames(2));
    TBase().SendReceipt(XmlMessage(QStringLiteral("990"), QStringLiteral("CR2")));
    TBase().SendReceipt(XmlMessage(QStringLiteral("900"), QStringLiteral("CR3")));
    // The reset closed the connection to the agent endpoint; the next
    // receipt opens a new one.
    TBase().SendReceipt(XmlMessage(QStringLiteral("121"), QStringLiteral("CR4")));
    ASSERT_TRUE(bank.waitForFrames(4));
    QStringList identifiers;
    for (const QByteArray &frame : bank.frames())
        identifiers << QString::fromUtf8(frame).section(QStringLiteral("<MsgId>"), 1).section(QStringLiteral("<"), 0, 0);
    // CR2 was dropped and CR3 was cut by the reset, so only the doubled 121 receipts reach the
    // bank.
    EXPECT_EQ(identifiers, (QStringList{"CR1", "CR1", "CR4", "CR4"}));
    const QString log = ActivityLog();
    EXPECT_TRUE(log.contains(QStringLiteral("故障注入：规则 gone=*,990,100,drop")));
    EXPECT_TRUE(log.contains(QStringLiteral("故障注入：规则 cut=*,900,100,reset")));
    // Leave no agent connection thread behind for the tests after this one.
    ServerRows().first().participant->Disconnect();
    EXPECT_TRUE(transport_test::WaitFor([&] { return runtime.transport().AgentServer().ConnectionCount() == 0; }));
}
