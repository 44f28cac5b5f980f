/*
 * Reads and deletes saved drafts through a TDraftSet, which narrows every query to one message
 * type and, for tables with a LocalName column, to one bank; a TDraftCursor walks them. Queries
 * bind their keys as parameters in the order of the where clause, while deletes are written with
 * their values formatted in. The cursor calls SequenceNumbers once in First, then Elements once
 * for each draft it examines in Next. It keeps the numbers the filters accept as the list that At
 * and RemoveAt index.
 */
#include "compose/uDraftSet.h"

#include "compose/uStoredFilters.h"
#include "data/uDM.h"
#include "data/uSqlText.h"

TDraftTables TDraftTables::Stored()
{
    return {QStringLiteral("ibpsData"), QStringLiteral("ibpsDataDetail"), true, false};
}

TDraftTables TDraftTables::Pending()
{
    return {QStringLiteral("SendingData"), QStringLiteral("SendingDataDetail"), true, true};
}

TDraftTables TDraftTables::Cmt()
{
    return {QStringLiteral("cmtData"), QStringLiteral("cmtDataDetail"), false, false};
}

TDraftSet::TDraftSet(TDraftTables tables, QString type, QString bank)
    : m_tables(std::move(tables))
    , m_type(std::move(type))
    , m_bank(std::move(bank))
{
}

QString TDraftSet::where(bool bankColumn) const
{
    // The bank condition comes first here, matching the order in which keys supplies the bound
    // values.
    return bankColumn ? QStringLiteral(" where LocalName = ? and ibpstype = ?") : QStringLiteral(" where ibpstype = ?");
}

QVariantList TDraftSet::keys(bool bankColumn) const
{
    return bankColumn ? QVariantList{m_bank, m_type} : QVariantList{m_type};
}

QStringList TDraftSet::SequenceNumbers() const
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select distinct SeqNo from ") + m_tables.data + where(m_tables.bankInData)
                  + QStringLiteral(" order by SeqNo"),
              rows, keys(m_tables.bankInData));
    QStringList numbers;
    for (int i = 0; i < rows.rowCount(); ++i)
        numbers.append(rows.value(i, 0));
    return numbers;
}

TRowSet TDraftSet::rowsOf(const QString &table, bool bankColumn, const QString &seqNo, const QString &order) const
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select * from ") + table + where(bankColumn) + QStringLiteral(" and SeqNo = ?") + order,
              rows, keys(bankColumn) << seqNo);
    return rows;
}

TRowSet TDraftSet::Elements(const QString &seqNo) const
{
    return rowsOf(m_tables.data, m_tables.bankInData, seqNo, QString());
}

TRowSet TDraftSet::Details(const QString &seqNo) const
{
    return rowsOf(m_tables.detail, m_tables.bankInDetail, seqNo, QStringLiteral(" order by RowIndex"));
}

QStringList TDraftSet::deletes(const QString &seqNo) const
{
    // Written out with their values, as the SQL log shows every statement.
    auto statement = [&](const QString &table, bool bankColumn) {
        // A null number leaves out the SeqNo condition, so the statements cover every draft of the
        // type and bank; the detail delete is listed before the data delete.
        QString sql = QStringLiteral("delete from ") + table + QStringLiteral(" where ibpstype = %s");
        QStringList values{m_type};
        if (bankColumn) {
            sql += QStringLiteral(" and LocalName = %s");
            values << m_bank;
        }
        if (!seqNo.isNull()) {
            sql += QStringLiteral(" and SeqNo = %s");
            values << seqNo;
        }
        return FormatSql(sql, values);
    };
    return {statement(m_tables.detail, m_tables.bankInDetail), statement(m_tables.data, m_tables.bankInData)};
}

bool TDraftSet::Remove(const QString &seqNo, QString *error) const
{
    // A null number would mean every draft: one draft is asked for.
    return execute(deletes(seqNo.isNull() ? QStringLiteral("") : seqNo), error);
}

bool TDraftSet::RemoveAll(QString *error) const
{
    return execute(deletes(QString()), error);
}

bool TDraftSet::execute(const QStringList &statements, QString *error)
{
    QString failure;
    // ExecSqlBatch reports success as 1; on any other result the error text is copied out when the
    // caller gave a place for it.
    if (ExecSqlBatch(statements, failure) == 1)
        return true;
    if (error)
        *error = failure;
    return false;
}

bool TDraftCursor::First(const TDraftSet &set)
{
    Clear();
    m_candidates = set.SequenceNumbers();
    return !m_candidates.isEmpty();
}

bool TDraftCursor::Next(const TDraftSet &set, const TFilterFields *filters, TRowSet &elements)
{
    // The cursor advances before the draft is read, so the next call resumes after it whether that
    // draft was accepted, filtered out or found empty.
    while (m_cursor < m_candidates.size()) {
        const QString seqNo = m_candidates[m_cursor++];
        elements = set.Elements(seqNo);
        if (elements.isEmpty())
            return false;
        // Without filters, every draft that still has rows is accepted.
        if (filters && !StoredRowsPassFilters(*filters, elements))
            continue;
        m_accepted.append(seqNo);
        return true;
    }
    return false;
}

void TDraftCursor::Clear()
{
    m_candidates.clear();
    m_cursor = 0;
    m_accepted.clear();
}
