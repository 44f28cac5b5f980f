#include "base/uGbk.h"
#include "transport/uFrame.h"
#include "transport/uWireText.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// Feeds the stream in pieces of `step` bytes and collects what the reader
// reports: "H<header>" for headers, "B<body>" for bodies, "X" for a refused
// header.
QStringList readAll(TFrameReader::Kind kind, const QByteArray &stream, int step)
{
    TFrameReader reader(kind);
    QStringList events;
    for (qsizetype at = 0; at < stream.size(); at += step) {
        reader.Feed(stream.mid(at, step));
        for (;;) {
            const auto event = reader.Next();
            if (event == TFrameReader::Event::NeedMore)
                break;
            if (event == TFrameReader::Event::Header)
                events << QStringLiteral("H") + QString::fromLatin1(reader.header());
            else if (event == TFrameReader::Event::Body)
                events << QStringLiteral("B") + QString::fromLatin1(reader.takeBody());
            else {
                events << QStringLiteral("X");
                break;
            }
        }
    }
    return events;
}

} // namespace

TEST(Frame, HeaderIsTheZeroPaddedByteCount)
{
    EXPECT_EQ(ListenerFrame(""), QByteArray("00000000"));
    EXPECT_EQ(ListenerFrame("abc"), QByteArray("00000003abc"));
    EXPECT_EQ(AgentFrame("abc"), QByteArray("000000003abc"));
    EXPECT_EQ(FrameHeader(2500), QByteArray("00002500"));
    EXPECT_EQ(FrameHeader(kMaxFrameBody), QByteArray("99999999"));
    // A body the 8 digits cannot count is refused rather than mis-framed.
    EXPECT_TRUE(FrameHeader(kMaxFrameBody + 1).isEmpty());
    // The length counts bytes, not characters.
    const QByteArray chinese = QStringLiteral("附言").toUtf8();
    EXPECT_EQ(ListenerFrame(chinese).left(8), QByteArray("00000006"));
}

TEST(Frame, ReaderGivesTheSameFramesWhateverThePieceSize)
{
    const QByteArray stream = ListenerFrame("first") + ListenerFrame("") + ListenerFrame(QByteArray(1500, 'x'));
    const QStringList expected = {QStringLiteral("H00000005"), QStringLiteral("Bfirst"),
                                  QStringLiteral("H00000000"), QStringLiteral("B"),
                                  QStringLiteral("H00001500"), QStringLiteral("B") + QString(1500, QLatin1Char('x'))};
    for (const int step : {1, 3, 8, 9, 1000, 100000})
        EXPECT_EQ(readAll(TFrameReader::Kind::Listener, stream, step), expected) << "piece size " << step;
}

TEST(Frame, BadHeadersAndShortBodies)
{
    // Listener: a header that is no number counts as length 0, and the bytes
    // after it are read as the next header.
    EXPECT_EQ(readAll(TFrameReader::Kind::Listener, "ABCDEFGH" + ListenerFrame("ok"), 4),
              (QStringList{QStringLiteral("HABCDEFGH"), QStringLiteral("B"), QStringLiteral("H00000002"),
                           QStringLiteral("Bok")}));
    EXPECT_EQ(readAll(TFrameReader::Kind::Listener, "-0000001" + ListenerFrame("ok"), 16).value(1), QStringLiteral("B"));

    // Agent: the first byte is ignored; a header that is no number refuses
    // the rest of the stream.
    EXPECT_EQ(readAll(TFrameReader::Kind::Agent, AgentFrame("ab") + "9" + ListenerFrame("cd"), 5),
              (QStringList{QStringLiteral("H00000002"), QStringLiteral("Bab"), QStringLiteral("H00000002"),
                           QStringLiteral("Bcd")}));
    EXPECT_EQ(readAll(TFrameReader::Kind::Agent, "0ABCDEFGH" + AgentFrame("ab"), 100),
              (QStringList{QStringLiteral("X")}));

    // A body shorter than its header says stays incomplete, and the reader
    // knows how much is missing.
    TFrameReader reader(TFrameReader::Kind::Listener);
    reader.Feed(QByteArray("00000500") + QByteArray(10, 'y'));
    EXPECT_EQ(reader.Next(), TFrameReader::Event::Header);
    EXPECT_EQ(reader.Next(), TFrameReader::Event::NeedMore);
    EXPECT_TRUE(reader.midFrame());
    EXPECT_EQ(reader.missing(), 490);
}

TEST(Frame, HeaderNumbersMayCarryBlanksAndASign)
{
    // Peers that format the length with printf("%8d") pad with blanks; some
    // write a sign. Anything else is still no number.
    struct Case
    {
        QByteArray header;
        std::optional<qint64> value;
    } cases[] = {
        {"00000123", 123},  {"     123", 123},      {"+0000123", 123},      {"   +0123", 123},
        {"-0000005", -5},   {"123     ", std::nullopt}, {"12 3    ", std::nullopt}, {"        ", std::nullopt},
        {"+       ", std::nullopt}, {"0x000010", std::nullopt}, {"ABCDEFGH", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseFrameHeader(c.header), c.value) << c.header.constData();

    // A blank-padded header frames its body; the stream stays in step.
    EXPECT_EQ(readAll(TFrameReader::Kind::Listener, "       2ok" + ListenerFrame("next"), 3),
              (QStringList{QStringLiteral("H       2"), QStringLiteral("Bok"), QStringLiteral("H00000004"),
                           QStringLiteral("Bnext")}));
    EXPECT_EQ(readAll(TFrameReader::Kind::Agent, "0      +2ok", 11),
              (QStringList{QStringLiteral("H      +2"), QStringLiteral("Bok")}));
}

TEST(Frame, ABodyLargerThanAcceptedIsRefusedBeforeItArrives)
{
    for (const auto kind : {TFrameReader::Kind::Listener, TFrameReader::Kind::Agent}) {
        TFrameReader reader(kind, 1000);
        const QByteArray prefix = kind == TFrameReader::Kind::Agent ? "0" : "";
        reader.Feed(prefix + ListenerFrame(QByteArray(1000, 'a')) + prefix + "00001001");
        EXPECT_EQ(reader.Next(), TFrameReader::Event::Header);
        EXPECT_EQ(reader.Next(), TFrameReader::Event::Body);
        EXPECT_EQ(reader.takeBody().size(), 1000);
        EXPECT_EQ(reader.Next(), TFrameReader::Event::TooLong);
        EXPECT_EQ(reader.length(), 1001);
        reader.Feed(QByteArray(2000, 'b')); // the rest of the stream is refused
        EXPECT_EQ(reader.Next(), TFrameReader::Event::TooLong);
    }
}

TEST(WireText, LineBreaksAfterTagsGoAndEncodingsAreRecognised)
{
    const QString text = QStringLiteral("<a>\r\n<b>附言\r\n</b>\r\n");
    EXPECT_EQ(StripLineBreaksAfterTags(text), QStringLiteral("<a><b>附言\r\n</b>"));
    EXPECT_EQ(StripLineBreaksAfterTags(text.toUtf8()), QStringLiteral("<a><b>附言\r\n</b>").toUtf8());
    EXPECT_EQ(StripLineBreaksAfterTags(Gbk::encode(text)), Gbk::encode(QStringLiteral("<a><b>附言\r\n</b>")));

    EXPECT_EQ(DecodeWireText(QStringLiteral("附言").toUtf8()), QStringLiteral("附言"));
    EXPECT_EQ(DecodeWireText(Gbk::encode(QStringLiteral("附言"))), QStringLiteral("附言"));
    EXPECT_FALSE(IsValidUtf8(QByteArray("\xff\xfe")));

    EXPECT_EQ(WireField("0123456789", 4, 3), QByteArray("345"));
    EXPECT_TRUE(WireField("0123", 3, 3).isEmpty());
}
