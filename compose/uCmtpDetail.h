#pragma once

#include "compose/uHeaderTemplate.h"
#include "compose/uIbpsDetailInfo.h"

#include <QString>
#include <QStringList>
#include <functional>

class TRowSet;

// One body field of a CMT type (cmtINFO), text columns trimmed. The fields
// a CMT row shares with an XML row (kind, inclusion rule, group, XML type)
// stay empty or 0: no CMT field is conditional, grouped or repeated.
struct TCmtpDetailInfo
{
    QString code; // CMTCODE
    QString Tag;
    QString 要素名称;
    QString 默认值;
    QString 特殊标记;
    QString 特殊标记参数;
    int DisplayWidth = 100;
    int DisplayFlag = 1;
    QString 是否强制项;
    QString 格式;
    QString 属性符号; // "n": numeric field
    int 长度 = 0;     // 15 with "n": an amount
    int Kind = 0;
    int AdditionFlag = 0;
    QString BusinessType;
    QString BusinessKind;
    int ListGroup = 0;
    QString Xml类型;

    QString Value;
    QStringList ListValues;
};

// The first-generation (CMT) message template engine: builds the block
// text "{1:" header, optional "{2:" block, "{3:" fields and the
// authentication block "{C:...}" from template rows (cmtINFO with cmtHEAD or
// pkgHEADADD), and keeps the tester's stored CMT messages (cmtData,
// cmtDataDetail). Main thread only.
class TCmtpDetail
{
public:
    // The fixed authentication code written in every message.
    static const QString kAuthenticationCode;

    // The last message shown to the user (through the user interaction).
    const QString &LastMessage() const { return FLastMessage; }

    // Stores the code, loads the fields and the header (cmtHEAD; pkgHEADADD
    // for 319, 320, 324, 327, 328 and 920) and, when the header could be
    // prepared, clears the current bank's pending entries of that number.
    void LoadType(const QString &code, bool clearPending = true);
    // As LoadType with the pkgHEADADD header always (301S, 302S, 303S).
    void LoadTypeSmallValue(const QString &code, bool clearPending = true);
    bool LoadTemplates();
    void ApplyInitialDefaults();
    bool PrepareHeader(const QString &table);

    QString RowValue(TCmtpDetailInfo &row, bool raw);
    QString RenderField(TCmtpDetailInfo &row);
    QString CounterValue(TCmtpDetailInfo &row);
    void ApplyCounters();
    // 123.4 with "0%15s" gives 000000000012340; see the source for the rule.
    static QString FormatAmount(const QString &value, const QString &pattern);
    QString BuildMessage();

    QString GetValue(const QString &name) const;
    void SetValue(const QString &name, const QString &value);
    void AddListValue(const QString &name, const QString &value);
    QString DefaultByName(const QString &name) const;
    QString GetMandatory(const QString &name) const;
    QString GetXmlType(const QString &) const { return QString(); }
    void SetHeaderDefault(const QString &cname, const QString &value);
    void ClearValues();
    void ClearListValues();
    void ComputeValues();

    bool Save(bool recompute);
    bool FirstStored();
    bool NextStored();
    bool StoredAtEnd() const { return FStoredCursor >= FStoredCandidates.size(); }
    void SelectStored(int position);
    bool DeleteStored(int position);
    // Opens the stored message with that number as SelectStored does (an
    // empty number: the defaults), counters included. False when absent.
    bool LoadBySeqNo(const QString &seqNo);
    bool ClearPending();
    void ClearFilters() { FFilters.clear(); }
    void AddFilter(const QString &tag, const QString &name, const QString &op, const QString &value);

    const QString &Code() const { return FCode; }
    QList<TCmtpDetailInfo> &Fields() { return FFields; }
    int RowCount() const { return int(FFields.size()); }
    THeaderTemplate &Header() { return FHeader; }
    const QStringList &StoredSeqNos() const { return FSeqNos; }

private:
    void open(const QString &code, bool smallValue, bool clearPending);
    TCmtpDetailInfo *find(const QString &name);
    const TCmtpDetailInfo *find(const QString &name) const;
    void show(const QString &message);
    QString headerValue(THeaderRow &row, bool opening);
    QString buildHeaderValue(THeaderRow &row);
    QString producedValue(TCmtpDetailInfo &row);
    bool workDateIsHvps(const QString &column) const;
    QString templateSqlValue(const QString &sql) const;
    QString secondBlock(const QString &textSoFar) const;
    void setValuesFromRows(const TRowSet &rows);

    QString FCode;
    QList<TCmtpDetailInfo> FFields;
    THeaderTemplate FHeader;
    QString FLastMessage;
    TFilterFields FFilters;
    QStringList FStoredCandidates;
    int FStoredCursor = 0;
    QStringList FSeqNos;
};
