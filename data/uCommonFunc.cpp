#include "data/uCommonFunc.h"

#include "base/uGbk.h"

#include <QUuid>
#include <QVarLengthArray>

namespace {

// QChars taken by the character at pos: two for a surrogate pair, else one.
qsizetype charWidthAt(const QString &text, qsizetype pos)
{
    if (text.at(pos).isHighSurrogate() && pos + 1 < text.size() && text.at(pos + 1).isLowSurrogate())
        return 2;
    return 1;
}

// Removes the first ">" and everything before it, then the first "<" and
// everything after it.
// Characters from the front of text that fit into maxBytes GBK bytes, never
// splitting a character.
QString leftBytes(const QString &text, qsizetype maxBytes)
{
    qsizetype pos = 0;
    qsizetype used = 0;
    while (pos < text.size()) {
        const qsizetype width = charWidthAt(text, pos);
        const qsizetype bytes = Gbk::byteLength(text.mid(pos, width));
        if (used + bytes > maxBytes)
            break;
        used += bytes;
        pos += width;
    }
    return text.left(pos);
}

// Reads a run of decimal digits at pos; -1 when there is none. Values that
// would not fit are capped (no pattern of the system comes near).
int readNumber(const QString &pattern, qsizetype &pos)
{
    int number = -1;
    while (pos < pattern.size() && pattern.at(pos).isDigit() && pattern.at(pos).unicode() < 128) {
        const int digit = pattern.at(pos).unicode() - '0';
        number = number < 0 ? digit : qMin(number * 10 + digit, 100000);
        ++pos;
    }
    return number;
}

// Pascal-style formatting of a pattern with one text argument:
// "%" [index ":"] ["-"] [width] ["." precision] "s", and "%%" for a percent
// sign. Gives false for anything else: other conversions, a second use of the
// argument without an index, an index other than 0, a dangling "%".
bool formatOneText(const QString &pattern, const QString &value, QString &out)
{
    out.clear();
    int nextArgument = 0;
    qsizetype pos = 0;
    while (pos < pattern.size()) {
        const QChar c = pattern.at(pos++);
        if (c != QLatin1Char('%')) {
            out += c;
            continue;
        }
        if (pos >= pattern.size())
            return false;
        if (pattern.at(pos) == QLatin1Char('%')) {
            out += QLatin1Char('%');
            ++pos;
            continue;
        }
        int number = readNumber(pattern, pos);
        if (pos < pattern.size() && pattern.at(pos) == QLatin1Char(':')) {
            if (number < 0)
                return false;
            nextArgument = number;
            ++pos;
            number = -1;
        }
        bool leftJustify = false;
        if (number < 0 && pos < pattern.size() && pattern.at(pos) == QLatin1Char('-')) {
            leftJustify = true;
            ++pos;
        }
        const int width = number >= 0 ? number : readNumber(pattern, pos);
        int precision = -1;
        if (pos < pattern.size() && pattern.at(pos) == QLatin1Char('.')) {
            ++pos;
            precision = qMax(readNumber(pattern, pos), 0);
        }
        if (pos >= pattern.size())
            return false;
        const QChar type = pattern.at(pos++);
        if (type != QLatin1Char('s') && type != QLatin1Char('S'))
            return false;
        if (nextArgument != 0)
            return false;
        ++nextArgument;

        QString piece = precision >= 0 ? leftBytes(value, precision) : value;
        const qsizetype fill = width - Gbk::byteLength(piece);
        if (fill > 0) {
            const QString blanks(fill, QLatin1Char(' '));
            piece = leftJustify ? piece + blanks : blanks + piece;
        }
        out += piece;
    }
    return true;
}

} // namespace

QString TrimText(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin).unicode() <= ' ')
        ++begin;
    while (end > begin && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.mid(begin, end - begin);
}

QString FoldedForSearch(const QString &text)
{
    QString folded = text;
    for (QChar &c : folded) {
        const char16_t unit = c.unicode();
        if (unit >= u'A' && unit <= u'Z')
            c = QChar(char16_t(unit + 32));
        else if (unit == 0x212A) // KELVIN SIGN folds to k
            c = QLatin1Char('k');
        else if (unit == 0x017F) // LATIN SMALL LETTER LONG S folds to s
            c = QLatin1Char('s');
    }
    return folded;
}

namespace {

bool isAscii(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() >= 0x80)
            return false;
    return true;
}

// The first place at or after `from` where `tag` (non-empty) stands, found
// by its first character: in a message that is "<", which begins only tags,
// so few places are compared; a general search would prepare for every
// tag anew.
qsizetype findExactly(QStringView text, QStringView tag, qsizetype from)
{
    if (tag.isEmpty() || from < 0)
        return text.indexOf(tag, from);
    const QChar first = tag.front();
    const qsizetype last = text.size() - tag.size();
    for (qsizetype at = text.indexOf(first, from); at >= 0 && at <= last; at = text.indexOf(first, at + 1))
        if (text.mid(at, tag.size()) == tag)
            return at;
    return -1;
}

// A case-insensitive search for the tag in text, on the folded text when
// there is one and the tag is plain ASCII.
qsizetype findTag(const QString &text, const QString &tag, qsizetype from, const QString *folded)
{
    if (folded && isAscii(tag) && !tag.isEmpty() && from >= 0)
        return findExactly(*folded, tag.toLower(), from);
    return FindTagIgnoringCase(text, tag, from);
}

// "<name>" or "</name>" built on the stack; ASCII names are lower-cased, so
// the tag can be searched for exactly in a folded text (and, as any
// case-insensitive search, in the text itself).
class TTagText
{
public:
    TTagText(QStringView name, bool end)
    {
        m_chars.append(u'<');
        if (end)
            m_chars.append(u'/');
        for (const QChar c : name) {
            const char16_t u = c.unicode();
            m_ascii = m_ascii && u < 0x80;
            m_chars.append(u >= u'A' && u <= u'Z' ? char16_t(u + 32) : u);
        }
        m_chars.append(u'>');
        if (!m_ascii) { // keep the name as given; only ASCII is folded
            m_chars.resize(end ? 2 : 1);
            for (const QChar c : name)
                m_chars.append(c.unicode());
            m_chars.append(u'>');
        }
    }
    QStringView View() const { return QStringView(m_chars.constData(), m_chars.size()); }
    qsizetype Size() const { return m_chars.size(); }
    qsizetype FindIn(const QString &text, qsizetype from, const QString *folded) const
    {
        if (folded && m_ascii && from >= 0)
            return findExactly(*folded, View(), from);
        return FindTagIgnoringCase(text, View(), from);
    }

private:
    QVarLengthArray<char16_t, 64> m_chars;
    bool m_ascii = true;
};

} // namespace

qsizetype FindTagExactly(QStringView text, QStringView tag, qsizetype from)
{
    return findExactly(text, tag, from);
}

qsizetype FindTagIgnoringCase(QStringView text, QStringView tag, qsizetype from)
{
    // "<" and "/" match only themselves, so a tag is looked for only where
    // its first character stands.
    if (tag.isEmpty() || from < 0 || (tag.front() != u'<' && tag.front() != u'/'))
        return text.indexOf(tag, from, Qt::CaseInsensitive);
    const QChar first = tag.front();
    const qsizetype last = text.size() - tag.size();
    for (qsizetype at = text.indexOf(first, from); at >= 0 && at <= last; at = text.indexOf(first, at + 1))
        if (text.mid(at, tag.size()).compare(tag, Qt::CaseInsensitive) == 0)
            return at;
    return -1;
}

QString ReadXmlElementText(const QString &text, qsizetype &from, const QString &name, bool consume,
                           const QString *folded)
{
    if (name == QLatin1String("DtlChckMsg")) {
        const qsizetype at = findTag(text, QStringLiteral("<DtlChckMsg>"), from, folded);
        if (at < 0)
            return QString();
        return text.mid(at + 21, 1);
    }

    const TTagText startTag(name, false);
    const qsizetype start = startTag.FindIn(text, from, folded);
    if (start < 0)
        return QString();
    const qsizetype end = TTagText(name, true).FindIn(text, from, folded);
    if (end < 0 || start >= end)
        return QString();

    const qsizetype valueStart = start + startTag.Size();
    QStringView value = QStringView(text).mid(valueStart, qMax<qsizetype>(end - valueStart, 0));
    if (consume)
        from = qMin(end + 4, text.size()); // up to "</" and two characters of the name
    for (int level = 0; level < 2; ++level) {
        const qsizetype gt = value.indexOf(QLatin1Char('>'));
        if (gt >= 0)
            value = value.mid(gt + 1);
        const qsizetype lt = value.indexOf(QLatin1Char('<'));
        if (lt >= 0)
            value.truncate(lt);
    }
    return value.toString();
}

QString GetXmlElementText(QString &text, const QString &name, bool consume)
{
    qsizetype from = 0;
    QString value = ReadXmlElementText(text, from, name, consume);
    if (from > 0)
        text.remove(0, from);
    return value;
}

TXmlAttributeElement ReadXmlAttributeElement(const QString &text, qsizetype &from, const QString &name,
                                             const QString *folded)
{
    const QString startTag = QLatin1Char('<') + name + QLatin1Char(' ');
    const QString endTag = QLatin1String("</") + name + QLatin1Char('>');
    const qsizetype start = findTag(text, startTag, from, folded);
    if (start < 0)
        return {};
    const qsizetype end = findTag(text, endTag, from, folded);
    if (end < 0 || start >= end)
        return {};

    const qsizetype attributeStart = start + startTag.size();
    qsizetype close = text.indexOf(QLatin1Char('>'), attributeStart);
    if (close < 0)
        close = text.size();

    TXmlAttributeElement element;
    if (close < end)
        element.value = text.mid(close + 1, end - close - 1);

    const QStringView attribute = QStringView(text).mid(attributeStart, qMax<qsizetype>(close - attributeStart, 0));
    const qsizetype quote = attribute.indexOf(QLatin1Char('"'));
    QStringView head = attribute;
    QStringView quoted;
    if (quote >= 0) {
        head = attribute.left(quote);
        const qsizetype closingQuote = attribute.indexOf(QLatin1Char('"'), quote + 1);
        quoted = closingQuote < 0 ? attribute.mid(quote + 1) : attribute.mid(quote + 1, closingQuote - quote - 1);
    }
    element.attributeTemplate.reserve(head.size() + quoted.size() + 5);
    element.attributeTemplate.append(head).append(QLatin1String("\"%s\"|")).append(quoted);

    from = qMin(end + 4, text.size());
    return element;
}

TXmlAttributeElement SplitXmlAttributeElement(QString &text, const QString &name)
{
    qsizetype from = 0;
    TXmlAttributeElement element = ReadXmlAttributeElement(text, from, name);
    if (from > 0)
        text.remove(0, from);
    return element;
}

QString FormatByPattern(const QString &value, const QString &pattern)
{
    if (pattern.size() <= 1)
        return value;
    QString effective = pattern;
    const bool zeroFill = effective.startsWith(QLatin1Char('0'));
    if (zeroFill)
        effective.remove(0, 1);
    QString out;
    if (!formatOneText(effective, value, out))
        return value;
    if (zeroFill)
        out.replace(QLatin1Char(' '), QLatin1Char('0'));
    return out;
}

QString GetCmtFieldValue(const QString &text, const QString &tag)
{
    const qsizetype at = text.indexOf(QLatin1Char(':') + tag + QLatin1Char(':'));
    if (at < 0)
        return QString();
    // The 1-based marker position plus four: the marker of a three-character tag.
    QString rest = text.mid(at + 5);
    const qsizetype colon = rest.indexOf(QLatin1Char(':'));
    if (colon >= 0)
        return rest.left(colon);
    if (rest.contains(QLatin1Char('}')))
        rest.chop(1);
    return rest;
}

QString NewGuidText()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

QString PadWithZeros(const QString &text, int length, bool left)
{
    const QString trimmed = TrimText(text);
    if (trimmed.isEmpty())
        return trimmed;
    const qsizetype missing = length - Gbk::byteLength(trimmed);
    if (missing <= 0)
        return trimmed;
    const QString zeros(missing, QLatin1Char('0'));
    return left ? zeros + trimmed : trimmed + zeros;
}

QString CopyChars(const QString &text, int first, int count)
{
    if (count <= 0)
        return QString();
    qsizetype begin = 0;
    for (int position = 1; position < first && begin < text.size(); ++position)
        begin += charWidthAt(text, begin);
    if (begin >= text.size())
        return QString();
    qsizetype end = begin;
    for (int taken = 0; taken < count && end < text.size(); ++taken)
        end += charWidthAt(text, end);
    return text.mid(begin, end - begin);
}

int CharCount(const QString &text)
{
    int count = 0;
    for (qsizetype pos = 0; pos < text.size(); pos += charWidthAt(text, pos))
        ++count;
    return count;
}

bool HasDoubleByteChar(const QString &text)
{
    const QString trimmed = TrimText(text);
    if (trimmed.isEmpty())
        return false;
    // In GBK every byte from 0x81 to 0xFE that begins a character is a lead
    // byte, and a trail byte only ever follows one.
    const QByteArray bytes = Gbk::encode(trimmed);
    for (const char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value >= 0x81 && value <= 0xFE)
            return true;
    }
    return false;
}
