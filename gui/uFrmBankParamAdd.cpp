/*
 * Edits one bank parameter through four line edits for bank, name, value and description, which
 * callers fill and may disable before exec(). On 确定, BankAdmin::CheckParamEntry checks the name
 * and the value, and the dialog accepts only on an empty message. The dialog itself writes
 * nothing, so the caller reads the edits back after an Accepted result.
 */
#include "gui/uFrmBankParamAdd.h"

#include "base/uUserInteraction.h"
#include "gui/uAdminWidgets.h"
#include "workbench/uAdminBanks.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmBankParamAdd::TfrmBankParamAdd(QWidget *parent)
    : QDialog(parent)
    , edtParamID(new QLineEdit(this))
    , edtParamName(new QLineEdit(this))
    , edtParamValue(new QLineEdit(this))
    , edtParamDesc(new QLineEdit(this))
    , btnOK(new QPushButton(QStringLiteral("确定"), this))
    , btnCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("frmBankParamAdd"));
    setWindowTitle(QStringLiteral("仿真行参数"));
    edtParamID->setObjectName(QStringLiteral("edtParamID"));
    edtParamName->setObjectName(QStringLiteral("edtParamName"));
    edtParamValue->setObjectName(QStringLiteral("edtParamValue"));
    edtParamDesc->setObjectName(QStringLiteral("edtParamDesc"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("仿真行："), edtParamID);
    form->addRow(QStringLiteral("参数名："), edtParamName);
    form->addRow(QStringLiteral("参数值："), edtParamValue);
    form->addRow(QStringLiteral("说明："), edtParamDesc);
    AdminWidgets::LayOutDialog(this, form, btnOK, btnCancel);
    resize(420, 200);

    connect(btnOK, &QPushButton::clicked, this, &TfrmBankParamAdd::btnOKClick);
}

void TfrmBankParamAdd::btnOKClick()
{
    const QString message = BankAdmin::CheckParamEntry(edtParamName->text(), edtParamValue->text());
    if (message.isEmpty()) {
        accept();
        return;
    }
    UserInteraction::Show(message, TMessageKind::Information);
    (message == BankAdmin::kParamNameEmpty ? edtParamName : edtParamValue)->setFocus();
}
