/*
 * Edits the current, 大额 and 小额 work dates through WorkDateAdmin. On the first show, the radio is
 * chosen by whether the stored current date is empty, and each picker is loaded from the cached
 * date. 确定 turns the pickers into yyyyMMdd strings, writes them with WorkDateAdmin::Apply and
 * closes with OK. On a database error it shows the error and stays open. The check box, on by
 * default, goes to Apply as its second argument.
 */
#include "gui/uFrmWorkDateChange.h"

#include "base/uClock.h"
#include "base/uUserInteraction.h"
#include "data/uDM.h"
#include "data/uParams.h"
#include "gui/uAdminWidgets.h"
#include "workbench/uAdminParams.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Each picker shows yyyy-MM-dd with a pop-up calendar and is parented to the dialog.
QDateEdit *newPicker(QWidget *parent, const QString &name)
{
    auto *picker = new QDateEdit(parent);
    picker->setObjectName(name);
    picker->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    picker->setCalendarPopup(true);
    return picker;
}

} // namespace

TfrmWorkDateChange::TfrmWorkDateChange(QWidget *parent)
    : QDialog(parent)
    , dtpCurrent(newPicker(this, QStringLiteral("dtpCurrent")))
    , dtpHvps(newPicker(this, QStringLiteral("dtpHvps")))
    , dtpBeps(newPicker(this, QStringLiteral("dtpBeps")))
    , rbPickedDate(new QRadioButton(this))
    , rbSystemDate(new QRadioButton(QStringLiteral("系统当前日期"), this))
    , CheckBox1(new QCheckBox(QStringLiteral("仅对当前仿真行有效"), this))
    , btnOK(new QPushButton(QStringLiteral("确定"), this))
    , btnCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("frmWorkDateChange"));
    setWindowTitle(QStringLiteral("工作日切换"));
    rbPickedDate->setObjectName(QStringLiteral("rbPickedDate"));
    rbSystemDate->setObjectName(QStringLiteral("rbSystemDate"));
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    CheckBox1->setChecked(true);

    // The current-date row also holds both radios, in columns 2 and 3; the check box spans columns
    // 1 to 3 below the pickers.
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("当前工作日："), this), 0, 0);
    grid->addWidget(dtpCurrent, 0, 1);
    grid->addWidget(rbPickedDate, 0, 2);
    grid->addWidget(rbSystemDate, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("大额工作日："), this), 1, 0);
    grid->addWidget(dtpHvps, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("小额工作日："), this), 2, 0);
    grid->addWidget(dtpBeps, 2, 1);
    grid->addWidget(CheckBox1, 3, 1, 1, 3);
    AdminWidgets::LayOutDialog(this, grid, btnOK, btnCancel);

    // These connect to clicked rather than toggled, so only user clicks call radioClick, and
    // FormShow calls it itself after setting the radio.
    connect(rbPickedDate, &QRadioButton::clicked, this, &TfrmWorkDateChange::radioClick);
    connect(rbSystemDate, &QRadioButton::clicked, this, &TfrmWorkDateChange::radioClick);
    connect(btnOK, &QPushButton::clicked, this, &TfrmWorkDateChange::btnOKClick);
}

void TfrmWorkDateChange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_shown)
        return;
    m_shown = true;
    FormShow();
}

// An empty stored current date means the system date is in use, so rbSystemDate is checked and the
// current picker disabled.
void TfrmWorkDateChange::FormShow()
{
    (WorkDateAdmin::StoredCurrentDateEmpty() ? rbSystemDate : rbPickedDate)->setChecked(true);
    radioClick();

    // A date the cache does not hold as yyyymmdd cannot be shown: the picker
    // shows today and the tester is told.
    const QList<QPair<QDateEdit *, QString>> pickers = {
        {dtpCurrent, kCurrentWorkDate}, {dtpHvps, kHvpsWorkDate}, {dtpBeps, kBepsWorkDate}};
    // Every invalid date adds its own message, so all of them are reported together in one box,
    // joined by newlines.
    QStringList invalid;
    for (const auto &[picker, name] : pickers) {
        const QDate date = WorkDateAdmin::CachedDate(name);
        picker->setDate(date.isValid() ? date : Clock::now().date());
        if (!date.isValid())
            invalid << WorkDateAdmin::InvalidDateMessage(name);
    }
    // Told once the window is up, over it.
    if (!invalid.isEmpty())
        QMetaObject::invokeMethod(
            this, [text = invalid.join(QLatin1Char('\n'))] { UserInteraction::Show(text, TMessageKind::Error); },
            Qt::QueuedConnection);
}

// The current-date picker can be changed only while the picked-date radio is on.
void TfrmWorkDateChange::radioClick()
{
    dtpCurrent->setEnabled(!rbSystemDate->isChecked());
}

void TfrmWorkDateChange::btnOKClick()
{
    // With the system date chosen, current is sent as an empty string, the same state FormShow
    // later reads back as the system date.
    const QString format = QStringLiteral("yyyyMMdd");
    WorkDateAdmin::TWorkDates dates;
    dates.current = rbSystemDate->isChecked() ? QString() : dtpCurrent->date().toString(format);
    dates.hvps = dtpHvps->date().toString(format);
    dates.beps = dtpBeps->date().toString(format);
    // On a database error the dialog keeps its values so the tester can retry.
    try {
        WorkDateAdmin::Apply(dates, CheckBox1->isChecked());
    } catch (const TDbError &error) {
        UserInteraction::Show(error.message(), TMessageKind::Error);
        return;
    }
    accept();
}
