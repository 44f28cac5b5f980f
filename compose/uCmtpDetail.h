#pragma once

#include "compose/uDraftSet.h"
#include "compose/uHeaderTemplate.h"
#include "compose/uIbpsDetailInfo.h"
#include "compose/uTemplateRows.h"

#include <QString>
#include <QStringList>
#include <functional>

class TRowSet;

// One body field of a CMT type (cmtINFO), text columns trimmed. The fields
// a CMT row shares with an XML row (kind, inclusion rule, group, XML type)
// stay empty or 0: no CMT field is conditional, grouped or repeated. Every
// field is shown (属性符号 "n": a numeric field).
struct TCmtpDetailInfo : TTemplateRow
{
    TCmtpDetailInfo()
    {
        DisplayWidth = 100;
        DisplayFlag = 1;
    }

    QString code; // CMTCODE
    QString 格式;
    int 长度 = 0; // 15 with "n": an amount
};

// The first-generation (CMT) message template engine: builds the block
// text "{1:" header, optional "{2:" block, "{3:" fields and the
// authentication block "{C:...}" from template rows (cmtINFO with cmtHEAD or
// pkgHEADADD), and keeps the tester's stored CMT messages (cmtData,
// cmtDataDetail). Main thread only.
class TCmtpDetail : public TTemplateRows<TCmtpDetailInfo>
{
public:
    // The fixed authentication code written in every message.
    static const QString kAuthenticationCode;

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

    void ComputeValues();

    bool Save(bool recompute);
    bool FirstStored();
    bool NextStored();
    bool StoredAtEnd() const { return FStored.AtEnd(); }
    void SelectStored(int position);
    bool DeleteStored(int position);
    // Opens the stored message with that number as SelectStored does (an
    // empty number: the defaults), counters included. False when absent.
    bool LoadBySeqNo(const QString &seqNo);
    bool ClearPending();

    const QString &Code() const { return FCode; }
    const QStringList &StoredSeqNos() const { return FStored.Accepted(); }

private:
    void open(const QString &code, bool smallValue, bool clearPending);
    QString headerValue(THeaderRow &row, bool opening);
    QString buildHeaderValue(THeaderRow &row);
    QString producedValue(TCmtpDetailInfo &row);
    bool workDateIsHvps(const QString &column) const;
    QString templateSqlValue(const QString &sql) const;
    QString secondBlock(const QString &textSoFar) const;
    TDraftSet drafts() const;

    QString FCode;
    TDraftCursor FStored; // stored messages of the list, in list order
};
