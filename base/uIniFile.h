#pragma once

#include <QList>
#include <QPair>
#include <QString>

// An INI file in the GBK code page: sections of "key=value" lines. Keys and
// section names compare without regard to case. Writing keeps the order of
// sections and keys as read, and comments and blank lines as they stand.
class TIniFile
{
public:
    explicit TIniFile(QString path);

    const QString &path() const { return m_path; }
    bool exists() const;

    // Reads the file; a missing file reads as empty. False on a read error.
    bool load();
    // Writes every line back in GBK. False when the file cannot be written.
    bool save() const;

    bool hasKey(const QString &section, const QString &key) const;
    QString readString(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    int readInteger(const QString &section, const QString &key, int defaultValue) const;
    void writeString(const QString &section, const QString &key, const QString &value);
    // Removes every key line of a section (its header, comments and blank
    // lines stay).
    void removeKeys(const QString &section);
    // Keys of a section in file order.
    QStringList keys(const QString &section) const;
    // Key and value of every key line of a section in file order (one pass,
    // for readers of many keys).
    QList<QPair<QString, QString>> entries(const QString &section) const;

    // Parses INI text (already decoded) in place of the current contents.
    void parse(const QString &text);
    QString text() const;

private:
    struct Line
    {
        QString raw;     // the line as read, for comments and blanks
        QString section; // section this line belongs to (empty before the first)
        QString key;     // empty when the line is not a key line
        QString value;
        bool isHeader = false;
    };

    int findKey(const QString &section, const QString &key) const;

    QString m_path;
    QList<Line> m_lines;
};
