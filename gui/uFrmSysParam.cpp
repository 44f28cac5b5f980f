/*
 * Lets the tester choose how sequence numbers are taken, 0 for serial counters or 1 for the clock,
 * and stores the choice through SysParamAdmin. The stored rule is read on the first show only. 保存
 * writes the choice and reports the outcome without closing, so the dialog stays open until 关闭
 * rejects it.
 */
#include "gui/uFrmSysParam.h"

#include "base/uUserInteraction.h"
#include "workbench/uAdminParams.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TfrmSysParam::TfrmSysParam(QWidget *parent)
    : QDialog(parent)
    , rgrpSequenceRule(new QGroupBox(QStringLiteral("序号(报文标识号、通信级标识号和支付交易序号等)取值方式"), this))
    , rbSerial(new QRadioButton(QStringLiteral("0 - 流水号方式(默认)"), rgrpSequenceRule))
    , rbTime(new QRadioButton(QStringLiteral("1 - 取时间方式(客户端可用本地数据库)"), rgrpSequenceRule))
    , btnSave(new QPushButton(QStringLiteral("保存"), this))
    , btnClose(new QPushButton(QStringLiteral("关闭"), this))
{
    setObjectName(QStringLiteral("frmSysParam"));
    setWindowTitle(QStringLiteral("系统参数设置"));
    rgrpSequenceRule->setObjectName(QStringLiteral("rgrpSequenceRule"));
    rbSerial->setObjectName(QStringLiteral("rbSerial"));
    rbTime->setObjectName(QStringLiteral("rbTime"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnSave->setAutoDefault(false);
    btnClose->setAutoDefault(false);

    auto *items = new QVBoxLayout(rgrpSequenceRule);
    items->addWidget(rbSerial);
    items->addWidget(rbTime);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(rgrpSequenceRule);
    layout->addLayout(buttons);

    connect(btnSave, &QPushButton::clicked, this, &TfrmSysParam::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmSysParam::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later shows keep whichever radio was last picked rather than re-reading the stored rule.
    if (m_shown)
        return;
    // Any stored index other than 1 checks rbSerial, so an unexpected value shows as rule 0.
    m_shown = true;
    (SysParamAdmin::CurrentRuleIndex() == 1 ? rbTime : rbSerial)->setChecked(true);
}

void TfrmSysParam::btnSaveClick()
{
    QString message;
    // SaveRule supplies the message in both cases; only the icon follows the result.
    if (SysParamAdmin::SaveRule(rbTime->isChecked() ? 1 : 0, &message))
        UserInteraction::Show(message, TMessageKind::Information);
    else
        UserInteraction::Show(message, TMessageKind::Error);
}
