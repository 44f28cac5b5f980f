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

std::optional<qint64> ParseFrameHeader(const QByteArray &header)
{
    // A decimal conversion as the peers' own libraries do it: blanks in
    // front and a sign are allowed, then digits up to the end.
    qsizetype i = 0;
    while (i < header.size() && header.at(i) == ' ')
        ++i;
    bool negative = false;
    if (i < header.size() && (header.at(i) == '+' || header.at(i) == '-')) {
        negative = header.at(i) == '-';
        ++i;
    }
    if (i == header.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < header.size(); ++i) {
        const char c = header.at(i);
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    return negative ? -value : value;
}

void TFrameReader::Feed(const char *data, qint64 size)
{
    if (!m_broken && size > 0)
        m_pending.append(data, size);
}

TFrameReader::Event TFrameReader::Next()
{
    if (m_broken)
        return m_tooLong ? Event::TooLong : Event::BadHeader;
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
        const std::optional<qint64> length = ParseFrameHeader(m_header);
        if (!length && m_kind == Kind::Agent) {
            m_broken = true;
            m_pending.clear();
            return Event::BadHeader;
        }
        // No number (listener) or a negative one: a frame without body.
        m_length = qMax<qint64>(0, length.value_or(0));
        if (m_length > m_maxBody) {
            m_broken = true;
            m_tooLong = true;
            m_pending.clear();
            return Event::TooLong;
        }
        m_body.reserve(m_length);
        m_inBody = true;
        return Event::Header;
    }
    if (m_body.isEmpty() && m_pending.size() >= m_length) {
        // The whole body is here already: take it without a second copy
        // when nothing follows it.
        if (m_pending.size() == m_length) {
            m_body.swap(m_pending);
            m_pending.clear();
        } else {
            m_body = m_pending.left(m_length);
            m_pending.remove(0, m_length);
        }
        m_bodyDone = true;
        return Event::Body;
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
