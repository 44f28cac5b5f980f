/*
 * Holds an INI file as a list of lines, each keeping its raw text and its parsed section, key and
 * value. load decodes the GBK bytes and parse splits them into lines. Reads scan the lines for a
 * case-insensitive match of section and key. writeString either edits the first matching line or
 * inserts a new line after the section's last non-blank line, appending a header when the section
 * is absent. save writes every raw line with CRLF through QSaveFile.
 */
#include "base/uIniFile.h"

#include "base/uGbk.h"

#include <QFile>
#include <QSaveFile>

TIniFile::TIniFile(QString path)
    : m_path(std::move(path))
{
}

bool TIniFile::exists() const
{
    return QFile::exists(m_path);
}

bool TIniFile::load()
{
    m_lines.clear();
    QFile file(m_path);
    // A missing file succeeds with no lines, so reads return defaults.
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly))
        return false;
    parse(Gbk::decode(file.readAll()));
    return true;
}

void TIniFile::parse(const QString &text)
{
    m_lines.clear();
    QString section;
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList rawLines = body.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i < rawLines.size(); ++i) {
        const QString &raw = rawLines[i];
        // "a\nb\n" splits to "a", "b", "", and dropping the final empty piece keeps save from
        // adding a blank line each round.
        if (i == rawLines.size() - 1 && raw.isEmpty())
            break; // the newline that ends the last line
        Line line;
        line.raw = raw;
        const QString trimmed = raw.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            // " [ Faults ] " gives section "Faults", which every later line carries until the next
            // header.
            section = trimmed.mid(1, trimmed.size() - 2).trimmed();
            line.isHeader = true;
        } else if (!trimmed.startsWith(QLatin1Char(';')) && !trimmed.startsWith(QLatin1Char('#'))) {
            const qsizetype eq = raw.indexOf(QLatin1Char('='));
            // A line without '=' or starting with it is not a key line, and the value keeps any
            // further '=' signs.
            if (eq > 0) {
                line.key = raw.left(eq).trimmed();
                line.value = raw.mid(eq + 1).trimmed();
            }
        }
        line.section = section;
        m_lines.append(line);
    }
}

QString TIniFile::text() const
{
    QString out;
    for (const Line &line : m_lines) {
        // Every line, the last one included, ends with CRLF whatever endings the file had.
        out += line.raw;
        out += QStringLiteral("\r\n");
    }
    return out;
}

bool TIniFile::save() const
{
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = Gbk::encode(text());
    // Returning before commit leaves the existing file as it was.
    if (file.write(bytes) != bytes.size())
        return false;
    return file.commit();
}

int TIniFile::findKey(const QString &section, const QString &key) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        // The first match wins, so a later duplicate key is never read. Lines before any header
        // have an empty section.
        if (!line.key.isEmpty() && line.section.compare(section, Qt::CaseInsensitive) == 0
            && line.key.compare(key, Qt::CaseInsensitive) == 0)
            return int(i);
    }
    return -1;
}

bool TIniFile::hasKey(const QString &section, const QString &key) const
{
    return findKey(section, key) >= 0;
}

QString TIniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const int at = findKey(section, key);
    return at >= 0 ? m_lines[at].value : defaultValue;
}

int TIniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    bool ok = false;
    const int value = readString(section, key).toInt(&ok);
    // A missing or non-numeric value gives the default.
    return ok ? value : defaultValue;
}

QStringList TIniFile::keys(const QString &section) const
{
    QStringList out;
    for (const Line &line : m_lines)
        if (!line.key.isEmpty() && line.section.compare(section, Qt::CaseInsensitive) == 0)
            out << line.key;
    return out;
}

QList<QPair<QString, QString>> TIniFile::entries(const QString &section) const
{
    QList<QPair<QString, QString>> out;
    for (const Line &line : m_lines)
        if (!line.key.isEmpty() && line.section.compare(section, Qt::CaseInsensitive) == 0)
            out.append({line.key, line.value});
    return out;
}

void TIniFile::removeKeys(const QString &section)
{
    m_lines.removeIf([&section](const Line &line) {
        return !line.isHeader && !line.key.isEmpty() && line.section.compare(section, Qt::CaseInsensitive) == 0;
    });
}

void TIniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    const int at = findKey(section, key);
    if (at >= 0) {
        Line &line = m_lines[at];
        line.value = value;
        // The raw text is rebuilt, so spacing around '=' as read is lost.
        line.raw = line.key + QLatin1Char('=') + value;
        return;
    }
    Line line;
    line.section = section;
    line.key = key;
    line.value = value;
    line.raw = key + QLatin1Char('=') + value;

    // Append after the last line of the section, or start the section.
    qsizetype insertAt = -1;
    // For "[S]", "a=1", "" the new key goes after "a=1", ahead of the blank line. Comment lines
    // count as non-blank.
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (m_lines[i].section.compare(section, Qt::CaseInsensitive) == 0
            && (m_lines[i].isHeader || !m_lines[i].raw.trimmed().isEmpty()))
            insertAt = i + 1;
    // No line of the section exists, so a header is appended at the end of the file.
    if (insertAt < 0) {
        Line header;
        header.section = section;
        header.isHeader = true;
        header.raw = QLatin1Char('[') + section + QLatin1Char(']');
        m_lines.append(header);
        m_lines.append(line);
    } else {
        m_lines.insert(insertAt, line);
    }
}
