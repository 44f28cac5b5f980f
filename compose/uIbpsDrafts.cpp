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
#include "data/uDM.h"
#include "data/uSqlText.h"

namespace {

// These are the only modes SaveAs accepts. Any other string is refused before a statement is
// built.
const QString kAdd = QStringLiteral("Add");
const QString kMoveToSend = QStringLiteral("MoveToSend");
const QString kModifySendingInfo = QStringLiteral("ModifySendingInfo");

QString profile()
{
    return Settings::CurrentProfile();
}

// Fourteen digits of local time at one-second resolution, used as the SeqNo of a new stored
// message or pending entry.
QString newSeqNo()
{
    return Clock::now().toString(QStringLiteral("yyyyMMddHHmmss"));
}

} // namespace

// The current values, list values and child list are cleared before anything is read, so a failed
// lookup leaves an empty message rather than the previous one. An empty seqNo means a new message:
// the defaults are restored and true is returned. Otherwise the result is false when the chosen
// set has no element rows for that number.
bool TIbpsDetail::LoadBySeqNo(const QString &seqNo, bool pending)
{
    ClearValues();
    ClearListValues();
    FChildList.Clear();
    FLoadedSeqNo.clear();
    if (seqNo.isEmpty()) {
        ResetToDefaults();
        return true;
    }
    // pending selects the SendingData tables; otherwise the stored ibpsData tables are used. Both
    // are bound to the engine's type and the current bank.
    const TDraftSet drafts = pending ? pendingSet() : storedSet();
    const TRowSet rows = drafts.Elements(seqNo);
    if (rows.isEmpty())
        return false;
    // The element rows fill the plain values first. The detail rows are then split between list
    // values and child entries.
    setValuesFromRows(rows);

    const TRowSet details = drafts.Details(seqNo);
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
    // The number is remembered only after a successful load, and ModifySendingInfo in SaveAs
    // refuses to run without it.
    FLoadedSeqNo = seqNo;
    return true;
}

// Builds every statement of one save. Plain rows (ListGroup 0) become one element statement each.
// List-group rows become one detail row per repetition. Child-group rows become one detail row per
// matching child entry.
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
    // Only Add writes to the stored tables. MoveToSend and ModifySendingInfo write their detail
    // rows to SendingDataDetail, but plain rows are inserted for MoveToSend and updated in place
    // for ModifySendingInfo.
    const bool toPending = mode != kAdd;
    for (const TIbpsDetailInfo &row : FFields) {
        // Markup rows (Kind 1) carry no value and are never saved.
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
            // RowIndex is the 1-based repetition, so the second value of a list row is stored with
            // RowIndex "2".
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
            // The whole child list is scanned for each child-group row. An entry is written only
            // when both its field name and its group number match the row.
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
    // Element statements run first. For ModifySendingInfo the delete heads the detail statements,
    // so the old repetition rows are gone before the new ones are inserted.
    return elements + details;
}

// Validates the mode, optionally recomputes derived values, then runs all statements as one batch.
// ModifySendingInfo reuses the loaded sequence number; Add and MoveToSend take a fresh one. Every
// failure is shown through show() and returns false.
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
    // Only a result of exactly 1 counts as success. Any other result shows the error text that was
    // filled in.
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

TDraftSet TIbpsDetail::storedSet() const
{
    return TDraftSet(TDraftTables::Stored(), FIbpsType, profile());
}

TDraftSet TIbpsDetail::pendingSet() const
{
    return TDraftSet(TDraftTables::Pending(), FIbpsType, profile());
}

bool TIbpsDetail::FirstStored()
{
    return FStored.First(storedSet());
}

// Advances the stored cursor with the list filters applied. The message's rows become the current
// values only when the cursor returns one.
bool TIbpsDetail::NextStored()
{
    TRowSet rows;
    if (!FStored.Next(storedSet(), &FFilters, rows))
        return false;
    setValuesFromRows(rows);
    return true;
}

void TIbpsDetail::SelectStored(int position)
{
    // Position 1 is the new message of the defaults, the stored ones follow.
    if (position == 1 || !FStored.At(position - 2).isEmpty())
        LoadBySeqNo(FStored.At(position - 2), false);
    else {
        ClearValues();
        ClearListValues();
        FLoadedSeqNo.clear();
    }
}

// Positions follow SelectStored's numbering, where position 2 is the first stored message. The
// cursor drops the entry only after the database removal succeeded.
bool TIbpsDetail::DeleteStored(int position)
{
    const QString seqNo = FStored.At(position - 2);
    if (position < 2 || seqNo.isEmpty())
        return false;
    QString error;
    if (!storedSet().Remove(seqNo, &error)) {
        show(error);
        return false;
    }
    FStored.RemoveAt(position - 2);
    return true;
}

bool TIbpsDetail::FirstPending()
{
    return FPending.First(pendingSet());
}

// Unlike NextStored, pending entries are walked without any filters.
bool TIbpsDetail::NextPending()
{
    TRowSet rows;
    if (!FPending.Next(pendingSet(), nullptr, rows))
        return false;
    setValuesFromRows(rows);
    return true;
}

// Pending positions start at 1 for the first entry, with no defaults slot before them. A position
// with no sequence number leaves the values cleared.
void TIbpsDetail::SelectPending(int position)
{
    ClearValues();
    ClearListValues();
    FLoadedSeqNo.clear();
    const QString seqNo = FPending.At(position - 1);
    if (!seqNo.isEmpty())
        LoadBySeqNo(seqNo, true);
}

// Uses the same 1-based positions as SelectPending. The cursor keeps the entry when the database
// removal fails.
bool TIbpsDetail::DeletePending(int position)
{
    const QString seqNo = FPending.At(position - 1);
    if (seqNo.isEmpty())
        return false;
    QString error;
    if (!pendingSet().Remove(seqNo, &error)) {
        show(error);
        return false;
    }
    FPending.RemoveAt(position - 1);
    return true;
}

// Removes every pending entry of the type and current bank. A failure is only written to the log,
// and the cursor then keeps its entries.
bool TIbpsDetail::ClearPending()
{
    QString error;
    if (!pendingSet().RemoveAll(&error)) {
        WriteLog(error);
        return false;
    }
    FPending.Clear();
    return true;
}
