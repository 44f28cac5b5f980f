// The frame reader over arbitrary byte streams. The first input byte picks
// the frame kind (bit 0) and the size of the pieces the rest arrives in
// (bits 1-7); the rest is the stream. Whatever the pieces, the reader must
// give the same frames as when the stream arrives whole, each body exactly
// as long as its header says, and (listener frames) headers and bodies that
// put together are the stream itself. The reader is mid-frame exactly when
// a frame has begun and not ended.
#include "transport/uFrame.h"

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <cstdlib>

namespace {

struct TFrame
{
    QByteArray header;
    QByteArray body;
    bool complete = false;
    bool operator==(const TFrame &other) const
    {
        return header == other.header && body == other.body && complete == other.complete;
    }
};

struct TRead
{
    QList<TFrame> frames;
    bool bad = false;
    bool midFrame = false;
};

void Check(bool condition)
{
    if (!condition)
        abort();
}

void Drain(TFrameReader &reader, TRead &read)
{
    for (;;) {
        switch (reader.Next()) {
        case TFrameReader::Event::NeedMore:
            Check(reader.missing() >= 0);
            return;
        case TFrameReader::Event::BadHeader:
        case TFrameReader::Event::TooLong: // the listener drops the connection on either
            read.bad = true;
            return;
        case TFrameReader::Event::Header:
            Check(reader.length() >= 0 && reader.length() <= kMaxFrameBody);
            Check(reader.header().size() == kFrameHeaderSize);
            read.frames.append({reader.header(), {}});
            break;
        case TFrameReader::Event::Body: {
            Check(!read.frames.isEmpty());
            const QByteArray body = reader.takeBody();
            Check(body.size() == reader.length());
            read.frames.last().body = body;
            read.frames.last().complete = true;
            break;
        }
        }
    }
}

TRead ReadStream(TFrameReader::Kind kind, const QByteArray &stream, qsizetype piece)
{
    TFrameReader reader(kind);
    TRead read;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        reader.Feed(stream.constData() + at, qMin(piece, stream.size() - at));
        Drain(reader, read);
    }
    Drain(reader, read);
    read.midFrame = reader.midFrame();
    return read;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const auto kind = (data[0] & 1) ? TFrameReader::Kind::Agent : TFrameReader::Kind::Listener;
    const qsizetype piece = (data[0] >> 1) + 1;
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const TRead whole = ReadStream(kind, stream, qMax<qsizetype>(stream.size(), 1));
    const TRead pieces = ReadStream(kind, stream, piece);
    Check(whole.bad == pieces.bad);
    Check(whole.frames == pieces.frames);
    Check(whole.midFrame == pieces.midFrame);
    Check(kind == TFrameReader::Kind::Agent || !whole.bad);
    if (whole.bad)
        return 0;

    // Every byte read belongs to a header or a body, in stream order (an
    // agent frame's first byte is skipped).
    const qsizetype prefix = kind == TFrameReader::Kind::Agent ? 1 : 0;
    qsizetype consumed = 0;
    for (const TFrame &frame : whole.frames) {
        Check(stream.mid(consumed + prefix, kFrameHeaderSize + frame.body.size()) == frame.header + frame.body);
        consumed += prefix + kFrameHeaderSize + frame.body.size();
    }
    Check(consumed <= stream.size());
    const bool incomplete = !whole.frames.isEmpty() && !whole.frames.last().complete;
    Check(whole.midFrame == (incomplete || consumed < stream.size()));
    return 0;
}
