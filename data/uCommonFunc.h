#pragma once

#include <QString>

// Text helpers of the message engines: element readers over received XML and
// CMT texts, fixed-width formatting, and counting over double-byte text.
//
// A "double-byte character" is one that takes two bytes in the GBK code page
// the system's texts are kept in. Every function here takes arbitrary text a
// peer may have sent and never reads outside it.

// Trims the characters up to and including the blank (spaces and control
// characters) from both ends. Full-width blanks are text and stay.
QString TrimText(const QString &text);

// Reads the content of the first element NAME of an XML text. The tag search
// ignores letter case; the content keeps its case as written.
//
// - NAME exactly "DtlChckMsg": the single character 21 positions after the
//   "<" of the first <DtlChckMsg> (the first character after
//   "<DtlChckMsg><NbOfTxs>"); nothing is consumed.
// - Otherwise the text between the first <NAME> and the first </NAME>, empty
//   unless both occur and the start tag comes first. With consume set and the
//   element found, the text loses everything up to "</" and the first two
//   characters of the name, so the next call finds the next element of that
//   name.
// - Up to two levels of markup around the content are stripped: twice over,
//   everything up to the first ">" goes, then everything from the first "<".
QString GetXmlElementText(QString &text, const QString &name, bool consume = false);

// An element read with its one attribute, e.g. <Amt Ccy="CNY">12.00</Amt>:
// value "12.00", attributeTemplate "Ccy=\"%s\"|CNY" (the attribute text up to
// its first double quote, "\"%s\"|", then the quoted value), ready for
// ListHead, ListTail and FillPlaceholders.
struct TXmlAttributeElement
{
    QString value;
    QString attributeTemplate;
};

// Finds "<NAME " (name and a blank) and "</NAME>" ignoring letter case and,
// when found in that order, splits the element and consumes the text as
// GetXmlElementText does. Not found: both parts empty, text unchanged.
TXmlAttributeElement SplitXmlAttributeElement(QString &text, const QString &name);

// Where `tag` first stands in text at or after `from`, without regard to
// letter case: what QStringView::indexOf(tag, from, Qt::CaseInsensitive)
// gives, found faster for tags (beginning with "<").
qsizetype FindTagIgnoringCase(QStringView text, QStringView tag, qsizetype from);
// The same with letter case: what QStringView::indexOf(tag, from) gives.
qsizetype FindTagExactly(QStringView text, QStringView tag, qsizetype from);

// The same two readers over the part of text from `from` on, for reading one
// text element after element: consuming moves `from` instead of cutting the
// text, so a long message is not copied once per element.
// `folded`, when given, is FoldedForSearch(text): the searches for tags of
// plain ASCII names then run on it without regard to case at the speed of
// exact searches, finding the same positions.
QString ReadXmlElementText(const QString &text, qsizetype &from, const QString &name, bool consume,
                           const QString *folded = nullptr);
TXmlAttributeElement ReadXmlAttributeElement(const QString &text, qsizetype &from, const QString &name,
                                             const QString *folded = nullptr);

// The text with every character that matches an ASCII letter without
// regard to case written as that small letter, one character for one (so
// positions stay): a case-insensitive search for an ASCII needle is an
// exact search of the small-letter needle in it.
QString FoldedForSearch(const QString &text);

// Formats the value with a one-argument text pattern such as "%-14s" (left
// justified in 14) or "%8s" (right justified in 8); widths and precisions are
// counted in GBK bytes, as the fixed-width fields of the messages are. A
// pattern of at most one character leaves the value unchanged. A leading "0"
// is dropped from the pattern and turns every blank of the result into "0".
// A pattern that cannot format one text argument leaves the value unchanged.
QString FormatByPattern(const QString &value, const QString &pattern);

// Value of the field ":TAG:" of a first-generation CMT text: the text after
// the marker up to the next ":"; when there is none, the rest of the text
// without its last character if the rest holds a "}". Empty if the marker is
// missing.
QString GetCmtFieldValue(const QString &text, const QString &tag);

// A new globally unique identifier as 32 upper-case hexadecimal digits.
QString NewGuidText();

// The trimmed text; when not empty and shorter than length (in GBK bytes),
// "0" characters are added in front (left set) or behind until it is.
QString PadWithZeros(const QString &text, int length, bool left);

// The count characters from character position first (counted from 1); a
// double-byte character counts as one and is never split. Empty if first lies
// beyond the text or count is not positive; a first below 1 counts as 1.
QString CopyChars(const QString &text, int first, int count);

// Number of characters, a double-byte character counting as one.
int CharCount(const QString &text);

// True if the trimmed text is not empty and holds a double-byte GBK character.
bool HasDoubleByteChar(const QString &text);
