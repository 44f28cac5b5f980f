/*
 * Builds the block text of a CMT message from template rows. open stores the code, loads the
 * cmtINFO body fields into FFields and loads the header table, filling field defaults by 特殊标记 and
 * header defaults by 取值方法. BuildMessage then chains the header values, an optional "{2:" block,
 * each field as ":Tag:value" inside "{3:", and the fixed "{C:" block. Header values are produced
 * once when opening and again, from their own rules, when building. LoadType or LoadTypeSmallValue
 * must run first, since BuildMessage reads FCode, FFields and FHeader. Failures while preparing or
 * building are logged and become false or empty text.
 */
#include "compose/uCmtpDetail.h"

#include "base/uClock.h"
#include "base/uGbk.h"
#include "base/uLog.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "compose/uBase64.h"
#include "compose/uDateTimePattern.h"
#include "compose/uSerials.h"
#include "compose/uStoredFilters.h"
#include "compose/uTemplateSql.h"
#include "data/uCommonFunc.h"
#include "data/uDateText.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "data/uSqlText.h"

#include <exception>

namespace {

// Shown to the user when BuildMessage catches a failure.
const QString kBuildError = QStringLiteral("请先录入正确的报文");
// CMT codes whose header is the small-value package header.
const QStringList kPackageHeaderCodes = {QStringLiteral("319"), QStringLiteral("320"), QStringLiteral("324"),
                                         QStringLiteral("327"), QStringLiteral("328"), QStringLiteral("920")};

// Empty or non-numeric text reads as 0, so a missing 长度 gives 0.
int intOf(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? value : 0;
}

// With no parameter cache the value is empty; mark "1" rows then get an empty default, except the
// current work date, which falls back to Clock::today8().
QString cachedParam(const QString &name)
{
    const auto cache = Settings::ParamCache();
    return cache ? cache->Get(name) : QString();
}

} // namespace

// Written verbatim into the "{C:" block of every built message.
const QString TCmtpDetail::kAuthenticationCode = QStringLiteral("5155454C4C4D4152434D545041555448");

// ---------------------------------------------------------------------------
// Opening
// ---------------------------------------------------------------------------

void TCmtpDetail::open(const QString &code, bool smallValue, bool clearPending)
{
    // The trimmed code is used in every query and check, so " 319 " still matches
    // kPackageHeaderCodes.
    FCode = code.trimmed();
    LoadTemplates();
    // For example, LoadType("319") uses pkgHEADADD even though smallValue is false.
    const bool packageHeader = smallValue || kPackageHeaderCodes.contains(FCode);
    // ClearPending runs only when the header was prepared and the caller asked for it.
    if (PrepareHeader(packageHeader ? QStringLiteral("pkgHEADADD") : QStringLiteral("cmtHEAD")) && clearPending)
        ClearPending();
}

void TCmtpDetail::LoadType(const QString &code, bool clearPending)
{
    open(code, false, clearPending);
}

void TCmtpDetail::LoadTypeSmallValue(const QString &code, bool clearPending)
{
    open(code, true, clearPending);
}

bool TCmtpDetail::LoadTemplates()
{
    FFields.clear();
    TRowSet rows;
    // The 顺序 order is the order in which the fields are written into the "{3:" block.
    const bool ok = OpenQuery(QStringLiteral("select * from cmtINFO where CMTCODE =") + QuoteSql(FCode)
                                  + QStringLiteral(" order by 顺序"),
                              rows);
    for (int i = 0; i < rows.rowCount(); ++i) {
        auto text = [&](const char *column) { return rows.value(i, QString::fromUtf8(column)).trimmed(); };
        TCmtpDetailInfo info;
        info.code = text("CMTCODE");
        info.Tag = text("Tag");
        info.要素名称 = text("要素名称");
        info.默认值 = text("默认值");
        info.特殊标记 = text("特殊标记");
        info.特殊标记参数 = text("特殊标记参数");
        info.是否强制项 = text("是否强制项");
        info.格式 = text("格式");
        info.属性符号 = text("属性符号");
        info.长度 = intOf(text("长度"));
        // Value keeps the column default, while ApplyInitialDefaults may later rewrite 默认值; the
        // fallback branch copies Value back.
        info.Value = info.默认值;
        FFields.append(info);
    }
    ApplyInitialDefaults();
    return ok;
}

void TCmtpDetail::ApplyInitialDefaults()
{
    for (TCmtpDetailInfo &row : FFields) {
        // Mark "0" keeps the column default unchanged.
        if (row.特殊标记 == QStringLiteral("0"))
            continue;
        if (row.特殊标记 == QStringLiteral("1")) {
            const QString &name = row.特殊标记参数;
            const QString value = cachedParam(name);
            if (name == kHvpsWorkDate || name == kBepsWorkDate)
                row.默认值 = Date8ToDashed(value);
            else if (name == kCurrentWorkDate)
                row.默认值 = value.isEmpty() ? Clock::today8() : value;
            else
                row.默认值 = value;
        } else if (row.特殊标记 == QStringLiteral("9")) {
            row.默认值 = DefaultByName(row.特殊标记参数);
        } else {
            row.默认值 = row.Value;
        }
    }
}

QString TCmtpDetail::templateSqlValue(const QString &sql) const
{
    // Replaces {$CMTCODE} with the loaded code and {$PROFILE} with the current profile before the
    // SQL runs.
    return TemplateSqlValue(sql, {{QStringLiteral("{$CMTCODE}"), FCode},
                                  {QStringLiteral("{$PROFILE}"), Settings::CurrentProfile()}});
}

bool TCmtpDetail::workDateIsHvps(const QString &column) const
{
    TRowSet rows;
    // The column selects whether the code is matched against ibpstype or cmtcode. A failed query
    // throws, and the result is true only for 大小额类型 "1".
    if (!OpenQuery(QStringLiteral("select 大小额类型 from cmtList where %1=?").arg(column), rows, {FCode}))
        throw TDbError(QStringLiteral("EDatabaseError"), QStringLiteral("无法读取cmtList的大小额类型"));
    return rows.firstValue().trimmed() == QStringLiteral("1");
}

QString TCmtpDetail::headerValue(THeaderRow &row, bool opening)
{
    // With opening true, methods "1", "5" and "6" apply; with opening false, "8" and "t" apply.
    // Any other case keeps 默认值, and every result goes through the row's 格式.
    const QString &method = row.取值方法;
    QString value = row.默认值;
    if (opening && method == QStringLiteral("1"))
        value = GetParam(row.取值方法参数);
    else if (opening && method == QStringLiteral("5"))
        value = TakeCounterValue(row.取值方法参数);
    else if (opening && method == QStringLiteral("6"))
        value = templateSqlValue(row.取值方法参数);
    else if (!opening && method == QStringLiteral("8"))
        value = TakeWorkDateSerial(row.取值方法参数, workDateIsHvps(QStringLiteral("ibpstype")), 12);
    else if (!opening && method == QStringLiteral("t"))
        value = FormatDateTimePattern(row.取值方法参数, Clock::now());
    return FormatByPattern(value, row.格式);
}

bool TCmtpDetail::PrepareHeader(const QString &table)
{
    try {
        // A header table that cannot be loaded reports false before any row is touched.
        if (!FHeader.Load(table))
            return false;
        // The h12 row defaults to the code before the loop, so it carries the code unless its 取值方法
        // replaces it.
        if (THeaderRow *typeRow = FHeader.FindByEName(QStringLiteral("h12")))
            typeRow->默认值 = FCode;
        for (THeaderRow &row : FHeader.Rows())
            row.默认值 = headerValue(row, true);
        return true;
    } catch (const std::exception &failure) {
        WriteLog(QStringLiteral("报文头准备失败：") + QString::fromUtf8(failure.what()));
        return false;
    }
}

// ---------------------------------------------------------------------------
// Values of the fields
// ---------------------------------------------------------------------------

QString TCmtpDetail::producedValue(TCmtpDetailInfo &row)
{
    const QString &mark = row.特殊标记;
    // Mark "6" gives the code, "8" an 8-wide work-date serial, "9" GetValue, and "t" the current
    // time in the pattern; other marks return the stored Value.
    if (mark == QStringLiteral("6"))
        return FCode;
    if (mark == QStringLiteral("8"))
        return TakeWorkDateSerial(row.特殊标记参数, workDateIsHvps(QStringLiteral("ibpstype")), 8);
    if (mark == QStringLiteral("9"))
        return GetValue(row.特殊标记参数);
    if (mark == QStringLiteral("t"))
        return FormatDateTimePattern(row.特殊标记参数, Clock::now());
    return row.Value;
}

QString TCmtpDetail::RowValue(TCmtpDetailInfo &row, bool raw)
{
    QString value = producedValue(row);
    // Base64 applies to the GBK bytes of the value even when raw is true; raw drops only the "l"
    // prefix.
    if (row.特殊标记 == QStringLiteral("B"))
        value = Base64Encode(value);
    if (!raw && row.特殊标记 == QStringLiteral("l"))
        value = row.特殊标记参数 + value;
    return value;
}

// For example, "123.4" pads its fraction to "123.40", and "1.239" cuts it to "1.23". A value with
// no point gets "00" appended with no point, so "123" gives "12300". Only when the pattern is
// longer than one character is the point removed and the pattern applied, as in "12340".
QString TCmtpDetail::FormatAmount(const QString &value, const QString &pattern)
{
    QString amount;
    const qsizetype point = value.indexOf(QLatin1Char('.'));
    if (point < 0) {
        amount = value + QStringLiteral("00");
    } else {
        QString fraction = value.mid(point + 1);
        if (fraction.isEmpty())
            fraction = QStringLiteral("00");
        else if (fraction.size() == 1)
            fraction += QLatin1Char('0');
        else
            fraction = fraction.left(2);
        amount = value.left(point) + QLatin1Char('.') + fraction;
    }
    if (pattern.size() <= 1)
        return amount;
    amount.remove(QLatin1Char('.'));
    return FormatByPattern(amount, pattern);
}

QString TCmtpDetail::RenderField(TCmtpDetailInfo &row)
{
    QString value = RowValue(row, false);
    // Mark "7" prefixes the 货币符号 parameter to the amount; an "n" field of 长度 15 is formatted as an
    // amount with no prefix; every other field gets only its pattern.
    if (row.特殊标记 == QStringLiteral("7"))
        value = GetParam(QStringLiteral("货币符号")) + FormatAmount(value, row.格式);
    else if (row.属性符号 == QStringLiteral("n") && row.长度 == 15)
        value = FormatAmount(value, row.格式);
    else
        value = FormatByPattern(value, row.格式);
    return QLatin1Char(':') + row.Tag + QLatin1Char(':') + value;
}

QString TCmtpDetail::CounterValue(TCmtpDetailInfo &row)
{
    // Only mark "5" rows change. Without parameter counters a formatted timestamp is used instead.
    // An empty counter parameter gives an empty value. Otherwise the current counter is returned
    // and the parameter is advanced, so the written number is the one before the increment.
    if (row.特殊标记 != QStringLiteral("5"))
        return row.Value;
    if (!CountersInParams())
        return FormatByPattern(TimeStamp8(), row.格式);
    const QString counter = GetParam(row.特殊标记参数);
    if (counter.isEmpty())
        return QString();
    SetParam(row.特殊标记参数, IncrementCounterText(counter));
    return FormatByPattern(counter, row.格式);
}

void TCmtpDetail::ApplyCounters()
{
    for (TCmtpDetailInfo &row : FFields)
        row.Value = CounterValue(row);
}

// ---------------------------------------------------------------------------
// Building
// ---------------------------------------------------------------------------

QString TCmtpDetail::buildHeaderValue(THeaderRow &row)
{
    // The result is stored back into 默认值, so a later build starts from it. An empty parameter
    // keeps the previous default for methods "1", "6", "t" and the counter case of "5"; method "8"
    // always takes a new serial.
    const QString &method = row.取值方法;
    const QString &parameter = row.取值方法参数;
    if (method == QStringLiteral("1")) {
        if (!parameter.isEmpty())
            row.默认值 = GetParam(parameter);
    } else if (method == QStringLiteral("5")) {
        if (!CountersInParams())
            row.默认值 = TimeStamp8();
        else if (!parameter.isEmpty())
            row.默认值 = TakePlainCounter(parameter);
    } else if (method == QStringLiteral("6")) {
        if (!parameter.isEmpty()) {
            const QString result = templateSqlValue(parameter);
            // The 302S window builds from the 322 templates; its header says 302.
            row.默认值 = result == QStringLiteral("322") ? QStringLiteral("302") : result;
        }
    } else if (method == QStringLiteral("8")) {
        row.默认值 = TakeWorkDateSerial(parameter, workDateIsHvps(QStringLiteral("cmtcode")), 12);
    } else if (method == QStringLiteral("t")) {
        if (!parameter.isEmpty())
            row.默认值 = FormatDateTimePattern(parameter, Clock::now());
    }
    return FormatByPattern(row.默认值, row.格式);
}

QString TCmtpDetail::secondBlock(const QString &textSoFar) const
{
    TRowSet rows;
    if (!OpenQuery(QStringLiteral("select 业务类型 from cmtList where cmtcode = ?"), rows, {FCode}))
        throw TDbError(QStringLiteral("EDatabaseError"), QStringLiteral("无法读取cmtList的业务类型"));
    if (rows.firstValue().trimmed() != QStringLiteral("1"))
        return QString();
    // The flag position counts from 1 within the header text built so far. For example, position 5
    // with text[4] equal to '1' gives 56 spaces; a 0 or out-of-range position gives 16.
    const int position = GetParam(QStringLiteral("大小额标志位")).trimmed().toInt();
    const bool large = position >= 1 && position <= textSoFar.size() && textSoFar[position - 1] == u'1';
    return QStringLiteral("{2:") + FCode + QLatin1Char('0') + QString(large ? 56 : 16, QLatin1Char(' '))
           + QLatin1Char('}');
}

QString TCmtpDetail::BuildMessage()
{
    try {
        QString text;
        // The header must come first, because secondBlock reads its flag from the text built so
        // far.
        for (THeaderRow &row : FHeader.Rows())
            text += buildHeaderValue(row);
        text += secondBlock(text);
        text += QStringLiteral("{3:");
        for (TCmtpDetailInfo &row : FFields)
            text += RenderField(row);
        text += QStringLiteral("}{C:") + kAuthenticationCode + QLatin1Char('}');
        return text;
    } catch (const std::exception &failure) {
        WriteLog(QStringLiteral("报文生成失败：") + QString::fromUtf8(failure.what()));
        show(kBuildError);
        return QString();
    }
}

// ---------------------------------------------------------------------------
// Value access
// ---------------------------------------------------------------------------

void TCmtpDetail::ComputeValues()
{
    // The produced value is kept; Base64 and the "l" prefix belong to the
    // written text only.
    for (TCmtpDetailInfo &row : FFields)
        row.Value = producedValue(row);
}

