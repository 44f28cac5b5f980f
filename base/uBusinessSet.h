#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

// The receipt settings of section "business" in businessset.ini: for each
// type code a switch (NNNreturn, 0 off / 1 on), a status choice (NNNPrcSts,
// an index into the code's fixed list of status texts) and a processing code
// (NNNPrcCd). Missing keys read as 0 or empty text; codes are kept trimmed.
class TBusinessSet
{
public:
    // businessset.ini in the folder of the configuration file.
    static QString FilePath();

    // Fills every value from the file. A missing file gives false with
    // "未找到配置文件" + path in *error and leaves every value at its default.
    bool LoadReceiptSettings(QString *error = nullptr);
    // Writes every key, in the order of the key table, into the file (other
    // lines of the file stay as they are).
    bool SaveReceiptSettings(QString *error = nullptr) const;

    int Switch(const QString &code) const;
    int StatusIndex(const QString &code) const;
    // The chosen status text ("PR03:已轧差"); empty when the index lies
    // outside the code's list.
    QString StatusText(const QString &code) const;
    // The first four characters of the chosen status text ("PR03").
    QString StatusCode(const QString &code) const;
    QString ProcessCode(const QString &code) const;

    void SetSwitch(const QString &code, int value);
    void SetStatusIndex(const QString &code, int index);
    void SetProcessCode(const QString &code, const QString &value);

    // Every value back to its default (switches off, first status, no code).
    void Clear();

    // The status texts offered for a code, index 0 first; empty for a code
    // without a status choice.
    static QStringList StatusList(const QString &code);
    // Every key of the file in the order it is written.
    static QStringList KeyNames();

    struct TValues
    {
        int switchValue = 0;
        int statusIndex = 0;
        QString processCode;
    };

private:
    static QHash<QString, TValues> ParseSettings(const QByteArray &content);

    QHash<QString, TValues> m_values;
};
