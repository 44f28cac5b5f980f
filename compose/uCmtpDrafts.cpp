// Stored CMT messages (cmtData, cmtDataDetail). The tables have no bank
// column; every statement is restricted to the engine's CMT code, so
// messages of other codes saved in the same second are never touched.

#include "compose/uCmtpDetail.h"

#include "base/uClock.h"
#include "base/uLog.h"
#include "base/uSettings.h"
#include "data/uDM.h"
#include "data/uSqlText.h"

TDraftSet TCmtpDetail::drafts() const
{
    return TDraftSet(TDraftTables::Cmt(), FCode, QString());
}

bool TCmtpDetail::Save(bool recompute)
{
    if (recompute)
        ComputeValues();
    const QString seqNo = Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
    QStringList statements;
    for (const TCmtpDetailInfo &row : FFields)
        statements << FormatSql(QStringLiteral("insert into cmtData(ibpstype,Tag,要素名称,SeqNo,值)values(%s,%s,%s,%s,%s)"),
                                {FCode, row.Tag, row.要素名称, seqNo, row.Value});
    QString error;
    if (ExecSqlBatch(statements, error) != 1) {
        show(error);
        return false;
    }
    return true;
}

bool TCmtpDetail::FirstStored()
{
    return FStored.First(drafts());
}

bool TCmtpDetail::NextStored()
{
    TRowSet rows;
    if (!FStored.Next(drafts(), &FFilters, rows))
        return false;
    setValuesFromRows(rows);
    return true;
}

bool TCmtpDetail::LoadBySeqNo(const QString &seqNo)
{
    ClearValues();
    ClearListValues();
    bool found = true;
    if (seqNo.isEmpty()) {
        ResetToDefaults();
    } else {
        const TRowSet rows = drafts().Elements(seqNo);
        found = !rows.isEmpty();
        setValuesFromRows(rows);
        const TRowSet details = drafts().Details(seqNo);
        for (int i = 0; i < details.rowCount(); ++i)
            AddListValue(details.value(i, QStringLiteral("IbpsName")).trimmed(),
                         details.value(i, QStringLiteral("TagValue")));
    }
    ApplyCounters();
    return found;
}

void TCmtpDetail::SelectStored(int position)
{
    // Position 1 is the new message of the defaults, the stored ones follow.
    if (position == 1 || !FStored.At(position - 2).isEmpty())
        LoadBySeqNo(FStored.At(position - 2));
    else {
        ClearValues();
        ClearListValues();
        ApplyCounters();
    }
}

bool TCmtpDetail::DeleteStored(int position)
{
    const QString seqNo = FStored.At(position - 2);
    if (position < 2 || seqNo.isEmpty())
        return false;
    QString error;
    if (!drafts().Remove(seqNo, &error)) {
        show(error);
        return false;
    }
    FStored.RemoveAt(position - 2);
    return true;
}

bool TCmtpDetail::ClearPending()
{
    // Only the current bank's pending entries of this number.
    QString error;
    if (!TDraftSet(TDraftTables::Pending(), FCode, Settings::CurrentProfile()).RemoveAll(&error)) {
        WriteLog(error);
        return false;
    }
    return true;
}
