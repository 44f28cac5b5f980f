#pragma once

#include <QByteArray>
#include <QString>

// Conversion between the program's texts and the GBK code page (936) that
// every file of the system is written in. Characters GBK cannot hold become '?'.
namespace Gbk {

QByteArray encode(const QString &text);
// Appends the text's GBK bytes to out (no intermediate array).
void appendEncoded(QByteArray &out, QStringView text);
QString decode(const QByteArray &bytes);

// Number of bytes the text takes in GBK.
qsizetype byteLength(const QString &text);

} // namespace Gbk
