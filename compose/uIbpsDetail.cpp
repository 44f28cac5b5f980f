/*
 * Composes the XML text of a message of one type from its ibpsdetail template rows and its
 * ibpsHEAD header rows. LoadType reads the template rows, gives them their defaults and computes
 * the header once in Opening mode. Each build recomputes the header in Build mode, then writes the
 * header text, the XML declaration and document open tag, every included row through renderRows,
 * and </Document>. A row's value comes from its 特殊标记 mark in producedValue, and presentedValue
 * adds Base64 and the CNY prefixes to the written text only. List groups repeat once per entry of
 * their rows' ListValues, and nested child groups take their values from FChildList.
 */
#include "compose/uIbpsDetail.h"

#include "base/uClock.h"
#include "base/uGbk.h"
#include "base/uLog.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "compose/uBase64.h"
#include "compose/uDateTimePattern.h"
#include "compose/uInclusionRule.h"
#include "compose/uSerials.h"
#include "compose/uTemplateSql.h"
#include "compose/uXmlDocument.h"
#include "data/uCommonFunc.h"
#include "data/uDateText.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "data/uSqlText.h"

#include <exception>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kBuildError = QStringLiteral("请先录入正确的报文");

bool isWorkDateName(const QString &name)
{
    return name == kHvpsWorkDate || name == kBepsWorkDate || name == kCurrentWorkDate;
}

// A value of the cached parameters of the current bank; the three work
// dates as yyyy-mm-dd.
QString cachedParam(const QString &name)
{
    // Without a parameter cache every name gives an empty value; work dates are held as eight
    // digits and converted to the dashed form.
    const auto cache = Settings::ParamCache();
    const QString value = cache ? cache->Get(name) : QString();
    return isWorkDateName(name) ? Date8ToDashed(value) : value;
}

// Element content: the three characters that would end or break the markup
// are written as entities.
QString escapeContent(const QString &value)
{
    if (!value.contains(QLatin1Char('&')) && !value.contains(QLatin1Char('<')) && !value.contains(QLatin1Char('>')))
        return value;
    QString out = value;
    // The ampersand is replaced first, so the ampersands of the &lt; and &gt; entities added next
    // are not escaped again.
    out.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    out.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    out.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    return out;
}

// The value a mark produces, before the transforms that only concern the
// written text (Base64, amount prefixes).
QString producedValue(TIbpsDetail &engine, TIbpsDetailInfo &row)
{
    const QString &mark = row.特殊标记;
    // Mark 1 keeps the entered value on rows with a DisplayFlag or AdditionFlag set, and otherwise
    // takes the cached parameter named by the mark's parameter.
    if (mark == QStringLiteral("1")) {
        if (row.DisplayFlag != 0 || row.AdditionFlag != 0)
            return row.Value;
        return cachedParam(row.特殊标记参数);
    }
    if (mark == QStringLiteral("5"))
        return TakeCounterValue(row.特殊标记参数);
    if (mark == QStringLiteral("6"))
        return engine.IbpsType();
    if (mark == QStringLiteral("8"))
        return TakeWorkDateSerial(row.特殊标记参数, engine.IsHvps(), 8);
    if (mark == QStringLiteral("9"))
        return engine.GetValue(row.特殊标记参数);
    if (mark == QStringLiteral("t"))
        return FormatDateTimePattern(row.特殊标记参数, Clock::now());
    // Any other mark, including none, keeps the row's current value.
    return row.Value;
}

// Base64 for mark "B"; unless raw, the amount prefixes of the Xml类型.
QString presentedValue(const TIbpsDetailInfo &row, const QString &produced, bool raw)
{
    QString value = row.特殊标记 == QStringLiteral("B") ? Base64Encode(produced) : produced;
    if (raw)
        return value;
    // For the value "100.00", AmountText writes "CNY100.00" and SummaryAmountText writes
    // "CNY+100.00", while "-5" gives "CNY-5"; blank values get no prefix.
    if (row.Xml类型 == QStringLiteral("AmountText")) {
        if (!value.trimmed().isEmpty())
            value = QStringLiteral("CNY") + value;
    } else if (row.Xml类型 == QStringLiteral("SummaryAmountText") && !value.trimmed().isEmpty()) {
        if (!value.contains(QLatin1Char('-')) && !value.contains(QLatin1Char('+')))
            value = QLatin1Char('+') + value;
        value = QStringLiteral("CNY") + value;
    }
    return value;
}

} // namespace

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

void TIbpsDetail::LoadType(const QString &ibpsType, bool clearPending)
{
    FIbpsType = ibpsType.trimmed();
    LoadTemplates();
    // Pending entries are cleared only when the header was prepared.
    if (PrepareHeader(THeaderMode::Opening) && clearPending)
        ClearPending();
}

bool TIbpsDetail::LoadTemplates()
{
    FFields.clear();
    FFieldCount = 0;
    FDisplayCount = 0;
    TRowSet rows;
    // Template rows come in 顺序 order. FFieldCount counts element rows (Kind 0), and FDisplayCount
    // counts those with DisplayFlag 1 outside any list group. Defaults are applied even when the
    // query failed and left no rows.
    const bool ok = OpenQuery(QStringLiteral("select * from ibpsdetail where ibpstype =") + QuoteSql(FIbpsType)
                                  + QStringLiteral(" order by 顺序"),
                              rows);
    for (int i = 0; i < rows.rowCount(); ++i) {
        TIbpsDetailInfo info = TIbpsDetailInfo::FromRow(rows, i);
        if (info.Kind == 0) {
            ++FFieldCount;
            if (info.DisplayFlag == 1 && info.ListGroup == 0)
                ++FDisplayCount;
        }
        FFields.append(info);
    }
    ApplyInitialDefaults();
    return ok;
}

void TIbpsDetail::ApplyInitialDefaults()
{
    for (TIbpsDetailInfo &row : FFields) {
        // Kind 1 rows and rows with mark 0 keep the 默认值 the template gave them.
        if (row.Kind == 1 || row.特殊标记 == QStringLiteral("0"))
            continue;
        // Marks 1 and 3 default to the cached parameter, and 9 to DefaultByName of the parameter;
        // any other mark defaults to the template value.
        if (row.特殊标记 == QStringLiteral("1") || row.特殊标记 == QStringLiteral("3"))
            row.默认值 = cachedParam(row.特殊标记参数);
        else if (row.特殊标记 == QStringLiteral("9"))
            row.默认值 = DefaultByName(row.特殊标记参数);
        else
            row.默认值 = row.Value;
    }
}

bool TIbpsDetail::PrepareHeader(THeaderMode mode)
{
    if (mode == THeaderMode::Build) {
        // Build mode recomputes the rows loaded when the type was opened, so it fails when none
        // were loaded.
        if (FHeader.IsEmpty())
            return false;
        for (THeaderRow &row : FHeader.Rows())
            row.默认值 = HeaderValue(row, mode);
        return true;
    }
    try {
        if (!FHeader.Load(QStringLiteral("ibpsHEAD")))
            return false;
        // h12 receives the message type before the values are computed, so unless its method
        // replaces it, the type is what gets formatted.
        if (THeaderRow *typeRow = FHeader.FindByEName(QStringLiteral("h12")))
            typeRow->默认值 = FIbpsType;
        for (THeaderRow &row : FHeader.Rows())
            row.默认值 = HeaderValue(row, mode);
        return true;
    } catch (const std::exception &failure) {
        WriteLog(QStringLiteral("报文头准备失败：") + QString::fromUtf8(failure.what()));
        return false;
    }
}

QString TIbpsDetail::HeaderValue(THeaderRow &row, THeaderMode mode)
{
    const bool opening = mode == THeaderMode::Opening;
    const QString &method = row.取值方法;
    QString value = row.默认值;
    // Opening resolves methods 1, 5 and 6 once; Build resolves 8 and t at every build, so serials
    // and times are fresh for each message while parameters, counters and SQL values stay as they
    // were when opened. Any other method keeps 默认值, and every result is formatted with 格式.
    if (method == QStringLiteral("1")) {
        if (opening)
            value = GetParam(row.取值方法参数);
    } else if (method == QStringLiteral("5")) {
        if (opening)
            value = TakeCounterValue(row.取值方法参数);
    } else if (method == QStringLiteral("6")) {
        if (opening)
            value = TemplateSqlValue(row.取值方法参数, {{QStringLiteral("{$CMTCODE}"), FIbpsType},
                                                       {QStringLiteral("{$PROFILE}"), Settings::CurrentProfile()}});
    } else if (method == QStringLiteral("8")) {
        if (!opening)
            value = TakeWorkDateSerial(row.取值方法参数, IsHvps(), 12);
    } else if (method == QStringLiteral("t")) {
        if (!opening)
            value = FormatDateTimePattern(row.取值方法参数, Clock::now());
    }
    return FormatByPattern(value, row.格式);
}

bool TIbpsDetail::IsHvps() const
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select 大小额类型 from ibpsList where ibpstype=?"), rows, {FIbpsType});
    // Only a trimmed 大小额类型 of 1 counts as true.
    return rows.firstValue().trimmed() == QStringLiteral("1");
}

bool TIbpsDetail::HasChildGroups() const
{
    for (const TIbpsDetailInfo &row : FFields)
        if (row.ChildListGroup != 0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------

QString TIbpsDetail::RowValue(TIbpsDetailInfo &row, bool raw)
{
    return presentedValue(row, producedValue(*this, row), raw);
}

bool TIbpsDetail::IsIncluded(const TIbpsDetailInfo &row) const
{
    return IsRowIncluded(row, [this](const QString &name) { return GetValue(name); });
}

QString TIbpsDetail::RenderElement(TIbpsDetailInfo &row)
{
    if (!IsIncluded(row))
        return QString();
    // Kind 1 rows carry their whole markup in Tag and are written as they are, indented.
    const QString indent(row.Indent > 0 ? row.Indent : 0, QLatin1Char(' '));
    if (row.Kind == 1)
        return indent + row.Tag + kCrLf;
    // The produced value becomes the current value; Base64 and the amount
    // prefixes are applied to the written text only, so building twice never
    // encodes or prefixes a value twice.
    row.Value = producedValue(*this, row);
    const QString value = presentedValue(row, row.Value, false);
    // Only mandatory rows (是否强制项 M) are written when their value is empty, as an empty element.
    if (row.是否强制项 != QStringLiteral("M") && value.isEmpty())
        return QString();
    QString line = indent + QLatin1Char('<') + row.Tag;
    if (row.特殊标记 == QStringLiteral("7"))
        line += QLatin1Char(' ') + FillPlaceholders(ListHead(row.特殊标记参数), ListTail(row.特殊标记参数));
    line += QLatin1Char('>');
    // A CMTTag is written before the value between slashes: CMTTag A and value 1 give
    // <Tag>/A/1</Tag>.
    if (!row.CMTTag.isEmpty())
        line += QLatin1Char('/') + escapeContent(row.CMTTag) + QLatin1Char('/');
    line += escapeContent(value) + QStringLiteral("</") + row.Tag + QLatin1Char('>') + kCrLf;
    return line;
}

QString TIbpsDetail::headerText()
{
    QString text = FHeader.Text();
    // The header templates write line breaks as the two characters backslash-r and backslash-n;
    // here they become real CR and LF.
    text.replace(QStringLiteral("\\r"), QStringLiteral("\r"));
    text.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    return text;
}

QString TIbpsDetail::MessageTypeName() const
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select 报文类型号 from ibpsList where ibpstype=?"), rows, {FIbpsType});
    return rows.firstValue().trimmed();
}

QString TIbpsDetail::documentStart()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + kCrLf + DocumentOpenTag(MessageTypeName())
           + kCrLf;
}

int TIbpsDetail::groupEnd(int first, int last, bool batchGroups) const
{
    const int group = FFields[first].ListGroup;
    // Outside batch mode, a group spans the first row and the rows right after it with the same
    // ListGroup, ending before last.
    if (!batchGroups) {
        int end = first + 1;
        while (end < last && FFields[end].ListGroup == group)
            ++end;
        return end;
    }
    int k = first + 1;
    while (k + 1 < last && FFields[k + 1].ListGroup == group)
        ++k;
    return qMin(k + 1, last);
}

int TIbpsDetail::repetitionCount(int first, int end) const
{
    // The group repeats as often as the longest list among the first row and the element rows
    // before the span's last row: lists of 2 and 3 give 3 repetitions, and all-empty lists give
    // none.
    int count = int(FFields[first].ListValues.size());
    for (int r = first; r < end - 1; ++r) {
        if (FFields[r].Kind == 0)
            count = qMax(count, int(FFields[r].ListValues.size()));
    }
    return count;
}

QString TIbpsDetail::renderRepetition(int first, int end, int repetition, bool nested)
{
    for (int r = first; r < end; ++r) {
        TIbpsDetailInfo &row = FFields[r];
        // A row whose list is shorter than the repetition number falls back to its 默认值: lists
        // ["a","b"] and ["x"] at repetition 1 give "b" and the default.
        row.Value = repetition < row.ListValues.size() ? row.ListValues[repetition] : row.默认值;
    }
    QString out;
    // Child entries are keyed by the 1-based repetition, matching the key 1 that ChildDefaults
    // uses for a single repetition.
    const QString parent = QString::number(repetition + 1);
    int r = first;
    while (r < end) {
        const int childGroup = FFields[r].ChildListGroup;
        if (!nested || childGroup == 0) {
            out += RenderElement(FFields[r]);
            ++r;
            continue;
        }
        // Consecutive rows of one child group are written child by child: each child's values are
        // set on every row of the run before the run is rendered.
        int childEnd = r + 1;
        while (childEnd < end && FFields[childEnd].ChildListGroup == childGroup)
            ++childEnd;
        const QString group = QString::number(childGroup);
        const int children = FChildList.ChildCount(group, parent);
        for (int m = 1; m <= children; ++m) {
            const QString child = QString::number(m);
            for (int c = r; c < childEnd; ++c)
                FFields[c].Value = FChildList.GetEntry(group, parent, FFields[c].要素名称, child);
            for (int c = r; c < childEnd; ++c)
                out += RenderElement(FFields[c]);
        }
        r = childEnd;
    }
    return out;
}

QString TIbpsDetail::renderRows(int first, int last, bool nested, bool batchGroups)
{
    QString out;
    int i = first;
    while (i < last) {
        // Rows outside any list group are written once; a group is written once per repetition,
        // and the scan resumes after it.
        if (FFields[i].ListGroup == 0) {
            out += RenderElement(FFields[i]);
            ++i;
            continue;
        }
        const int end = groupEnd(i, last, batchGroups);
        const int count = repetitionCount(i, end);
        for (int repetition = 0; repetition < count; ++repetition)
            out += renderRepetition(i, end, repetition, nested);
        i = end;
    }
    return out;
}

bool TIbpsDetail::failBuild(bool silent)
{
    // The error is recorded in FLastMessage even when silent, and the result is always false.
    FLastMessage = kBuildError;
    if (!silent)
        show(kBuildError);
    return false;
}

QString TIbpsDetail::BuildMessage(bool silent)
{
    return build(silent, false);
}

QString TIbpsDetail::BuildMessageNested(bool silent)
{
    return build(silent, true);
}

QString TIbpsDetail::build(bool silent, bool nested)
{
    // Any exception while rendering is logged and treated as the same failure as a missing header,
    // giving an empty result.
    try {
        if (!PrepareHeader(THeaderMode::Build)) {
            failBuild(silent);
            return QString();
        }
        QString text = headerText() + documentStart();
        text += renderRows(0, RowCount(), nested, false);
        return text + QStringLiteral("</Document>");
    } catch (const std::exception &failure) {
        WriteLog(QStringLiteral("报文生成失败：") + QString::fromUtf8(failure.what()));
        failBuild(silent);
        return QString();
    }
}

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

void TIbpsDetail::ComputeValues()
{
    // Stores each element's produced value without Base64 or amount prefixes; Kind 1 rows hold
    // markup, not values.
    for (TIbpsDetailInfo &row : FFields) {
        if (row.Kind != 1)
            row.Value = producedValue(*this, row);
    }
}

void TIbpsDetail::LoadChildList(const TChildList &list)
{
    FChildList.Clear();
    // The source's five lists are read in parallel by index, so each needs at least Count entries.
    for (int i = 0; i < list.Count(); ++i) {
        FChildList.SetEntry(list.ChildGroupList()[i], list.ParentKeyList()[i], list.ChildFieldValueList()[i],
                            list.ChildFieldNameList()[i], list.ChildKeyList()[i]);
    }
}

void TIbpsDetail::ChildDefaults(TChildList &list, int childGroup) const
{
    for (const TIbpsDetailInfo &row : FFields) {
        // Each element row of the group becomes one entry of child 1 under parent 1, valued with
        // its 默认值.
        if (row.Kind == 0 && row.ChildListGroup == childGroup)
            list.SetEntry(QString::number(childGroup), QStringLiteral("1"), row.默认值, row.要素名称,
                          QStringLiteral("1"));
    }
}

void TIbpsDetail::ApplyListDefaults()
{
    FChildList.Clear();
    QList<int> childGroups;
    for (TIbpsDetailInfo &row : FFields) {
        // Every list row without a child group gets exactly one value, its default, so a fresh
        // message has one repetition. Child-group rows get no list values; their defaults go to
        // FChildList once per group.
        row.ListValues.clear();
        if (row.Kind == 1 || row.ListGroup == 0)
            continue;
        if (row.ChildListGroup == 0)
            row.ListValues.append(row.默认值);
        else if (!childGroups.contains(row.ChildListGroup))
            childGroups.append(row.ChildListGroup);
    }
    for (int group : childGroups)
        ChildDefaults(FChildList, group);
}

QString TIbpsDetail::GetDisplayName(const QString &name) const
{
    const TIbpsDetailInfo *row = find(name);
    // An unknown name gives an empty display name.
    return row ? row->DisplayName : QString();
}
