/*
 * Wraps one message type's engine, either TIbpsDetail or TCmtpDetail as the member's engine kind
 * says, behind one set of calls so the windows need not branch on it. Exactly one of m_xml and
 * m_cmt is created, and each method tests m_xml to pick its path. Calls that only the XML engine
 * has return empty, return false or do nothing for CMT. Open must run first to load the templates.
 * The field lists are rebuilt from those template rows on every call, while the value, stored-list
 * and pending-list calls read or move the engine's current message.
 */
#include "workbench/uMessageEngine.h"

#include "compose/uCmtpDetail.h"
#include "compose/uIbpsDetail.h"

namespace {

// Copies the columns that both template row types share into a TFieldRow, and the caller supplies
// the three that differ between XML and CMT rows; an empty displayName falls back to the element
// name.
template <typename TRow>
TFieldRow fieldOf(const TRow &row, const QString &displayName, const QString &dataType, int childGroup)
{
    TFieldRow field;
    field.name = row.要素名称;
    field.displayName = displayName.isEmpty() ? row.要素名称 : displayName;
    field.dataType = dataType;
    field.defaultValue = row.默认值;
    field.width = row.DisplayWidth;
    field.listGroup = row.ListGroup;
    field.childGroup = childGroup;
    field.additionFlag = row.AdditionFlag;
    field.businessType = row.BusinessType;
    field.businessKind = row.BusinessKind;
    // Mandatory only for the exact mark "M"; any other value, empty included, leaves the field
    // optional.
    field.mandatory = row.是否强制项 == QLatin1String("M");
    static const QStringList generatedMarks{"5", "6", "8", "9", "t"};
    // Generated when the special mark equals one of these five strings exactly, so a differently
    // cased mark does not match.
    field.generated = generatedMarks.contains(row.特殊标记);
    return field;
}

} // namespace

TMessageEngine::TMessageEngine(const TMessageMember &member) : m_member(member)
{
    // m_source keeps a reference to the engine made here; because it is declared after m_xml and
    // m_cmt, it is destroyed before them.
    if (IsXml()) {
        m_xml = std::make_unique<TIbpsDetail>();
        m_source = std::make_unique<TIbpsFieldSource>(*m_xml);
    } else {
        m_cmt = std::make_unique<TCmtpDetail>();
        m_source = std::make_unique<TCmtFieldSource>(*m_cmt);
    }
}

// Defined here rather than in the header because destroying the unique_ptr members needs the
// complete engine types.
TMessageEngine::~TMessageEngine() = default;

bool TMessageEngine::Open()
{
    if (m_xml) {
        m_xml->LoadType(m_member.typeCode);
        return m_xml->RowCount() > 0;
    }
    // Small-value CMT types load through their own call; both branches end in the same row-count
    // test.
    if (m_member.smallValue)
        m_cmt->LoadTypeSmallValue(m_member.typeCode);
    else
        m_cmt->LoadType(m_member.typeCode);
    return m_cmt->RowCount() > 0;
}

QList<TFieldRow> TMessageEngine::DisplayRows() const
{
    QList<TFieldRow> rows;
    if (m_xml) {
        // XML rows need DisplayFlag 1 as well as a name and a Kind other than 1; their data type
        // and child group come from Xml类型 and ChildListGroup.
        for (const TIbpsDetailInfo &row : m_xml->Fields())
            if (row.Kind != 1 && row.DisplayFlag == 1 && !row.要素名称.isEmpty())
                rows.append(fieldOf(row, row.DisplayName, row.Xml类型, row.ChildListGroup));
    } else {
        // CMT rows have no display flag or child group, so every named row whose Kind is not 1 is
        // shown, titled with its element name and typed by 格式.
        for (const TCmtpDetailInfo &row : m_cmt->Fields())
            if (row.Kind != 1 && !row.要素名称.isEmpty())
                rows.append(fieldOf(row, row.要素名称, row.格式, 0));
    }
    return rows;
}

QList<TFieldRow> TMessageEngine::TopLevelRows() const
{
    QList<TFieldRow> rows;
    // Filters a fresh DisplayRows, so each call walks the templates again.
    for (const TFieldRow &row : DisplayRows())
        if (row.listGroup == 0)
            rows.append(row);
    return rows;
}

QList<TFieldRow> TMessageEngine::GroupRows(int group) const
{
    QList<TFieldRow> rows;
    // A row with a child group belongs to a nested list and is left out, even when its listGroup
    // matches.
    for (const TFieldRow &row : DisplayRows())
        if (row.listGroup == group && row.childGroup == 0)
            rows.append(row);
    return rows;
}

QList<int> TMessageEngine::ListGroups() const
{
    QList<int> groups;
    // Gives the distinct positive groups in order of first appearance: rows in groups 0, 2, 1, 2
    // give [2, 1].
    for (const TFieldRow &row : DisplayRows())
        if (row.listGroup > 0 && row.childGroup == 0 && !groups.contains(row.listGroup))
            groups.append(row.listGroup);
    return groups;
}

QString TMessageEngine::Value(const QString &name) const
{
    return m_xml ? m_xml->GetValue(name) : m_cmt->GetValue(name);
}

void TMessageEngine::SetValue(const QString &name, const QString &value)
{
    if (m_xml)
        m_xml->SetValue(name, value);
    else
        m_cmt->SetValue(name, value);
}

QStringList TMessageEngine::CurrentRow() const
{
    QStringList values;
    // Reads whatever message the engine holds at the moment, so after SelectStored or NextStored
    // it gives that message's row.
    for (const TFieldRow &row : TopLevelRows())
        values.append(Value(row.name));
    return values;
}

QStringList TMessageEngine::DefaultsRow() const
{
    QStringList values;
    for (const TFieldRow &row : TopLevelRows())
        values.append(row.defaultValue);
    return values;
}

QList<QStringList> TMessageEngine::GroupValues(int group) const
{
    QList<QStringList> rows;
    // Only the XML engine holds repeated list values, so CMT yields no rows.
    if (!m_xml)
        return rows;
    const QList<TFieldRow> columns = GroupRows(group);
    for (int c = 0; c < columns.size(); ++c) {
        for (const TIbpsDetailInfo &row : m_xml->Fields()) {
            // Only the first template row with the column's name in this group supplies that
            // column, because of the break below.
            if (row.要素名称 != columns.at(c).name || row.ListGroup != group)
                continue;
            for (int r = 0; r < row.ListValues.size(); ++r) {
                // Rows grow to the length of the longest column and are padded with empty cells: a
                // three-value column beside a one-value column gives three rows, with the second
                // column empty in rows 1 and 2.
                while (rows.size() <= r)
                    rows.append(QStringList(columns.size(), QString()));
                rows[r][c] = row.ListValues.at(r);
            }
            break;
        }
    }
    return rows;
}

void TMessageEngine::SetGroupValues(int group, const QList<QStringList> &rows)
{
    if (!m_xml)
        return;
    const QList<TFieldRow> columns = GroupRows(group);
    for (int c = 0; c < columns.size(); ++c) {
        for (TIbpsDetailInfo &row : m_xml->Fields()) {
            if (row.要素名称 != columns.at(c).name || row.ListGroup != group)
                continue;
            // Each column's values are replaced as a whole; a row shorter than the column count
            // gives an empty string for a missing cell through QStringList::value.
            row.ListValues.clear();
            for (const QStringList &values : rows)
                row.ListValues.append(values.value(c));
            break;
        }
    }
}

QList<QStringList> TMessageEngine::StoredRows(const QString &filterValue)
{
    // The defaults row always comes first, even when nothing is stored or the filter matches
    // nothing.
    QList<QStringList> rows{DefaultsRow()};
    // A generic lambda, so the same filter and walk run on either engine type.
    auto list = [&](auto &engine) {
        engine.ClearFilters();
        engine.AddFilter(m_member.filterTag, m_member.filterName, QStringLiteral("like"), filterValue);
        // When there is no first stored message, only the defaults row is returned.
        if (!engine.FirstStored())
            return;
        // A message that cannot be read ends the listing.
        while (engine.NextStored())
            rows.append(CurrentRow());
    };
    if (m_xml)
        list(*m_xml);
    else
        list(*m_cmt);
    return rows;
}

void TMessageEngine::SelectStored(int position)
{
    if (m_xml)
        m_xml->SelectStored(position);
    else
        m_cmt->SelectStored(position);
}

bool TMessageEngine::DeleteStored(int position)
{
    return m_xml ? m_xml->DeleteStored(position) : m_cmt->DeleteStored(position);
}

bool TMessageEngine::HasLoadedMessage() const
{
    // Only the XML engine tracks a loaded sequence number; for CMT this is always false.
    return m_xml && !m_xml->LoadedSeqNo().isEmpty();
}

void TMessageEngine::StartNewMessage()
{
    // List defaults are applied only to a fresh XML message, so a loaded message keeps its own
    // repetitions.
    if (m_xml && !HasLoadedMessage())
        m_xml->ApplyListDefaults();
}

QString TMessageEngine::Build(bool silent)
{
    if (!m_xml)
        return m_cmt->BuildMessage();
    // Types with child groups use the nested builder; silent is passed to either XML builder, and
    // the CMT builder takes no such argument.
    return m_xml->HasChildGroups() ? m_xml->BuildMessageNested(silent) : m_xml->BuildMessage(silent);
}

bool TMessageEngine::Save(bool regenerate)
{
    return m_xml ? m_xml->Save(regenerate) : m_cmt->Save(regenerate);
}

bool TMessageEngine::SaveAs(bool regenerate, const QString &mode)
{
    // The CMT engine has no save mode, so SaveAs on it is a plain Save with the same regenerate
    // flag.
    return m_xml ? m_xml->SaveAs(regenerate, mode) : m_cmt->Save(regenerate);
}

QList<QStringList> TMessageEngine::PendingRows()
{
    QList<QStringList> rows;
    // For CMT, or when there is no first pending entry, the result is an empty list.
    if (!m_xml || !m_xml->FirstPending())
        return rows;
    while (m_xml->NextPending())
        rows.append(CurrentRow());
    return rows;
}

void TMessageEngine::SelectPending(int position)
{
    if (m_xml)
        m_xml->SelectPending(position);
}

bool TMessageEngine::DeletePending(int position)
{
    // Returns false for CMT without calling any engine.
    return m_xml && m_xml->DeletePending(position);
}

QString TMessageEngine::BuildBatch()
{
    // Returns empty for CMT; the XML batch is built with silent off.
    return m_xml ? m_xml->BuildBatchMessage(false) : QString();
}

QString TMessageEngine::LastMessage() const
{
    return m_xml ? m_xml->LastMessage() : m_cmt->LastMessage();
}
