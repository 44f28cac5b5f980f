#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class TIbpsDetail;
class TCmtpDetail;

// The field binder of the message windows: joins the controls of a form to
// the elements of a template engine by element name, copies values both
// ways, gives every control the length limit, key filter and exit
// normaliser its data type calls for, and checks the form before anything
// is saved, previewed or sent. It works on a small control model, so it
// runs without widgets; the windows map their widgets onto the model.

enum class TControlKind { Edit, Combo, Memo, Date };

// true: the key is taken. `text` is the text before the key.
using TKeyFilter = std::function<bool(const QString &text, QChar key)>;
using TExitNormaliser = std::function<QString(const QString &text)>;

// A bound control as the binder sees it. The form owns it; the binder reads
// and sets its properties and installs its handlers.
class TFieldControl
{
public:
    explicit TFieldControl(TControlKind kind) : m_kind(kind) {}
    virtual ~TFieldControl() = default;

    TControlKind Kind() const { return m_kind; }

    virtual QString Text() const = 0;
    virtual void SetText(const QString &text) = 0;
    // Visible and enabled, its container visible, and its container's tab
    // (if it lies on a tab page) shown.
    virtual bool OnScreen() const = 0;
    virtual void SetEnabled(bool enabled) = 0;
    // Shown or hidden with its label; a hidden control is never checked.
    virtual void SetVisible(bool visible) = 0;
    virtual int MaxLength() const = 0; // 0: no limit
    virtual void SetMaxLength(int length) = 0;
    virtual void SetGrey(bool grey) = 0;
    virtual void SetInputMethodAllowed(bool allowed) = 0;
    virtual void Focus() = 0;
    // Combo boxes: entries "code-name", the selected index (-1: none), and
    // whether a text outside the entries may show.
    virtual QStringList Items() const { return {}; }
    // New entries; nothing is selected afterwards.
    virtual void SetItems(const QStringList &) {}
    virtual int CurrentIndex() const { return -1; }
    virtual void SetCurrentIndex(int) {}
    virtual bool FreeText() const { return false; }
    // Date pickers.
    virtual bool Checked() const { return false; }
    virtual void SetChecked(bool) {}
    virtual QDate Date() const { return {}; }
    virtual void SetDate(const QDate &) {}
    virtual void SetDisplayFormat(const QString &) {}

    bool asciiOnly = false; // no double-byte characters allowed
    TKeyFilter keyFilter;
    TExitNormaliser exitNormaliser;
    std::function<void()> changeHandler; // the window's rules on a change of the value

    // What the key filter leaves of a key typed at the end of the text.
    bool AcceptsKey(QChar key) const { return !keyFilter || keyFilter(Text(), key); }
    // Runs the exit normaliser as leaving the field does.
    void Leave()
    {
        if (exitNormaliser)
            SetText(exitNormaliser(Text()));
    }

private:
    TControlKind m_kind;
};

// A control without a widget: every property is plain state. Tests, and
// forms that keep values off screen, use it.
class TFieldModel : public TFieldControl
{
public:
    explicit TFieldModel(TControlKind kind) : TFieldControl(kind) {}

    QString Text() const override;
    void SetText(const QString &text) override;
    bool OnScreen() const override
    {
        return visible && enabled && containerVisible && tabShown;
    }
    void SetEnabled(bool value) override { enabled = value; }
    void SetVisible(bool value) override { visible = value; }
    int MaxLength() const override { return maxLength; }
    void SetMaxLength(int length) override { maxLength = length; }
    void SetGrey(bool value) override { grey = value; }
    void SetInputMethodAllowed(bool allowed) override { inputMethod = allowed; }
    void Focus() override { focused = true; }
    QStringList Items() const override { return items; }
    void SetItems(const QStringList &value) override
    {
        items = value;
        index = -1;
        text.clear();
    }
    int CurrentIndex() const override { return index; }
    void SetCurrentIndex(int value) override;
    bool FreeText() const override { return freeText; }
    bool Checked() const override { return checked; }
    void SetChecked(bool value) override { checked = value; }
    QDate Date() const override { return date; }
    void SetDate(const QDate &value) override { date = value; }
    void SetDisplayFormat(const QString &format) override { displayFormat = format; }

    QString text;
    bool visible = true;
    bool enabled = true;
    bool containerVisible = true;
    bool tabShown = true;
    int maxLength = 0;
    bool grey = false;
    bool inputMethod = true;
    bool focused = false;
    QStringList items;
    int index = -1;
    bool freeText = false;
    bool checked = false;
    QDate date;
    QString displayFormat;
};

// What the binder needs of an engine, by element name.
class TFieldSource
{
public:
    virtual ~TFieldSource() = default;
    virtual QString Mandatory(const QString &name) const = 0; // "M": mandatory
    virtual QString DataType(const QString &name) const = 0;
    virtual QString Value(const QString &name) const = 0;
    virtual void SetValue(const QString &name, const QString &value) = 0;
    virtual QString DisplayName(const QString &name) const = 0;
};

// The XML engine as a field source (data type: Xml类型).
class TIbpsFieldSource : public TFieldSource
{
public:
    explicit TIbpsFieldSource(TIbpsDetail &engine) : m_engine(engine) {}
    QString Mandatory(const QString &name) const override;
    QString DataType(const QString &name) const override;
    QString Value(const QString &name) const override;
    void SetValue(const QString &name, const QString &value) override;
    QString DisplayName(const QString &name) const override;

private:
    TIbpsDetail &m_engine;
};

// The CMT engine as a field source (data type: 格式; names are shown as they are).
class TCmtFieldSource : public TFieldSource
{
public:
    explicit TCmtFieldSource(TCmtpDetail &engine) : m_engine(engine) {}
    QString Mandatory(const QString &name) const override;
    QString DataType(const QString &name) const override;
    QString Value(const QString &name) const override;
    void SetValue(const QString &name, const QString &value) override;
    QString DisplayName(const QString &name) const override { return name; }

private:
    TCmtpDetail &m_engine;
};

// Key filters and exit normalisers of the data types.
namespace FieldRules {
bool DigitKeyFilter(const QString &text, QChar key);
bool AmountKeyFilter(const QString &text, QChar key);
bool SignedAmountKeyFilter(const QString &text, QChar key);
bool DateKeyFilter(const QString &text, QChar key);
bool DateTimeKeyFilter(const QString &text, QChar key);
bool CmtDigitKeyFilter(const QString &text, QChar key);
bool CmtAmountKeyFilter(const QString &text, QChar key);
bool CmtSignedKeyFilter(const QString &text, QChar key);

QString NormalizeAmount(const QString &text);
QString NormalizeSignedAmount(const QString &text);
QString NormalizeRate(const QString &text);
QString NormalizeCmtAmount(const QString &text);

// The length N of "Max35Text", "Exact8NumericText"...; 0 when none.
int LengthOf(const QString &dataType);
} // namespace FieldRules

struct TIbpsControlInfo
{
    QString Tag; // CMT binder: the CMT tag
    QString Name;
    TFieldControl *Control = nullptr;
    int Mandatory = 0;
    QString DataType;
    QString SavedText;
};

// The binder (one class; the CMT binder is its CMT mode: no fixed-length
// check, no date-picker rule, no enabling or disabling).
class TIbpsControl
{
public:
    enum class TMode { Xml, Cmt };
    explicit TIbpsControl(TMode mode = TMode::Xml) : m_mode(mode) {}

    TMode Mode() const { return m_mode; }
    // Not owned; may be absent.
    TFieldSource *Engine = nullptr;

    void AddControl(const QString &name, TFieldControl *control, const QString &tag = {});
    void LoadControls();
    void SaveControls();
    // Empty when every rule passes, else the first complaint.
    QString CheckControls();
    void SetMandatory(const QString &name, bool mandatory);
    void EnableField(const QString &name, bool enabled, bool mandatoryWhenEnabled);
    void RefreshDataTypes();
    int IndexOfName(const QString &name) const;
    QString DisplayNameOf(const QString &name) const;

    int Count() const { return int(m_entries.size()); }
    QString NameAt(int i) const { return m_entries.at(i).Name; }
    TFieldControl *ControlAt(int i) const { return m_entries.at(i).Control; }
    const TIbpsControlInfo &EntryAt(int i) const { return m_entries.at(i); }

    // The value a control gives on save: trimmed text, a combo box's code,
    // a checked date as "yyyy-MM-dd".
    static QString ValueOf(const TFieldControl &control);
    // Shows a value in a control as loading does (combo boxes by code, date
    // pickers from a date text); runs a combo box's change rule.
    static void ShowValue(TFieldControl &control, const QString &value, bool dateRule);

private:
    void applyDataType(TIbpsControlInfo &entry);
    TIbpsControlInfo *first(const QString &name);

    TMode m_mode;
    QList<TIbpsControlInfo> m_entries;
};
