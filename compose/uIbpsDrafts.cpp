// Stored messages (ibpsData/ibpsDataDetail) and pending entries
// (SendingData/SendingDataDetail) of the XML template engine. A stored
// message is one sequence number (the local time "yyyymmddhhnnss" of the
// save) of one type and bank; every statement is restricted to the engine's
// type, and to the current bank where the table has LocalName, so drafts of
// other types and banks saved in the same second are never touched.

#include "compose/uIbpsDetail.h"

#include "base/uClock.h"
#include "base/uLog.h"
#include "base/uSettings.h"
#include "compose/uStoredFilters.h"
#include "data/uDM.h"
#include "data/uSqlText.h"

namespace {

const QString kAdd = QStringLiteral("Add");
const QString kMoveToSend = QStringLiteral("MoveToSend");
const QString kModifySendingInfo = QStringLiteral("ModifySendingInfo");

QString profile()
{
    return Settings::CurrentProfile();
}

QString newSeqNo()
{
    return Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
}

} // namespace

void TIbpsDetail::AddFilter(const QString &tag, const QString &name, const QString &op, const QString &value)
{
    FFilters.append({tag, name, value, op});
}

void TIbpsDetail::setValuesFromRows(const TRowSet &rows)
{
    for (int i = 0; i < rows.rowCount(); ++i)
        SetValue(rows.value(i, QStringLiteral("要素名称")).trimmed(), rows.value(i, QStringLiteral("值")));
}

bool TIbpsDetail::LoadBySeqNo(const QString &seqNo, bool pending)
{
    ClearValues();
    ClearListValues();
    FChildList.Clear();
    FLoadedSeqNo.clear();
    if (seqNo.isEmpty()) {
        for (TIbpsDetailInfo &row : FFields)
            row.Value = row.默认值;
        return true;
    }
    const QString table = pending ? QStringLiteral("Sendingdata") : QStringLiteral("ibpsdata");
    TRowSet rows;
    OpenQuery(QStringLiteral("select * from %1 where LocalName = ? and ibpstype = ? and SeqNo = ?").arg(table), rows,
              {profile(), FIbpsType, seqNo});
    if (rows.isEmpty())
        return false;
    setValuesFromRows(rows);

    TRowSet details;
    if (pending)
        OpenQuery(QStringLiteral("select * from Sendingdatadetail where LocalName = ? and ibpstype = ? and SeqNo = ? "
                                 "order by RowIndex"),
                  details, {profile(), FIbpsType, seqNo});
    else
        OpenQuery(QStringLiteral("select * from ibpsdatadetail where ibpstype = ? and SeqNo = ? order by RowIndex"),
                  details, {FIbpsType, seqNo});
    // Rows with a ParentRowIndex are child-group values: they go to the
    // child list, never into the list values of the outer group.
    for (int i = 0; i < details.rowCount(); ++i) {
        const QString name = details.value(i, QStringLiteral("IbpsName")).trimmed();
        const QString value = details.value(i, QStringLiteral("TagValue"));
        const QString parent = details.value(i, QStringLiteral("ParentRowIndex")).trimmed();
        if (parent.isEmpty())
            AddListValue(name, value);
        else
            FChildList.SetEntry(details.value(i, QStringLiteral("ListGroup")).trimmed(), parent, value, name,
                                details.value(i, QStringLiteral("RowIndex")).trimmed());
    }
    FLoadedSeqNo = seqNo;
    return true;
}

QStringList TIbpsDetail::saveStatements(const QString &mode, const QString &seqNo) const
{
    const QString bank = profile();
    QStringList elements;
    QStringList details;
    if (mode == kModifySendingInfo) {
        // The entry's repetition values are written anew, so repetitions
        // added or removed since it was stored are kept exactly.
        details << FormatSql(QStringLiteral("delete from SendingDataDetail where LocalName = %s and ibpstype = %s "
                                            "and SeqNo = %s"),
                             {bank, FIbpsType, seqNo});
    }
    const bool toPending = mode != kAdd;
    for (const TIbpsDetailInfo &row : FFields) {
        if (row.Kind == 1)
            continue;
        const QString group = QString::number(row.ListGroup);
        if (row.ListGroup == 0) {
            if (mode == kAdd)
                elements << FormatSql(QStringLiteral("insert into ibpsData(LocalName,ibpstype,Tag,要素名称,SeqNo,值)"
                                                     "values(%s,%s,%s,%s,%s,%s)"),
                                      {bank, FIbpsType, row.Tag, row.要素名称, seqNo, row.Value});
            else if (mode == kMoveToSend)
                elements << FormatSql(QStringLiteral("insert into SendingData(LocalName,ibpstype,Tag,要素名称,SeqNo,值)"
                                                     "values(%s,%s,%s,%s,%s,%s)"),
                                      {bank, FIbpsType, row.Tag, row.要素名称, seqNo, row.Value});
            else
                elements << FormatSql(QStringLiteral("update SendingData set 值 = %s where LocalName = %s and "
                                                     "ibpstype = %s and Tag = %s and 要素名称 = %s and SeqNo = %s"),
                                      {row.Value, bank, FIbpsType, row.Tag, row.要素名称, seqNo});
        } else if (row.ChildListGroup == 0) {
            for (int j = 0; j < row.ListValues.size(); ++j) {
                const QString index = QString::number(j + 1);
                if (!toPending)
                    details << FormatSql(QStringLiteral("insert into ibpsDataDetail(ibpstype,IbpsName,SeqNo,ListGroup,"
                                                        "RowIndex,TagValue)values(%s,%s,%s,%s,%s,%s)"),
                                         {FIbpsType, row.要素名称, seqNo, group, index, row.ListValues[j]});
                else
                    details << FormatSql(QStringLiteral("insert into SendingDataDetail(LocalName,ibpstype,IbpsName,"
                                                        "SeqNo,ListGroup,RowIndex,TagValue)values(%s,%s,%s,%s,%s,%s,%s)"),
                                         {bank, FIbpsType, row.要素名称, seqNo, group, index, row.ListValues[j]});
            }
        } else {
            // Child-group values carry their own group number and parent key,
            // so TChildList::LoadFromStored gives back exactly what was saved.
            const QString childGroup = QString::number(row.ChildListGroup);
            for (int i = 0; i < FChildList.Count(); ++i) {
                if (FChildList.ChildFieldNameList()[i] != row.要素名称 || FChildList.ChildGroupList()[i] != childGroup)
                    continue;
                const QString &child = FChildList.ChildKeyList()[i];
                const QString &parent = FChildList.ParentKeyList()[i];
                const QString &value = FChildList.ChildFieldValueList()[i];
                if (!toPending)
                    details << FormatSql(QStringLiteral("insert into ibpsDataDetail(ibpstype,IbpsName,SeqNo,ListGroup,"
                                                        "RowIndex,TagValue,ParentRowIndex)values(%s,%s,%s,%s,%s,%s,%s)"),
                                         {FIbpsType, row.要素名称, seqNo, childGroup, child, value, parent});
                else
                    details << FormatSql(QStringLiteral("insert into SendingDataDetail(LocalName,ibpstype,IbpsName,"
                                                        "SeqNo,ListGroup,RowIndex,TagValue,ParentRowIndex)"
                                                        "values(%s,%s,%s,%s,%s,%s,%s,%s)"),
                                         {bank, FIbpsType, row.要素名称, seqNo, childGroup, child, value, parent});
            }
        }
    }
    return elements + details;
}

bool TIbpsDetail::SaveAs(bool recompute, const QString &mode)
{
    if (mode != kAdd && mode != kMoveToSend && mode != kModifySendingInfo) {
        show(QStringLiteral("未知的保存方式：") + mode);
        return false;
    }
    if (mode == kModifySendingInfo && FLoadedSeqNo.isEmpty()) {
        show(QStringLiteral("请先选择要修改的待发送报文"));
        return false;
    }
    if (recompute)
        ComputeValues();
    const QString seqNo = mode == kModifySendingInfo ? FLoadedSeqNo : newSeqNo();
    QString error;
    if (ExecSqlBatch(saveStatements(mode, seqNo), error) != 1) {
        show(error);
        return false;
    }
    return true;
}

bool TIbpsDetail::Save(bool recompute)
{
    return SaveAs(recompute, kAdd);
}

bool TIbpsDetail::FirstStored()
{
    FSeqNos.clear();
    FStoredCandidates.clear();
    FStoredCursor = 0;
    TRowSet rows;
    OpenQuery(QStringLiteral("select distinct seqno from ibpsdata where LocalName = ? and ibpstype = ? order by SeqNo"),
              rows, {profile(), FIbpsType});
    for (int i = 0; i < rows.rowCount(); ++i)
        FStoredCandidates.append(rows.value(i, 0));
    return !FStoredCandidates.isEmpty();
}

bool TIbpsDetail::acceptedByFilters(const TRowSet &rows) const
{
    return StoredRowsPassFilters(FFilters, rows);
}

bool TIbpsDetail::NextStored()
{
    while (FStoredCursor < FStoredCandidates.size()) {
        const QString seqNo = FStoredCandidates[FStoredCursor];
        TRowSet rows;
        OpenQuery(QStringLiteral("select * from ibpsdata where LocalName = ? and ibpstype = ? and SeqNo = ?"), rows,
                  {profile(), FIbpsType, seqNo});
        ++FStoredCursor;
        if (rows.isEmpty())
            return false;
        if (!acceptedByFilters(rows))
            continue;
        setValuesFromRows(rows);
        FSeqNos.append(seqNo);
        return true;
    }
    return false;
}

void TIbpsDetail::SelectStored(int position)
{
    ClearValues();
    ClearListValues();
    FLoadedSeqNo.clear();
    if (position == 1) {
        for (TIbpsDetailInfo &row : FFields)
            row.Value = row.默认值;
    } else if (position >= 2 && position - 2 < FSeqNos.size()) {
        LoadBySeqNo(FSeqNos[position - 2], false);
    }
}

bool TIbpsDetail::DeleteStored(int position)
{
    if (position < 2 || position - 2 >= FSeqNos.size())
        return false;
    const QString seqNo = FSeqNos[position - 2];
    QString error;
    const int done = ExecSqlBatch(
        {FormatSql(QStringLiteral("delete from ibpsDataDetail where SeqNo = %s and ibpstype = %s"), {seqNo, FIbpsType}),
         FormatSql(QStringLiteral("delete from ibpsData where SeqNo = %s and ibpstype = %s and LocalName = %s"),
                   {seqNo, FIbpsType, profile()})},
        error);
    if (done != 1) {
        show(error);
        return false;
    }
    FSeqNos.removeAt(position - 2);
    return true;
}

bool TIbpsDetail::FirstPending()
{
    FPendingSeqNos.clear();
    FPendingCandidates.clear();
    FPendingCursor = 0;
    TRowSet rows;
    OpenQuery(QStringLiteral("select distinct seqno from Sendingdata where LocalName = ? and ibpstype = ? order by SeqNo"),
              rows, {profile(), FIbpsType});
    for (int i = 0; i < rows.rowCount(); ++i)
        FPendingCandidates.append(rows.value(i, 0));
    return !FPendingCandidates.isEmpty();
}

bool TIbpsDetail::NextPending()
{
    if (FPendingCursor >= FPendingCandidates.size())
        return false;
    const QString seqNo = FPendingCandidates[FPendingCursor++];
    TRowSet rows;
    OpenQuery(QStringLiteral("select * from Sendingdata where LocalName = ? and ibpstype = ? and SeqNo = ?"), rows,
              {profile(), FIbpsType, seqNo});
    if (rows.isEmpty())
        return false;
    setValuesFromRows(rows);
    FPendingSeqNos.append(seqNo);
    return true;
}

void TIbpsDetail::SelectPending(int position)
{
    ClearValues();
    ClearListValues();
    FLoadedSeqNo.clear();
    if (position >= 1 && position - 1 < FPendingSeqNos.size())
        LoadBySeqNo(FPendingSeqNos[position - 1], true);
}

bool TIbpsDetail::DeletePending(int position)
{
    if (position < 1 || position - 1 >= FPendingSeqNos.size())
        return false;
    const QString seqNo = FPendingSeqNos[position - 1];
    QString error;
    const int done = ExecSqlBatch(
        {FormatSql(QStringLiteral("delete from SendingDataDetail where SeqNo = %s and ibpstype = %s and LocalName = %s"),
                   {seqNo, FIbpsType, profile()}),
         FormatSql(QStringLiteral("delete from SendingData where SeqNo = %s and ibpstype = %s and LocalName = %s"),
                   {seqNo, FIbpsType, profile()})},
        error);
    if (done != 1) {
        show(error);
        return false;
    }
    FPendingSeqNos.removeAt(position - 1);
    return true;
}

bool TIbpsDetail::ClearPending()
{
    QString error;
    const int done = ExecSqlBatch(
        {FormatSql(QStringLiteral("delete from SendingDataDetail where LocalName = %s and IbpsType = %s"),
                   {profile(), FIbpsType}),
         FormatSql(QStringLiteral("delete from SendingData where LocalName = %s and IbpsType = %s"),
                   {profile(), FIbpsType})},
        error);
    if (done != 1) {
        WriteLog(error);
        return false;
    }
    FPendingSeqNos.clear();
    return true;
}
