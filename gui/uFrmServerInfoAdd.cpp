/*
 * Edits the five fields of one server row. SetEntry fills the line edits from a TServerRowEntry,
 * and Entry builds one back from them. 确定 runs ServerAdmin::Check on the entry and accepts only
 * when it passes. Otherwise it shows the check's message, leaves the dialog open with the text as
 * typed, and moves focus to the field the check names.
 */
#include "gui/uFrmServerInfoAdd.h"

#include "base/uUserInteraction.h"
#include "gui/uAdminWidgets.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TfrmServerInfoAdd::TfrmServerInfoAdd(QWidget *parent)
    : QDialog(parent)
    , edtserverip(new QLineEdit(this))
    , edtserverport(new QLineEdit(this))
    , edtserverlistenport(new QLineEdit(this))
    , edtagentip(new QLineEdit(this))
    , edtagentport(new QLineEdit(this))
    , btnOK(new QPushButton(QStringLiteral("确定"), this))
    , btnCancel(new QPushButton(QStringLiteral("取消"), this))
{
    setObjectName(QStringLiteral("frmServerInfoAdd"));
    edtserverip->setObjectName(QStringLiteral("edtserverip"));
    edtserverport->setObjectName(QStringLiteral("edtserverport"));
    edtserverlistenport->setObjectName(QStringLiteral("edtserverlistenport"));
    edtagentip->setObjectName(QStringLiteral("edtagentip"));
    edtagentport->setObjectName(QStringLiteral("edtagentport"));
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel->setObjectName(QStringLiteral("btnCancel"));

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("后台IP："), edtserverip);
    form->addRow(QStringLiteral("后台端口："), edtserverport);
    form->addRow(QStringLiteral("服务端监听端口："), edtserverlistenport);
    form->addRow(QStringLiteral("服务端IP："), edtagentip);
    form->addRow(QStringLiteral("服务端端口："), edtagentport);
    // Only 确定 is connected in this file; closing with OK always goes through btnOKClick and its
    // checks.
    AdminWidgets::LayOutDialog(this, form, btnOK, btnCancel);

    connect(btnOK, &QPushButton::clicked, this, &TfrmServerInfoAdd::btnOKClick);
}

void TfrmServerInfoAdd::SetEntry(const TServerRowEntry &entry)
{
    edtserverip->setText(entry.serverIp);
    edtserverport->setText(entry.serverPort);
    edtserverlistenport->setText(entry.listenPort);
    edtagentip->setText(entry.agentIp);
    edtagentport->setText(entry.agentPort);
}

// Values are given in the order serverIp, serverPort, listenPort, agentIp, agentPort, the same
// order SetEntry reads them; with brace initialisation this order has to follow the members of
// TServerRowEntry.
TServerRowEntry TfrmServerInfoAdd::Entry() const
{
    return {edtserverip->text(), edtserverport->text(), edtserverlistenport->text(), edtagentip->text(),
            edtagentport->text()};
}

void TfrmServerInfoAdd::btnOKClick()
{
    // The texts are checked exactly as typed, with nothing trimmed or converted here.
    const TServerEntryCheck check = ServerAdmin::Check(Entry());
    if (check.ok()) {
        accept();
        return;
    }
    // On failure the message is shown as information, and the dialog stays open.
    UserInteraction::Show(check.message, TMessageKind::Information);
    QLineEdit *field = nullptr;
    switch (check.field) {
    case TServerField::ServerIp: field = edtserverip; break;
    case TServerField::ServerPort: field = edtserverport; break;
    case TServerField::ListenPort: field = edtserverlistenport; break;
    case TServerField::AgentIp: field = edtagentip; break;
    case TServerField::AgentPort: field = edtagentport; break;
    // None means a failure tied to no field: the message is shown and focus stays where it was.
    case TServerField::None: break;
    }
    if (field)
        field->setFocus();
}
