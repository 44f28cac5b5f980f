#pragma once

// Receipts over real sockets: a listener of the simulator on 127.0.0.1 that
// the bank side writes framed messages to, and a fake bank endpoint that
// collects what the simulator sends back over the participant connection.

#include "ReceiptFixture.h"

#include "../transport/TransportFixture.h"

#include "base/uSettings.h"
#include "data/uDM.h"
#include "receipts/uReceiptHeader.h"
#include "transport/uMessageStore.h"
#include "transport/uServerInfo.h"
#include "transport/uServerListenThread.h"

#include <memory>

namespace receipt_test {

inline const QString kLocalNode = QStringLiteral("290000000001");

class TReceiptSocketTest : public ::testing::Test
{
protected:
    // `day`: the frozen "today" (the work date of the stored messages).
    explicit TReceiptSocketTest(const QDate &day)
        : m_day(day)
    {
    }

    void SetUp() override
    {
        TestRuntime::freezeClock(QDateTime(m_day, QTime(10, 0, 0)));
        Settings::SetAgentMode(1);
        Settings::SetLocalCode(kLocalNode);
        MessageStore::ClearTemplateCache();
        ExecSql(QStringLiteral("update serverinfo set serverip='127.0.0.1', serverport=?, serverlistenport=0, "
                               "agentip='127.0.0.1', agentport=0"),
                {bank.port()});
        ASSERT_TRUE(LoadServers());
        ASSERT_TRUE(StartListening());
        ASSERT_EQ(ListeningPorts().size(), 1);
        client = std::make_unique<transport_test::TBankClient>(ListeningPorts().value(0));
    }

    void TearDown() override
    {
        client.reset();
        runtime.runtime().Stop();
        MessageStore::ClearTemplateCache();
    }

    // Writes businessset.ini; the 990 is on unless the keys say otherwise.
    void UseSettings(QMap<QString, QString> keys)
    {
        if (!keys.contains(QStringLiteral("990return")))
            keys.insert(QStringLiteral("990return"), QStringLiteral("1"));
        WriteBusinessSet(runtime, keys);
    }

    void Send(const QString &text) { client->write(ListenerFrame(text.toUtf8())); }

    // The frames that answer `text`: what arrives before the 990 of a probe
    // message sent right after it (the probe is answered by its 990 only, and
    // frames arrive in the order they were written).
    QStringList Exchange(const QString &text)
    {
        const QString probeId = QStringLiteral("PROBE%1").arg(++probes);
        Send(text);
        Send(BankMessage(QStringLiteral("ccms.801.001.02"), probeId, PartyHeader(probeId)));
        QStringList answers;
        const bool probed = transport_test::WaitFor([&] {
            answers.clear();
            for (const QByteArray &frame : bank.frames()) {
                const QString receipt = frame.startsWith("{1:") ? Gbk::decode(frame) : QString::fromUtf8(frame);
                if (ReceivedSlice(receipt, 64, 3) == QStringLiteral("990")
                    && ElementText(XmlPart(receipt), QStringLiteral("MsgId")).trimmed() == probeId)
                    return true;
                answers << receipt;
            }
            return false;
        });
        EXPECT_TRUE(probed) << "no answer to the probe";
        const QStringList result = answers.mid(seen);
        seen = answers.size() + 1;
        return result;
    }

    // Message type of each frame: header position 64 of an XML message,
    // 12 of a first-generation one.
    static QStringList Types(const QStringList &frames)
    {
        QStringList types;
        for (const QString &frame : frames)
            types << (frame.startsWith(QStringLiteral("{1:")) ? ReceivedSlice(frame, 12, 3) : ReceivedSlice(frame, 64, 3));
        return types;
    }

    TestRuntime runtime;
    transport_test::TFakeBank bank;
    std::unique_ptr<transport_test::TBankClient> client;
    int probes = 0;
    int seen = 0;

private:
    QDate m_day;
};

} // namespace receipt_test
