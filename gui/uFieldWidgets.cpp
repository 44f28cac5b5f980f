/*
 * Wraps Qt input widgets as TFieldControl fields, so message windows can drive a field without
 * knowing its widget kind. TWidgetField holds the widget and handles enabling, showing, greying
 * and focus, and provides the shared event filter that runs keyFilter on key presses and Leave on
 * focus loss. The subclasses add text access for line edits, memos, combo boxes and checked dates.
 * CreateFieldWidget and CreateComboWidget choose the widget from a TFieldRow's data type and
 * width, name it after the field, and return the wrapper, which the widget owns as its QObject
 * parent.
 */
#include "gui/uFieldWidgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

// The character a key stands for in the key filters: the typed character,
// or the control codes of Ctrl+C (3), Backspace (8) and Ctrl+V (22).
QChar filterCharOf(const QKeyEvent *key)
{
    if (key->matches(QKeySequence::Copy))
        return QChar(3);
    if (key->matches(QKeySequence::Paste))
        return QChar(22);
    if (key->key() == Qt::Key_Backspace)
        return QChar(8);
    const QString text = key->text();
    // Keys without a single printable character, such as arrows or Enter, give a null QChar, which
    // the event filter lets through unchecked.
    return text.size() == 1 && text.at(0).isPrint() ? text.at(0) : QChar();
}

int widthOf(const TFieldRow &row)
{
    // An explicit width is doubled and kept within 60..480 pixels: width 50 gives 100, width 300
    // gives 480.
    if (row.width > 0)
        return qBound(60, row.width * 2, 480);
    const int length = FieldRules::LengthOf(row.dataType);
    // Otherwise the width is 8 pixels per character plus 16, kept within 80..480: length 12 gives
    // 112 and length 2 gives 80. Types with no known length get 200.
    return length > 0 ? qBound(80, length * 8 + 16, 480) : 200;
}

} // namespace

// The wrapper is a QObject child of its widget, so it is deleted together with the widget.
TWidgetField::TWidgetField(TControlKind kind, QWidget *widget) : QObject(widget), TFieldControl(kind), m_widget(widget)
{
    setObjectName(QStringLiteral("field"));
}

bool TWidgetField::OnScreen() const
{
    // isHidden reports only explicit hiding, so the answer does not depend on whether the window
    // itself is shown yet.
    if (!m_widget || !m_widget->isEnabled() || m_widget->isHidden())
        return false;
    // Up to the window: every container visible, a tab page's tab shown
    // (a page that is merely not the current one counts as visible).
    for (QWidget *w = m_widget->parentWidget(); w && !w->isWindow(); w = w->parentWidget()) {
        // A tab page's parent is the tab widget's internal QStackedWidget, so a page is recognised
        // by a QTabWidget grandparent. Its visibility comes from the tab, because the stack hides
        // every page that is not current.
        auto *stack = qobject_cast<QStackedWidget *>(w->parentWidget());
        auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
        if (tabs) {
            const int index = tabs->indexOf(w);
            if (index >= 0 && !tabs->isTabVisible(index))
                return false;
        } else if (w->isHidden()) {
            return false;
        }
    }
    return true;
}

void TWidgetField::SetEnabled(bool enabled)
{
    if (m_widget)
        m_widget->setEnabled(enabled);
}

void TWidgetField::SetVisible(bool visible)
{
    if (!m_widget)
        return;
    // On a form the row goes, its label with it.
    auto *form = m_widget->parentWidget() ? qobject_cast<QFormLayout *>(m_widget->parentWidget()->layout()) : nullptr;
    // setRowVisible hides the label with the field; a widget that is not in a form layout is
    // hidden alone.
    if (form && form->indexOf(m_widget) >= 0)
        form->setRowVisible(m_widget, visible);
    else
        m_widget->setVisible(visible);
}

void TWidgetField::SetGrey(bool grey)
{
    if (!m_widget)
        return;
    QPalette palette = m_widget->palette();
    // Greying replaces the base colour with the window colour; ungreying restores the
    // application's default base, not the widget's earlier palette.
    palette.setColor(QPalette::Base, grey ? palette.color(QPalette::Window) : QPalette().color(QPalette::Base));
    m_widget->setPalette(palette);
}

void TWidgetField::SetInputMethodAllowed(bool allowed)
{
    if (m_widget)
        m_widget->setAttribute(Qt::WA_InputMethodEnabled, allowed);
}

void TWidgetField::Focus()
{
    if (m_widget)
        m_widget->setFocus();
}

bool TWidgetField::eventFilter(QObject *, QEvent *event)
{
    // Returning true drops the key press, so the widget never sees a character keyFilter rejects;
    // keyFilter sees the text as it was before the key.
    if (event->type() == QEvent::KeyPress && keyFilter) {
        const QChar key = filterCharOf(static_cast<QKeyEvent *>(event));
        if (!key.isNull() && !keyFilter(Text(), key))
            return true; // swallowed
    } else if (event->type() == QEvent::FocusOut) {
        // Focus loss runs Leave but is not consumed, so the widget still handles its own
        // focus-out.
        Leave();
    }
    return false;
}

// ------------------------------------------------------------------ kinds

TLineEditField::TLineEditField(QLineEdit *edit) : TWidgetField(TControlKind::Edit, edit), m_edit(edit)
{
    edit->installEventFilter(this);
    QObject::connect(edit, &QLineEdit::textChanged, this, [this] {
        if (changeHandler)
            changeHandler();
    });
}

QString TLineEditField::Text() const { return m_edit->text(); }
void TLineEditField::SetText(const QString &text) { m_edit->setText(text); }
// The QLineEdit default of 32767 reads as 0, meaning no limit; a length of 0 or less is stored
// back as 32767.
int TLineEditField::MaxLength() const { return m_edit->maxLength() == 32767 ? 0 : m_edit->maxLength(); }
void TLineEditField::SetMaxLength(int length) { m_edit->setMaxLength(length > 0 ? length : 32767); }

TMemoField::TMemoField(QPlainTextEdit *memo) : TWidgetField(TControlKind::Memo, memo), m_memo(memo)
{
    memo->installEventFilter(this);
    QObject::connect(memo, &QPlainTextEdit::textChanged, this, [this] {
        // QPlainTextEdit has no length limit, so an over-long text is cut back after the change;
        // setPlainText fires textChanged again, which then finds the text within the limit.
        if (m_maxLength > 0 && m_memo->toPlainText().size() > m_maxLength)
            m_memo->setPlainText(m_memo->toPlainText().left(m_maxLength));
    });
}

QString TMemoField::Text() const { return m_memo->toPlainText(); }
void TMemoField::SetText(const QString &text) { m_memo->setPlainText(text); }

TComboField::TComboField(QComboBox *combo) : TWidgetField(TControlKind::Combo, combo), m_combo(combo)
{
    // A choice, or a code typed into an editable box, runs the window's rule.
    QObject::connect(combo, &QComboBox::currentTextChanged, this, [this] {
        if (changeHandler)
            changeHandler();
    });
}

QString TComboField::Text() const { return m_combo->currentText(); }
void TComboField::SetText(const QString &text)
{
    // An editable box takes any text; a fixed one selects the matching item, and a text not in the
    // list gives index -1, so no item is selected.
    if (m_combo->isEditable())
        m_combo->setEditText(text);
    else
        m_combo->setCurrentIndex(m_combo->findText(text));
}
QStringList TComboField::Items() const
{
    QStringList items;
    for (int i = 0; i < m_combo->count(); ++i)
        items.append(m_combo->itemText(i));
    return items;
}
void TComboField::SetItems(const QStringList &items)
{
    // Blocking signals keeps the refill from running changeHandler; the box ends with no selection
    // and, if editable, empty edit text.
    const QSignalBlocker block(m_combo);
    m_combo->clear();
    m_combo->addItems(items);
    m_combo->setCurrentIndex(-1);
    if (m_combo->isEditable())
        m_combo->clearEditText();
}
int TComboField::CurrentIndex() const { return m_combo->currentIndex(); }
void TComboField::SetCurrentIndex(int index) { m_combo->setCurrentIndex(index); }
bool TComboField::FreeText() const { return m_combo->isEditable(); }

TDateField::TDateField(QWidget *box, QCheckBox *check, QDateEdit *date)
    : TWidgetField(TControlKind::Date, box), m_check(check), m_date(date)
{
    QObject::connect(check, &QCheckBox::toggled, date, &QWidget::setEnabled);
    // The date edit is usable only while the box is checked, and it starts disabled to match the
    // unchecked box.
    date->setEnabled(false);
    // Checking, unchecking or moving the date runs the window's rules.
    auto changed = [this] {
        if (changeHandler)
            changeHandler();
    };
    QObject::connect(check, &QCheckBox::toggled, this, changed);
    QObject::connect(date, &QDateEdit::dateChanged, this, changed);
}

// An unchecked field reads as empty; a checked one always reads as yyyy-MM-dd, whatever the
// display format.
QString TDateField::Text() const { return Checked() ? m_date->date().toString(QStringLiteral("yyyy-MM-dd")) : QString(); }
void TDateField::SetText(const QString &text)
{
    // An empty or malformed text unchecks the field and leaves the stored date as it was.
    const QDate date = QDate::fromString(text, Qt::ISODate);
    SetChecked(date.isValid());
    if (date.isValid())
        SetDate(date);
}
bool TDateField::Checked() const { return m_check->isChecked(); }
void TDateField::SetChecked(bool checked) { m_check->setChecked(checked); }
QDate TDateField::Date() const { return m_date->date(); }
void TDateField::SetDate(const QDate &date) { m_date->setDate(date); }
void TDateField::SetDisplayFormat(const QString &format) { m_date->setDisplayFormat(format); }

TWidgetField *CreateFieldWidget(const TFieldRow &row, QWidget *parent)
{
    const QString name = QStringLiteral("edt") + row.name;
    // ISODate fields become a check box beside a date edit inside a margin-free box, and the box
    // carries the field's name.
    if (row.dataType == QLatin1String("ISODate")) {
        auto *box = new QWidget(parent);
        box->setObjectName(name);
        auto *layout = new QHBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *check = new QCheckBox(box);
        auto *date = new QDateEdit(box);
        date->setCalendarPopup(true);
        date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
        layout->addWidget(check);
        layout->addWidget(date);
        layout->addStretch();
        return new TDateField(box, check, date);
    }
    // Types of 256 characters or more get a multi-line memo; all others get a single-line edit
    // sized by widthOf.
    if (FieldRules::LengthOf(row.dataType) >= 256) {
        auto *memo = new QPlainTextEdit(parent);
        memo->setObjectName(name);
        memo->setFixedHeight(60);
        memo->setMinimumWidth(320);
        return new TMemoField(memo);
    }
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(widthOf(row));
    return new TLineEditField(edit);
}

TWidgetField *CreateComboWidget(const TFieldRow &row, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QStringLiteral("cmb") + row.name);
    combo->setEditable(true);
    // NoInsert keeps typed codes out of the item list.
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setMinimumWidth(qMax(widthOf(row), 200));
    combo->setMaximumWidth(480); // as wide as the widest edit box, not the whole page
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return new TComboField(combo);
}
