/*
 * Shows the parameters of the bank chosen in cmbBank in a grid, and lets the user edit one
 * parameter, create a bank or delete the chosen bank. Rows come from BankAdmin::LoadBankParams
 * into m_rows, which feeds the grid and also supplies the values handed to TfrmBankParamAdd for
 * editing. The bank list loads on the first show, and after a create or a delete fillBanks reloads
 * both the combo and the grid. Changed() reflects only UpdateParam calls that returned true.
 */
#include "gui/uFrmBankParamSet.h"

#include "base/uUserInteraction.h"
#include "data/uChoiceList.h"
#include "data/uDM.h"
#include "gui/uAdminWidgets.h"
#include "gui/uFrmBankAdd.h"
#include "gui/uFrmBankParamAdd.h"
#include "workbench/uAdminBanks.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// These are the names by which rows of m_rows are read and by which the grid's columns are chosen.
const QString kBankColumn = QStringLiteral("仿真行");
const QString kNameColumn = QStringLiteral("参数名");
const QString kValueColumn = QStringLiteral("参数值");
const QString kDescColumn = QStringLiteral("说明");

} // namespace

TfrmBankParamSet::TfrmBankParamSet(QWidget *parent)
    : QDialog(parent)
    , cmbBank(new QComboBox(this))
    , chk1(new QCheckBox(QStringLiteral("显示所有参数"), this))
    , grdParams(new QTableWidget(this))
    , btnUpdate(new QPushButton(QStringLiteral("修改(&M)"), this))
    , btnAdd(new QPushButton(QStringLiteral("新增行(&N)"), this))
    , btnDelete(new QPushButton(QStringLiteral("删除行(&R)"), this))
    , btnClose(new QPushButton(QStringLiteral("关闭(&C)"), this))
{
    setObjectName(QStringLiteral("frmBankParamSet"));
    setWindowTitle(QStringLiteral("仿真行参数设置"));
    cmbBank->setObjectName(QStringLiteral("cmbBank"));
    chk1->setObjectName(QStringLiteral("chk1"));
    grdParams->setObjectName(QStringLiteral("grdParams"));
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnAdd->setObjectName(QStringLiteral("btnAdd"));
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    AdminWidgets::SetUpGrid(grdParams);
    // With auto-default off, none of these buttons becomes the default button when it takes focus,
    // so Enter does not fire the one last focused.
    for (QPushButton *button : {btnUpdate, btnAdd, btnDelete, btnClose})
        button->setAutoDefault(false);

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("仿真行："), this));
    top->addWidget(cmbBank);
    top->addWidget(chk1);
    top->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnAdd);
    buttons->addWidget(btnDelete);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(grdParams);
    layout->addLayout(buttons);
    resize(720, 420);

    // Changing the bank or toggling chk1 reloads the grid from the database, with the current row
    // reset to 0.
    connect(cmbBank, &QComboBox::currentIndexChanged, this, [this] { showParams(); });
    connect(chk1, &QCheckBox::clicked, this, [this] { showParams(); });
    connect(btnUpdate, &QPushButton::clicked, this, &TfrmBankParamSet::btnUpdateClick);
    // Double-clicking a cell edits the current row, the same as pressing 修改.
    connect(grdParams, &QTableWidget::cellDoubleClicked, this, &TfrmBankParamSet::btnUpdateClick);
    connect(btnAdd, &QPushButton::clicked, this, &TfrmBankParamSet::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmBankParamSet::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmBankParamSet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_filled)
        return;
    // The flag is set before loading, so the list is filled at the first show only.
    m_filled = true;
    fillBanks();
}

void TfrmBankParamSet::fillBanks()
{
    TChoiceList banks;
    BankAdmin::FillBankList(banks);
    AdminWidgets::FillCombo(cmbBank, banks);
    showParams();
}

// When LoadBankParams fails, the grid is left unchanged. The current argument is the row FillGrid
// makes current; for example, showParams(3) after editing the fourth row keeps that row selected.
void TfrmBankParamSet::showParams(int current)
{
    if (!BankAdmin::LoadBankParams(cmbBank->currentText(), chk1->isChecked(), m_rows))
        return;
    AdminWidgets::FillGrid(grdParams, m_rows, {kBankColumn, kNameColumn, kValueColumn, kDescColumn}, {}, current);
}

void TfrmBankParamSet::btnUpdateClick()
{
    const int row = AdminWidgets::CurrentRow(grdParams);
    if (row < 0)
        return;
    // Bank and name are shown disabled, so only the value and the description can change.
    TfrmBankParamAdd dialog(this);
    dialog.edtParamID->setText(m_rows.value(row, kBankColumn));
    dialog.edtParamName->setText(m_rows.value(row, kNameColumn));
    dialog.edtParamValue->setText(m_rows.value(row, kValueColumn));
    dialog.edtParamDesc->setText(m_rows.value(row, kDescColumn));
    dialog.edtParamID->setEnabled(false);
    dialog.edtParamName->setEnabled(false);
    if (dialog.exec() != QDialog::Accepted)
        return;
    try {
        // m_changed is set only when UpdateParam returns true. A TDbError is shown, and the grid
        // is reloaded either way with the edited row still current.
        if (BankAdmin::UpdateParam(dialog.edtParamID->text(), dialog.edtParamName->text(),
                                   dialog.edtParamValue->text(), dialog.edtParamDesc->text()))
            m_changed = true;
    } catch (const TDbError &error) {
        UserInteraction::Show(error.message(), TMessageKind::Error);
    }
    showParams(row);
}

void TfrmBankParamSet::btnAddClick()
{
    TfrmBankAdd dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A new bank changes the bank list, so the combo and the grid are both reloaded.
    fillBanks();
}

void TfrmBankParamSet::btnDeleteClick()
{
    if (AdminWidgets::CurrentRow(grdParams) < 0)
        return;
    // The bank deleted is the one chosen in cmbBank, not the selected row; the row only has to
    // exist. The bank in use is refused before any confirmation is asked.
    const QString bank = cmbBank->currentText();
    if (BankAdmin::IsBankInUse(bank)) {
        UserInteraction::Show(BankAdmin::kBankInUse, TMessageKind::Information);
        return;
    }
    if (!UserInteraction::Ask(BankAdmin::kDeleteQuestion))
        return;
    try {
        BankAdmin::DeleteBank(bank);
    } catch (const TDbError &error) {
        UserInteraction::Show(error.message(), TMessageKind::Error);
        return;
    }
    fillBanks();
}
