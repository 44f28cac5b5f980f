// Stored CMT messages (cmtData, cmtDataDetail). The tables have no bank
// column; every statement is restricted to the engine's CMT code, so
// messages of other codes saved in the same second are never touched.

#include "compose/uCmtpDetail.h"

#include "base/uClock.h"
#include "base/uLog.h"
#include "base/uSettings.h"
#include "compose/uStoredFilters.h"
#include "data/uDM.h"
#include "data/uSqlText.h"

void TCmtpDetail::AddFilter(const QString &tag, const QString &name, const QString &op, const QString &value)
{
    FFilters.append({tag, name, value, op});
}

void TCmtpDetail::setValuesFromRows(const TRowSet &rows)
{
    for (int i = 0; i < rows.rowCount(); ++i)
        SetValue(rows.value(i, QStringLiteral("要素名称")).trimmed(), rows.value(i, QStringLiteral("值")));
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
    FSeqNos.clear();
    FStoredCandidates.clear();
    FStoredCursor = 0;
    TRowSet rows;
    OpenQuery(QStringLiteral("select distinct seqno from cmtdata where ibpstype = ? order by SeqNo"), rows, {FCode});
    for (int i = 0; i < rows.rowCount(); ++i)
        FStoredCandidates.append(rows.value(i, 0));
    return !FStoredCandidates.isEmpty();
}

bool TCmtpDetail::NextStored()
{
    while (FStoredCursor < FStoredCandidates.size()) {
        const QString seqNo = FStoredCandidates[FStoredCursor++];
        TRowSet rows;
        OpenQuery(QStringLiteral("select * from cmtdata where ibpstype = ? and SeqNo = ?"), rows, {FCode, seqNo});
        if (rows.isEmpty())
            return false;
        if (!StoredRowsPassFilters(FFilters, rows))
            continue;
        setValuesFromRows(rows);
        FSeqNos.append(seqNo);
        return true;
    }
    return false;
}

bool TCmtpDetail::LoadBySeqNo(const QString &seqNo)
{
    ClearValues();
    ClearListValues();
    bool found = true;
    if (seqNo.isEmpty()) {
        for (TCmtpDetailInfo &row : FFields)
            row.Value = row.默认值;
    } else {
        TRowSet rows;
        OpenQuery(QStringLiteral("select * from cmtdata where ibpstype = ? and SeqNo = ?"), rows, {FCode, seqNo});
        found = !rows.isEmpty();
        setValuesFromRows(rows);
        TRowSet details;
        OpenQuery(QStringLiteral("select * from cmtdatadetail where ibpstype = ? and SeqNo = ? order by RowIndex"),
                  details, {FCode, seqNo});
        for (int i = 0; i < details.rowCount(); ++i)
            AddListValue(details.value(i, QStringLiteral("IbpsName")).trimmed(),
                         details.value(i, QStringLiteral("TagValue")));
    }
    ApplyCounters();
    return found;
}

void TCmtpDetail::SelectStored(int position)
{
    if (position == 1)
        LoadBySeqNo(QString());
    else if (position >= 2 && position - 2 < FSeqNos.size())
        LoadBySeqNo(FSeqNos[position - 2]);
    else {
        ClearValues();
        ClearListValues();
        ApplyCounters();
    }
}

bool TCmtpDetail::DeleteStored(int position)
{
    if (position < 2 || position - 2 >= FSeqNos.size())
        return false;
    const QString seqNo = FSeqNos[position - 2];
    QString error;
    const int done = ExecSqlBatch(
        {FormatSql(QStringLiteral("delete from cmtDataDetail where SeqNo = %s and ibpstype = %s"), {seqNo, FCode}),
         FormatSql(QStringLiteral("delete from cmtData where SeqNo = %s and ibpstype = %s"), {seqNo, FCode})},
        error);
    if (done != 1) {
        show(error);
        return false;
    }
    FSeqNos.removeAt(position - 2);
    return true;
}

bool TCmtpDetail::ClearPending()
{
    // Only the current bank's pending entries of this number.
    QString error;
    const int done = ExecSqlBatch(
        {FormatSql(QStringLiteral("delete from SendingDataDetail where LocalName = %s and IbpsType = %s"),
                   {Settings::CurrentProfile(), FCode}),
         FormatSql(QStringLiteral("delete from SendingData where LocalName = %s and IbpsType = %s"),
                   {Settings::CurrentProfile(), FCode})},
        error);
    if (done != 1) {
        WriteLog(error);
        return false;
    }
    return true;
}
