#pragma once

#include <QByteArray>
#include <QString>

#include <span>

// Conversion between the program's texts and the GBK code page (936) that
// every file of the system is written in. Characters GBK cannot hold become '?'.
namespace Gbk {

QByteArray encode(const QString &text);
// Appends the text's GBK bytes to out (no intermediate array).
void appendEncoded(QByteArray &out, QStringView text);
// The texts one after another, as one text.
void appendEncoded(QByteArray &out, std::span<const QStringView> texts);
QString decode(const QByteArray &bytes);

// Number of bytes the text takes in GBK.
qsizetype byteLength(const QString &text);

} // namespace Gbk
