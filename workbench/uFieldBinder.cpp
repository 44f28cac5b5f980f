/*
 * Binds the controls of a detail window to one message's fields, read and written through an
 * engine that is either an IBPS or a CMT field source. Each control is registered with AddControl.
 * LoadControls or RefreshDataTypes must then run, because they copy each field's mandatory flag
 * and data type from the engine into its entry. From that data type, applyDataType gives the
 * control a maximum length, a key filter and an exit normaliser. CheckControls and SaveControls
 * later walk the same entries in registration order. EnableField and SetMandatory change the
 * stored flags and values between those calls, so the rules can switch fields on, off or to
 * mandatory.
 */
#include "workbench/uFieldBinder.h"

#include "base/uClock.h"
#include "compose/uCmtpDetail.h"
#include "compose/uIbpsDetail.h"
#include "data/uChoiceList.h"
#include "data/uCommonFunc.h"
#include "data/uDateText.h"

namespace {

// Shared by applyDataType and LoadControls: only this type gets a date picker display format, and
// only this type lets LoadControls set a picker's checked state and date.
const QString kIsoDate = QStringLiteral("ISODate");

bool isEditingKey(QChar key)
{
    // Every IBPS filter lets these three control characters through; the CMT filters accept only
    // character 8 of them.
    return key == QChar(3) || key == QChar(8) || key == QChar(22);
}

bool isDigit(QChar key)
{
    return key >= QLatin1Char('0') && key <= QLatin1Char('9');
}

// Integer part before the point, the first `places` characters after it
// padded with '0'.
QString withFraction(const QString &text, qsizetype point, int places)
{
    // Example: "12.3456" with point 2 and 2 places gives "12.34"; "5." with point 1 gives "5.00",
    // because the empty fraction is padded.
    return text.left(point) + QLatin1Char('.') + text.mid(point + 1, places).leftJustified(places, QLatin1Char('0'));
}

// "Max35Text": the number after the prefix and before "NumericText" or "Text".
bool matches(const QString &dataType, const QString &prefix, const QString &suffix, int after)
{
    // "Max35NumericText" satisfies both the Max/NumericText and the Max/Text tests, so
    // applyDataType must test NumericText first.
    return dataType.startsWith(prefix) && dataType.indexOf(suffix, after) >= 0;
}

} // namespace

// ------------------------------------------------------------------ model

QString TFieldModel::Text() const
{
    // A combo box with a valid index reports its item; otherwise, as for any other kind, the
    // stored free text is returned.
    if (Kind() == TControlKind::Combo && index >= 0)
        return items.value(index);
    return text;
}

void TFieldModel::SetText(const QString &value)
{
    text = value;
    // An unknown value leaves the index at -1 but keeps the text, so Text() still returns what was
    // typed into a free-text combo box.
    if (Kind() == TControlKind::Combo)
        index = int(items.indexOf(value));
}

void TFieldModel::SetCurrentIndex(int value)
{
    // An out-of-range index, including -1, clears both the selection and the text.
    index = value >= 0 && value < items.size() ? value : -1;
    text = index >= 0 ? items.at(index) : QString();
}

// ------------------------------------------------------------------ sources

QString TIbpsFieldSource::Mandatory(const QString &name) const { return m_engine.GetMandatory(name); }
QString TIbpsFieldSource::DataType(const QString &name) const { return m_engine.GetXmlType(name); }
QString TIbpsFieldSource::Value(const QString &name) const { return m_engine.GetValue(name); }
void TIbpsFieldSource::SetValue(const QString &name, const QString &value) { m_engine.SetValue(name, value); }
QString TIbpsFieldSource::DisplayName(const QString &name) const
{
    // Falls back to the element name when the engine has no display name for it.
    const QString shown = m_engine.GetDisplayName(name);
    return shown.isEmpty() ? name : shown;
}

QString TCmtFieldSource::Mandatory(const QString &name) const { return m_engine.GetMandatory(name); }
QString TCmtFieldSource::DataType(const QString &name) const
{
    // A linear scan that returns the 格式 of the first row whose 要素名称 matches, or empty text when no
    // row matches.
    for (const TCmtpDetailInfo &row : m_engine.Fields())
        if (row.要素名称 == name)
            return row.格式;
    return {};
}
QString TCmtFieldSource::Value(const QString &name) const { return m_engine.GetValue(name); }
void TCmtFieldSource::SetValue(const QString &name, const QString &value) { m_engine.SetValue(name, value); }

// ------------------------------------------------------------------ rules

namespace FieldRules {

bool DigitKeyFilter(const QString &, QChar key)
{
    return isEditingKey(key) || isDigit(key);
}

bool AmountKeyFilter(const QString &text, QChar key)
{
    // A point is accepted only while `text` holds none, so at most one can be typed.
    return isEditingKey(key) || isDigit(key) || (key == QLatin1Char('.') && !text.contains(QLatin1Char('.')));
}

bool SignedAmountKeyFilter(const QString &text, QChar key)
{
    if (AmountKeyFilter(text, key))
        return true;
    // A sign is accepted only when `text` is empty, so it can only lead.
    return (key == QLatin1Char('+') || key == QLatin1Char('-')) && text.isEmpty();
}

bool DateKeyFilter(const QString &, QChar key)
{
    return isEditingKey(key) || isDigit(key) || key == QLatin1Char('-');
}

bool DateTimeKeyFilter(const QString &text, QChar key)
{
    return DateKeyFilter(text, key) || key == QLatin1Char(':') || key == QLatin1Char('T');
}

bool CmtDigitKeyFilter(const QString &, QChar key)
{
    return key == QChar(8) || isDigit(key);
}

bool CmtAmountKeyFilter(const QString &text, QChar key)
{
    return CmtDigitKeyFilter(text, key) || (key == QLatin1Char('.') && !text.contains(QLatin1Char('.')));
}

bool CmtSignedKeyFilter(const QString &text, QChar key)
{
    return CmtAmountKeyFilter(text, key)
           || ((key == QLatin1Char('+') || key == QLatin1Char('-')) && text.isEmpty());
}

// Example: "1234.5" becomes "1234.50" and "123" becomes "123.00"; an empty input or a lone sign
// becomes empty text.
QString NormalizeAmount(const QString &input)
{
    if (input.isEmpty() || input == QLatin1String("+") || input == QLatin1String("-"))
        return {};
    // Input is capped at 19 characters, which matches the maximum length applyDataType gives
    // amount edits.
    const QString text = input.size() >= 20 ? input.left(19) : input;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // A point at index 16 or lower keeps the integer part and two fraction digits; a later point,
    // or none, falls to the 16-character integer below.
    if (point >= 0 && point + 1 < 18)
        return withFraction(text, point, 2);
    return text.left(16) + QStringLiteral(".00");
}

QString NormalizeSignedAmount(const QString &input)
{
    if (input.isEmpty() || input == QLatin1String("+") || input == QLatin1String("-"))
        return {};
    QString sign;
    QString text = input;
    // The sign is set aside so the length limits below count digits only; it is put back in front
    // of the result.
    if (text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-'))) {
        sign = text.left(1);
        text = text.mid(1);
    }
    // 23 characters plus a sign equals the 24-character maximum length applyDataType gives IBPS
    // summary amount edits; a point up to index 20 keeps two decimals. Example: "-12.5" becomes
    // "-12.50".
    if (text.size() > 23)
        text = text.left(23);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    if (point >= 0 && point + 1 < 22)
        return sign + withFraction(text, point, 2);
    return sign + text.left(20) + QStringLiteral(".00");
}

QString NormalizeRate(const QString &input)
{
    if (input.isEmpty())
        return {};
    const QString text = input.left(10);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // The integer part may have at most one digit; the fraction is padded or cut to 8 digits.
    // Example: "0.125" becomes "0.12500000" and "1" becomes "1.00000000".
    if (point == 0 || point == 1)
        return withFraction(text, point, 8);
    return text.left(1) + QStringLiteral(".00000000");
}

QString NormalizeCmtAmount(const QString &input)
{
    if (input.isEmpty() || input == QLatin1String("+") || input == QLatin1String("-"))
        return {};
    QString text = input;
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    // Text longer than 14 characters is cut to 14 only when it has no point, or its point lies at
    // index 14 or later.
    if (text.size() > 14 && (point < 0 || point + 1 > 14))
        text = text.left(14);
    bool ok = false;
    const double value = text.toDouble(&ok);
    // The value is rendered with two decimals; text that does not parse as a number is returned
    // unchanged, untruncated.
    return ok ? QString::number(value, 'f', 2) : input;
}

// Example: "Max35Text" gives 35 and "Exact8NumericText" gives 8; any other prefix, a missing
// suffix or a non-number between them gives 0.
int LengthOf(const QString &dataType)
{
    qsizetype start = 0;
    if (dataType.startsWith(QLatin1String("Max")))
        start = 3;
    else if (dataType.startsWith(QLatin1String("Exact")))
        start = 5;
    else
        return 0;
    qsizetype end = dataType.indexOf(QLatin1String("NumericText"), start);
    if (end < 0)
        end = dataType.indexOf(QLatin1String("Text"), start);
    if (end < 0)
        return 0;
    bool ok = false;
    const int length = dataType.mid(start, end - start).toInt(&ok);
    return ok ? length : 0;
}

} // namespace FieldRules

// ------------------------------------------------------------------ binder

void TIbpsControl::AddControl(const QString &name, TFieldControl *control, const QString &tag)
{
    TIbpsControlInfo entry;
    entry.Tag = tag;
    entry.Name = name;
    entry.Control = control;
    // Duplicate names are appended too, but first(), and therefore SetMandatory and EnableField,
    // reaches only the earliest entry with a name.
    m_entries.append(entry);
}

TIbpsControlInfo *TIbpsControl::first(const QString &name)
{
    const int i = IndexOfName(name);
    return i >= 0 ? &m_entries[i] : nullptr;
}

int TIbpsControl::IndexOfName(const QString &name) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries.at(i).Name == name)
            return i;
    return -1;
}

QString TIbpsControl::DisplayNameOf(const QString &name) const
{
    // In CMT mode, or without an engine, messages name the element itself.
    if (m_mode == TMode::Cmt || !Engine)
        return name;
    return Engine->DisplayName(name);
}

void TIbpsControl::applyDataType(TIbpsControlInfo &entry)
{
    using namespace FieldRules;
    TFieldControl &control = *entry.Control;
    const QString &type = entry.DataType;
    const bool edit = control.Kind() == TControlKind::Edit;
    const bool cmt = m_mode == TMode::Cmt;
    // A filter or normaliser the control already holds is kept, so one set before the call, or by
    // an earlier refresh, wins over the data type's.
    auto filter = [&control](TKeyFilter f) {
        if (!control.keyFilter)
            control.keyFilter = std::move(f);
    };
    auto normaliser = [&control](TExitNormaliser n) {
        if (!control.exitNormaliser)
            control.exitNormaliser = std::move(n);
    };
    if (matches(type, QStringLiteral("Max"), QStringLiteral("NumericText"), 4)) {
        if (edit) {
            control.SetMaxLength(LengthOf(type));
            filter(cmt ? CmtDigitKeyFilter : DigitKeyFilter);
        }
    } else if (matches(type, QStringLiteral("Max"), QStringLiteral("Text"), 4)) {
        // IBPS memos get a length limit too; CMT memos get none.
        if (edit || (!cmt && control.Kind() == TControlKind::Memo))
            control.SetMaxLength(LengthOf(type));
    } else if (!cmt && matches(type, QStringLiteral("Exact"), QStringLiteral("NumericText"), 6)) {
        if (edit) {
            control.SetMaxLength(LengthOf(type));
            filter(DigitKeyFilter);
        }
    } else if (!cmt && matches(type, QStringLiteral("Exact"), QStringLiteral("Text"), 4)) {
        if (edit)
            control.SetMaxLength(LengthOf(type));
    } else if (type == QLatin1String("AmountText") || type == QLatin1String("ActiveCurrencyAndAmount")
               || type == QLatin1String("DecimalNumber")) {
        if (edit) {
            // Outside the numeric branches, CMT mode ignores Exact types, PercentageRate,
            // ISODateTime and ISODate edits, so those controls keep no limits from here.
            control.SetMaxLength(19);
            normaliser(cmt ? NormalizeCmtAmount : NormalizeAmount);
            filter(cmt ? CmtAmountKeyFilter : AmountKeyFilter);
        }
    } else if (type == QLatin1String("SummaryAmountText")) {
        if (edit) {
            control.SetMaxLength(cmt ? 19 : 24);
            normaliser(cmt ? NormalizeCmtAmount : NormalizeSignedAmount);
            filter(cmt ? CmtSignedKeyFilter : SignedAmountKeyFilter);
        }
    } else if (!cmt && type == QLatin1String("PercentageRate")) {
        if (edit) {
            control.SetMaxLength(10);
            normaliser(NormalizeRate);
            filter(AmountKeyFilter);
        }
    } else if (type == kIsoDate) {
        if (control.Kind() == TControlKind::Date)
            control.SetDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        else if (edit && !cmt) {
            control.SetMaxLength(10);
            filter(DateKeyFilter);
        }
    } else if (!cmt && type == QLatin1String("ISODateTime")) {
        if (edit) {
            control.SetMaxLength(19);
            filter(DateTimeKeyFilter);
        }
    }
}

void TIbpsControl::ShowValue(TFieldControl &control, const QString &value, bool dateRule)
{
    switch (control.Kind()) {
    case TControlKind::Edit:
    case TControlKind::Memo:
        control.SetText(value);
        control.SetInputMethodAllowed(false);
        break;
    case TControlKind::Combo: {
        // The first entry whose code part, as split by SplitCodeText, equals the value is
        // selected; none found selects nothing.
        int found = -1;
        const QStringList items = control.Items();
        for (int i = 0; i < items.size() && found < 0; ++i)
            if (SplitCodeText(items.at(i), true) == value)
                found = i;
        control.SetCurrentIndex(found);
        if (found < 0 && control.FreeText())
            control.SetText(value);
        // Running the change handler here lets whatever depends on the combo box react to loaded
        // values the same way it reacts to a user choice.
        if (control.changeHandler)
            control.changeHandler();
        break;
    }
    case TControlKind::Date:
        if (!dateRule)
            break;
        // An empty value leaves the picker unchecked, which ValueOf reads back as empty text.
        if (value.isEmpty()) {
            control.SetChecked(false);
            break;
        }
        control.SetChecked(true);
        QDate date = QDate::fromString(value, Qt::ISODate);
        if (!date.isValid())
            date = QDate::fromString(DashedToSlashed(value), QStringLiteral("yyyy/M/d"));
        control.SetDate(date.isValid() ? date : Clock::now().date());
        break;
    }
}

QString TIbpsControl::ValueOf(const TFieldControl &control)
{
    switch (control.Kind()) {
    case TControlKind::Combo:
        // A combo box saves its code part only, the same form ShowValue matches against.
        return SplitCodeText(control.Text(), true);
    case TControlKind::Date:
        // An unchecked picker saves as empty; a checked one saves as yyyy-MM-dd, which ShowValue
        // parses back as an ISO date.
        return control.Checked() ? control.Date().toString(QStringLiteral("yyyy-MM-dd")) : QString();
    default:
        return control.Text().trimmed();
    }
}

void TIbpsControl::RefreshDataTypes()
{
    for (TIbpsControlInfo &entry : m_entries) {
        if (Engine) {
            // Only "M" counts as mandatory. Values are left alone here, so this can re-apply
            // limits without overwriting what the user typed.
            entry.Mandatory = Engine->Mandatory(entry.Name) == QLatin1String("M") ? 1 : 0;
            entry.DataType = Engine->DataType(entry.Name);
        }
        applyDataType(entry);
    }
}

void TIbpsControl::LoadControls()
{
    for (TIbpsControlInfo &entry : m_entries) {
        QString value;
        if (Engine) {
            entry.Mandatory = Engine->Mandatory(entry.Name) == QLatin1String("M") ? 1 : 0;
            entry.DataType = Engine->DataType(entry.Name);
            value = Engine->Value(entry.Name);
        }
        applyDataType(entry);
        // Only in Xml mode, and only for ISODate fields, does a date picker take its checked state
        // and date from the value; elsewhere it keeps its own state.
        ShowValue(*entry.Control, value, m_mode == TMode::Xml && entry.DataType == kIsoDate);
    }
}

void TIbpsControl::SaveControls()
{
    if (!Engine)
        return;
    // Disabled fields are written as well; EnableField has already emptied their text, so they
    // save as empty.
    for (const TIbpsControlInfo &entry : m_entries)
        Engine->SetValue(entry.Name, ValueOf(*entry.Control));
}

QString TIbpsControl::CheckControls()
{
    const bool xml = m_mode == TMode::Xml;
    // Entries are checked in registration order and the first failure is returned as the field's
    // display name followed by the message.
    for (const TIbpsControlInfo &entry : m_entries) {
        TFieldControl &control = *entry.Control;
        const QString shown = DisplayNameOf(entry.Name);
        const QString text = control.Text();
        const bool empty = text.trimmed().isEmpty();
        auto fail = [&](const QString &message, bool focus) {
            // Edits, memos and date pickers take the focus on failure; combo boxes do not.
            if (focus)
                control.Focus();
            return shown + message;
        };
        switch (control.Kind()) {
        case TControlKind::Edit:
        case TControlKind::Memo:
            // Mandatory checks skip controls that are not on screen, so fields of a hidden panel
            // never fail them.
            if (entry.Mandatory && empty && control.OnScreen())
                return fail(QStringLiteral("不能为空！"), true);
            // Only in Xml mode must a non-empty Exact field have exactly the length LengthOf reads
            // from its type, e.g. 8 characters for "Exact8Text".
            if (xml && control.Kind() == TControlKind::Edit && !empty
                && entry.DataType.startsWith(QLatin1String("Exact")) && control.OnScreen()) {
                const int length = FieldRules::LengthOf(entry.DataType);
                if (text.trimmed().size() != length)
                    return fail(QStringLiteral("不为空时，值的长度应该固定为") + QString::number(length)
                                    + QStringLiteral("！"),
                                true);
            }
            // The ASCII-only check does not test OnScreen, so it applies to hidden fields too.
            if (control.asciiOnly && HasDoubleByteChar(text))
                return fail(QStringLiteral("不能包含中文字符!"), true);
            break;
        case TControlKind::Combo:
            if (entry.Mandatory && empty && control.OnScreen())
                return fail(QStringLiteral("不能为空！"), false);
            // For combo boxes the check looks only at the code part, so a Chinese name after the
            // code passes.
            if (control.asciiOnly && HasDoubleByteChar(SplitCodeText(text, true)))
                return fail(QStringLiteral("不能包含中文字符!"), false);
            break;
        case TControlKind::Date:
            if (xml && entry.Mandatory && !control.Checked() && control.OnScreen())
                return fail(QStringLiteral("没有选择！"), true);
            break;
        }
    }
    // Empty text means every entry passed.
    return {};
}

void TIbpsControl::SetMandatory(const QString &name, bool mandatory)
{
    // Unknown names are ignored.
    if (TIbpsControlInfo *entry = first(name))
        entry->Mandatory = mandatory ? 1 : 0;
}

void TIbpsControl::EnableField(const QString &name, bool enabled, bool mandatoryWhenEnabled)
{
    TIbpsControlInfo *entry = first(name);
    if (!entry)
        return;
    TFieldControl &control = *entry->Control;
    control.SetEnabled(enabled);
    switch (control.Kind()) {
    case TControlKind::Edit:
    case TControlKind::Memo: {
        const bool memo = control.Kind() == TControlKind::Memo;
        // A disabled memo is greyed only when it held text; a disabled edit is always greyed.
        if (!enabled) {
            const bool hasText = !control.Text().trimmed().isEmpty();
            if (!memo || hasText)
                control.SetGrey(true);
            // The text is moved into SavedText and cleared, so a disabled field saves as empty. A
            // second disable finds no text and keeps the stash.
            if (hasText) {
                entry->SavedText = control.Text();
                control.SetText(QString());
            }
        } else {
            control.SetGrey(false);
            // Re-enabling brings the stashed text back only when something was stashed.
            if (!entry->SavedText.isEmpty()) {
                control.SetText(entry->SavedText);
                entry->SavedText.clear();
            }
        }
        break;
    }
    case TControlKind::Combo:
        if (!enabled) {
            if (!control.Text().trimmed().isEmpty()) {
                // For combo boxes SavedText holds the selected index as a number rather than text.
                entry->SavedText = QString::number(control.CurrentIndex());
                // Only a list that starts with a blank entry gets that entry selected; otherwise
                // the current choice stays visible while disabled.
                if (!control.Items().isEmpty() && control.Items().first().isEmpty())
                    control.SetCurrentIndex(0);
            }
        } else if (!entry->SavedText.isEmpty()) {
            // The stored index is restored only while it still lies below the item count.
            const int index = entry->SavedText.toInt();
            if (index < control.Items().size())
                control.SetCurrentIndex(index);
            entry->SavedText.clear();
        }
        break;
    case TControlKind::Date:
        // Re-enabling does not re-check the picker, so a date field comes back empty.
        if (!enabled)
            control.SetChecked(false);
        break;
    }
    // Disabling always makes the field optional, so CheckControls never demands a value from a
    // switched-off field.
    entry->Mandatory = enabled && mandatoryWhenEnabled ? 1 : 0;
}
