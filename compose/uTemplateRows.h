#pragma once

#include "base/uUserInteraction.h"
#include "compose/uHeaderTemplate.h"
#include "compose/uTemplateRow.h"
#include "data/uRowSet.h"

#include <QList>
#include <QString>

// The rows and the header of one message type as an engine holds them while
// a message is composed, and the access by 要素名称 that windows, stored messages and the
// command line use. Both template engines are built on it; TRow is their
// row type (a TTemplateRow).
template <typename TRow>
class TTemplateRows
{
public:
    using TRows = QList<TRow>;

    TRows &Fields() { return FFields; }
    const TRows &Fields() const { return FFields; }
    int RowCount() const { return int(FFields.size()); }

    // The last message shown to the user (through the user interaction), or
    // that a silent build would have shown.
    const QString &LastMessage() const { return FLastMessage; }

    // Unknown names give an empty text and change nothing.
    QString GetValue(const QString &name) const { return field(name, &TRow::Value); }
    QString DefaultByName(const QString &name) const { return field(name, &TRow::默认值); }
    QString GetMandatory(const QString &name) const { return field(name, &TRow::是否强制项); }
    QString GetXmlType(const QString &name) const { return field(name, &TRow::Xml类型); }
    QString GetAttributeSymbol(const QString &name) const { return field(name, &TRow::属性符号); }

    void SetValue(const QString &name, const QString &value)
    {
        if (TRow *row = find(name))
            row->Value = value;
    }
    void AddListValue(const QString &name, const QString &value)
    {
        if (TRow *row = find(name))
            row->ListValues.append(value);
    }
    void ClearValues()
    {
        for (TRow &row : FFields)
            row.Value.clear();
    }
    void ClearListValues()
    {
        for (TRow &row : FFields)
            row.ListValues.clear();
    }
    THeaderTemplate &Header() { return FHeader; }
    // The default of the header row with that Chinese name, for the next build.
    void SetHeaderDefault(const QString &cname, const QString &value)
    {
        if (THeaderRow *row = FHeader.FindByCName(cname))
            row->默认值 = value;
    }

    // The filters of the stored-message list: a stored message is listed
    // when its values pass all of them.
    void ClearFilters() { FFilters.clear(); }
    void AddFilter(const QString &tag, const QString &name, const QString &op, const QString &value)
    {
        FFilters.append({tag, name, value, op});
    }

    // Every row's value back to its default.
    void ResetToDefaults()
    {
        for (TRow &row : FFields)
            row.Value = row.默认值;
    }

protected:
    TRow *find(const QString &name)
    {
        for (TRow &row : FFields)
            if (row.要素名称 == name)
                return &row;
        return nullptr;
    }
    const TRow *find(const QString &name) const
    {
        for (const TRow &row : FFields)
            if (row.要素名称 == name)
                return &row;
        return nullptr;
    }
    // The values of a stored message's element rows (要素名称, 值).
    void setValuesFromRows(const TRowSet &rows)
    {
        for (int i = 0; i < rows.rowCount(); ++i)
            SetValue(rows.value(i, QStringLiteral("要素名称")).trimmed(), rows.value(i, QStringLiteral("值")));
    }
    void show(const QString &message)
    {
        FLastMessage = message;
        UserInteraction::Show(message);
    }

    TRows FFields;
    THeaderTemplate FHeader;
    QString FLastMessage;
    TFilterFields FFilters;

private:
    template <typename TMember>
    QString field(const QString &name, TMember member) const
    {
        const TRow *row = find(name);
        return row ? row->*member : QString();
    }
};
