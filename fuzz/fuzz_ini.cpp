// The INI reader over arbitrary texts (GBK, as read from a file). Parsing
// what it writes must give the same text again, and a key written into any
// such file must read back, also after writing and parsing the file.
#include "base/uGbk.h"
#include "base/uIniFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition)
{
    if (!condition)
        abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = Gbk::decode(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    TIniFile ini(QString{});
    ini.parse(text);

    const QString written = ini.text();
    TIniFile again(QString{});
    again.parse(written);
    Check(again.text() == written);

    again.writeString(QStringLiteral("business"), QStringLiteral("990return"), QStringLiteral("1"));
    Check(again.readString(QStringLiteral("BUSINESS"), QStringLiteral("990Return")) == QStringLiteral("1"));
    TIniFile reread(QString{});
    reread.parse(again.text());
    Check(reread.readString(QStringLiteral("business"), QStringLiteral("990return")) == QStringLiteral("1"));
    Check(reread.readInteger(QStringLiteral("business"), QStringLiteral("990return"), 0) == 1);
    return 0;
}
