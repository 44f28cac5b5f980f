#pragma once

#include <QByteArray>

#include <optional>

// The two frames on the wire.
//
// Listener frame: 8 ASCII decimal digits, zero-padded, giving the body's byte
// count, then the body. Agent frame (client-role copy to the agent server):
// one ASCII "0" that the receiver ignores, then a listener frame.

// Largest body a frame can carry (the header has 8 digits).
constexpr qint64 kMaxFrameBody = 99999999;
constexpr int kFrameHeaderSize = 8;

// The 8-digit header for a body of `size` bytes; empty when it does not fit.
QByteArray FrameHeader(qint64 size);
// Header and body; empty when the body is too long for a frame.
QByteArray ListenerFrame(const QByteArray &body);
// "0" and the listener frame; empty when the body is too long.
QByteArray AgentFrame(const QByteArray &body);

// Reads frames from a byte stream that arrives in pieces of any size. Feed
// what was received, then call Next() until it gives NeedMore. Never waits
// and never allocates more than what has arrived.
class TFrameReader
{
public:
    enum class Kind {
        Listener, // 8-character header; a header that is no number counts as 0
        Agent,    // 1 ignored byte + 8-character header; one that is no number is refused
    };
    enum class Event {
        NeedMore,  // nothing complete yet
        Header,    // a header has arrived: header(), length()
        Body,      // the body of the last header is complete: takeBody()
        BadHeader, // (Agent only) the header is no number: the stream is unusable
        TooLong,   // the header announces more than the largest body accepted:
                   // the stream is unusable
    };

    // `maxBody`: the largest body accepted; a larger header gives TooLong.
    explicit TFrameReader(Kind kind, qint64 maxBody = kMaxFrameBody) : m_kind(kind), m_maxBody(maxBody) {}

    void Feed(const char *data, qint64 size);
    void Feed(const QByteArray &bytes) { Feed(bytes.constData(), bytes.size()); }
    Event Next();

    // The 8 header characters of the frame being read (for the log).
    const QByteArray &header() const { return m_header; }
    qint64 length() const { return m_length; }
    qint64 maxBody() const { return m_maxBody; }
    QByteArray takeBody();
    // True while part of a frame has arrived but not all of it.
    bool midFrame() const;
    // Bytes still expected for the current body.
    qint64 missing() const { return m_inBody ? m_length - m_body.size() : 0; }

private:
    Kind m_kind;
    qint64 m_maxBody;
    QByteArray m_pending; // received, not yet consumed
    QByteArray m_header;
    QByteArray m_body;
    qint64 m_length = 0;
    bool m_inBody = false;
    bool m_bodyDone = false;
    bool m_broken = false;
    bool m_tooLong = false;
};

// The number an 8-character header gives: decimal digits, possibly after
// blanks and a sign ("00000123", "     123", "+0000123"); nothing when the
// header is no such number.
std::optional<qint64> ParseFrameHeader(const QByteArray &header);
