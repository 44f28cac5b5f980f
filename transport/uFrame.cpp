#include "transport/uFrame.h"

QByteArray FrameHeader(qint64 size)
{
    if (size < 0 || size > kMaxFrameBody)
        return {};
    // The decimal text of size + 100000000 without its first character.
    return QByteArray::number(size + 100000000).mid(1);
}

QByteArray ListenerFrame(const QByteArray &body)
{
    const QByteArray header = FrameHeader(body.size());
    if (header.isEmpty())
        return {};
    return header + body;
}

QByteArray AgentFrame(const QByteArray &body)
{
    const QByteArray frame = ListenerFrame(body);
    if (frame.isEmpty())
        return {};
    return QByteArray::number(0) + frame;
}

qint64 ParseFrameHeader(const QByteArray &digits)
{
    if (digits.size() != kFrameHeaderSize)
        return -1;
    qint64 value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

void TFrameReader::Feed(const char *data, qint64 size)
{
    if (!m_broken && size > 0)
        m_pending.append(data, size);
}

TFrameReader::Event TFrameReader::Next()
{
    if (m_broken)
        return Event::BadHeader;
    if (m_bodyDone) { // the body was handed out: start the next frame
        m_bodyDone = false;
        m_inBody = false;
        m_body.clear();
    }
    if (!m_inBody) {
        const qsizetype prefix = m_kind == Kind::Agent ? 1 : 0;
        if (m_pending.size() < prefix + kFrameHeaderSize)
            return Event::NeedMore;
        m_header = m_pending.mid(prefix, kFrameHeaderSize);
        m_pending.remove(0, prefix + kFrameHeaderSize);
        m_length = ParseFrameHeader(m_header);
        if (m_length < 0) {
            if (m_kind == Kind::Agent) {
                m_broken = true;
                m_pending.clear();
                return Event::BadHeader;
            }
            m_length = 0;
        }
        m_inBody = true;
        return Event::Header;
    }
    const qint64 want = m_length - m_body.size();
    const qint64 take = qMin<qint64>(want, m_pending.size());
    if (take > 0) {
        m_body.append(m_pending.constData(), take);
        m_pending.remove(0, take);
    }
    if (m_body.size() < m_length)
        return Event::NeedMore;
    m_bodyDone = true;
    return Event::Body;
}

QByteArray TFrameReader::takeBody()
{
    QByteArray body;
    body.swap(m_body);
    return body;
}

bool TFrameReader::midFrame() const
{
    return (m_inBody && !m_bodyDone) || !m_pending.isEmpty();
}
