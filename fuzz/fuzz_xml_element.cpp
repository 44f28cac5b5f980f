// The XML element readers over arbitrary texts. The input is an element name
// (up to the first newline) and a text (the rest, as UTF-8). Each reader is
// run the way the message store runs it: once without consuming, then
// consuming element after element until nothing more is found. What they
// give must come from the text, and every consuming step must shorten it.
#include "data/uCommonFunc.h"
#include "data/uSqlText.h"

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

void ReadElements(const QString &original, const QString &name)
{
    QString text = original;
    const QString first = GetXmlElementText(text, name);
    Check(text == original); // nothing consumed
    Check(original.contains(first));

    while (!text.isEmpty()) {
        const qsizetype before = text.size();
        const QString value = GetXmlElementText(text, name, true);
        Check(original.contains(value));
        if (text.size() == before)
            break;
        Check(text.size() < before);
    }
}

void SplitElements(const QString &original, const QString &name)
{
    QString text = original;
    while (!text.isEmpty()) {
        const qsizetype before = text.size();
        const TXmlAttributeElement element = SplitXmlAttributeElement(text, name);
        if (text.size() == before) {
            Check(element.value.isEmpty() && element.attributeTemplate.isEmpty());
            break;
        }
        Check(text.size() < before);
        Check(original.contains(element.value));
        // What the detail rows do with the parts.
        const QString attribute = FillPlaceholders(ListHead(element.attributeTemplate),
                                                   ListTail(element.attributeTemplate));
        Check(attribute.size() <= element.attributeTemplate.size());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), qsizetype(size));
    const qsizetype newline = input.indexOf('\n');
    if (newline < 0)
        return 0;
    const QString name = QString::fromUtf8(input.left(newline));
    const QString text = QString::fromUtf8(input.mid(newline + 1));
    ReadElements(text, name);
    SplitElements(text, name);
    return 0;
}
