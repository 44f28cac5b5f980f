/*
 * Lets the user pick a bank and makes it the one in use through BankAdmin::SwitchBank. The bank
 * list is loaded on the first show rather than in the constructor, and Changed() tells the caller
 * afterwards whether 确定 performed a switch.
 */
#include "gui/uFrmBankExchange.h"

#include "data/uChoiceList.h"
#include "gui/uAdminWidgets.h"
#include "workbench/uAdminBanks.h"

#include <QComboBox>
#include <QFormLayout>
#include <QPushButton>

TfrmBankExchange::TfrmBankExchange(QWidget *parent)
    : QDialog(parent)
    , cmbBank(new QComboBox(this))
    , btnOK(new QPushButton(QStringLiteral("确定"), this))
    , btnCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("frmBankExchange"));
    setWindowTitle(QStringLiteral("仿真行切换"));
    cmbBank->setObjectName(QStringLiteral("cmbBank"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("仿真行："), cmbBank);
    AdminWidgets::LayOutDialog(this, form, btnOK, btnCancel);

    connect(btnOK, &QPushButton::clicked, this, &TfrmBankExchange::btnOKClick);
}

void TfrmBankExchange::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // showEvent runs on every show, and m_filled keeps the combo from being refilled, so the list
    // reflects the banks at the first show.
    if (m_filled)
        return;
    m_filled = true;
    TChoiceList banks;
    BankAdmin::FillBankList(banks);
    AdminWidgets::FillCombo(cmbBank, banks);
}

void TfrmBankExchange::btnOKClick()
{
    const QString bank = cmbBank->currentText();
    // With no bank to choose there is nothing to switch to.
    if (!bank.isEmpty()) {
        BankAdmin::SwitchBank(bank);
        m_changed = true;
    }
    // The dialog accepts even when nothing was switched, so callers read Changed() rather than the
    // result code to know whether a switch happened.
    accept();
}
