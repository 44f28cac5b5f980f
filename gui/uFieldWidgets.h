#pragma once

#include "workbench/uFieldBinder.h"
#include "workbench/uMessageEngine.h"

#include <QObject>
#include <QPointer>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

// The field binder's control model on Qt widgets: a line edit, a combo box,
// a memo or a date picker (a check box beside a date edit). Key filters run
// on every typed key, exit normalisers when the focus leaves the field.
class TWidgetField : public QObject, public TFieldControl
{
public:
    TWidgetField(TControlKind kind, QWidget *widget);

    QWidget *Widget() const { return m_widget; }
    bool OnScreen() const override;
    void SetEnabled(bool enabled) override;
    void SetVisible(bool visible) override;
    void SetGrey(bool grey) override;
    void SetInputMethodAllowed(bool allowed) override;
    void Focus() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QPointer<QWidget> m_widget;
};

class TLineEditField : public TWidgetField
{
public:
    explicit TLineEditField(QLineEdit *edit);
    QString Text() const override;
    void SetText(const QString &text) override;
    int MaxLength() const override;
    void SetMaxLength(int length) override;

private:
    QLineEdit *m_edit;
};

class TMemoField : public TWidgetField
{
public:
    explicit TMemoField(QPlainTextEdit *memo);
    QString Text() const override;
    void SetText(const QString &text) override;
    int MaxLength() const override { return m_maxLength; }
    void SetMaxLength(int length) override { m_maxLength = length; }

private:
    QPlainTextEdit *m_memo;
    int m_maxLength = 0;
};

class TComboField : public TWidgetField
{
public:
    explicit TComboField(QComboBox *combo);
    QString Text() const override;
    void SetText(const QString &text) override;
    int MaxLength() const override { return 0; }
    void SetMaxLength(int) override {}
    QStringList Items() const override;
    void SetItems(const QStringList &items) override;
    int CurrentIndex() const override;
    void SetCurrentIndex(int index) override;
    bool FreeText() const override;

private:
    QComboBox *m_combo;
};

class TDateField : public TWidgetField
{
public:
    TDateField(QWidget *box, QCheckBox *check, QDateEdit *date);
    QString Text() const override;
    void SetText(const QString &text) override;
    int MaxLength() const override { return 0; }
    void SetMaxLength(int) override {}
    bool Checked() const override;
    void SetChecked(bool checked) override;
    QDate Date() const override;
    void SetDate(const QDate &date) override;
    void SetDisplayFormat(const QString &format) override;

private:
    QCheckBox *m_check;
    QDateEdit *m_date;
};

// The widget a template field is shown in, by its data type: a date picker
// for "ISODate", a memo for texts of 256 characters or more, a line edit
// otherwise; its width follows the length of the type. The field is a child
// of the widget and goes with it.
TWidgetField *CreateFieldWidget(const TFieldRow &row, QWidget *parent);
// A combo box for a field chosen from a list: its entries come later
// (SetItems); a code outside them can still be typed or shown.
TWidgetField *CreateComboWidget(const TFieldRow &row, QWidget *parent);
