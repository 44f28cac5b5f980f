#pragma once

#include <QByteArray>
#include <QString>

// Texts as they travel: second-generation messages in UTF-8, first-generation
// texts in GBK; and the text changes every sender makes before framing.

// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(const QByteArray &bytes);

// Bytes of unknown encoding as text: UTF-8 when they are valid UTF-8, else
// GBK (pure ASCII reads the same either way).
QString DecodeWireText(const QByteArray &bytes);

// Received bytes as text for the log: a second-generation text (it holds
// "<?xml") as UTF-8, bad bytes replaced; anything else as DecodeWireText.
QString WireTextForLog(const QByteArray &bytes);

// Every ">" followed by CR LF becomes ">". Safe on UTF-8 and GBK bytes alike:
// neither uses ">", CR or LF inside a multi-byte character.
QByteArray StripLineBreaksAfterTags(QByteArray bytes);
QString StripLineBreaksAfterTags(QString text);

// The `count` characters at 1-based position `first` (empty when the text is
// shorter), read from the bytes as ASCII.
QByteArray WireField(const QByteArray &bytes, int first, int count);
