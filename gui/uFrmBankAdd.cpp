/*
 * Builds the 新增行 dialog, which has a line edit for the new bank's name and a combo of existing
 * banks to copy from. On 确定, BankAdmin::CheckNewBank vets the pair first, and any message is shown
 * with focus on the field it concerns. Otherwise BankAdmin::CreateBank runs, and the dialog
 * accepts only if that throws no TDbError.
 */
#include "gui/uFrmBankAdd.h"

#include "base/uUserInteraction.h"
#include "data/uChoiceList.h"
#include "data/uDM.h"
#include "gui/uAdminWidgets.h"
#include "workbench/uAdminBanks.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TfrmBankAdd::TfrmBankAdd(QWidget *parent)
    : QDialog(parent)
    , edtParamID(new QLineEdit(this))
    , cmbBank(new QComboBox(this))
    , btnOK(new QPushButton(QStringLiteral("确定"), this))
    , btnCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("frmBankAdd"));
    setWindowTitle(QStringLiteral("新增行"));
    edtParamID->setObjectName(QStringLiteral("edtParamID"));
    cmbBank->setObjectName(QStringLiteral("cmbBank"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("新增仿真行："), this), 0, 0);
    grid->addWidget(edtParamID, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("拷贝"), this), 1, 0);
    grid->addWidget(cmbBank, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("所有参数"), this), 1, 2);
    AdminWidgets::LayOutDialog(this, grid, btnOK, btnCancel);

    // The combo is filled once, here at construction, from BankAdmin::FillBankList, and is not
    // refreshed later.
    TChoiceList banks;
    BankAdmin::FillBankList(banks);
    AdminWidgets::FillCombo(cmbBank, banks);

    connect(btnOK, &QPushButton::clicked, this, &TfrmBankAdd::btnOKClick);
}

void TfrmBankAdd::btnOKClick()
{
    const QString message = BankAdmin::CheckNewBank(edtParamID->text(), cmbBank->currentText());
    if (!message.isEmpty()) {
        UserInteraction::Show(message, TMessageKind::Information);
        // Only the empty-source message points at the combo; every other message is taken to be
        // about the new name.
        if (message == BankAdmin::kSourceBankEmpty)
            cmbBank->setFocus();
        else
            edtParamID->setFocus();
        return;
    }
    // A database error keeps the dialog open so the name can be changed and tried again; accept()
    // is reached only after CreateBank returns.
    try {
        BankAdmin::CreateBank(edtParamID->text(), cmbBank->currentText());
    } catch (const TDbError &error) {
        UserInteraction::Show(error.message(), TMessageKind::Error);
        return;
    }
    accept();
}
