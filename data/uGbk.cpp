#include "data/uGbk.h"

#include <QStringDecoder>
#include <QStringEncoder>

// Qt finds the GBK codec (through ICU) only when it is named in the
// constructor. Converters are not shared between threads: each thread keeps
// its own pair.
namespace Gbk {

QByteArray encode(const QString &text)
{
    thread_local QStringEncoder encoder("GBK", QStringConverter::Flag::Stateless);
    QByteArray bytes = encoder.encode(text);
    encoder.resetState();
    return bytes;
}

QString decode(const QByteArray &bytes)
{
    thread_local QStringDecoder decoder("GBK", QStringConverter::Flag::Stateless);
    QString text = decoder.decode(bytes);
    decoder.resetState();
    return text;
}

qsizetype byteLength(const QString &text)
{
    return encode(text).size();
}

} // namespace Gbk
