// The CMT field reader over arbitrary texts. The input is a tag (up to the
// first newline) and a first-generation text (the rest, GBK as on the wire).
// The value must be a piece of the text and hold no ":".
#include "base/uGbk.h"
#include "data/uCommonFunc.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    if (newline < 0)
        return 0;
    const QString tag = Gbk::decode(input.left(newline));
    const QString text = Gbk::decode(input.mid(newline + 1));
    const QString value = GetCmtFieldValue(text, tag);
    if (!text.contains(value))
        abort();
    if (value.contains(QLatin1Char(':')))
        abort();
    return 0;
}
