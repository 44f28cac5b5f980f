/*
 * The sign-on dialog and the routine that runs it at start. Button1Click passes the typed name and
 * password to SignOn; only a SignedOn result accepts the dialog, and any other result shows its
 * message and keeps the dialog open. RunSignOn then requires Settings::SignedOn as well as
 * acceptance, and only outside the server role loads the server table and tests the agent
 * connection.
 */
#include "gui/uEntry.h"

#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "gui/uLogin.h"
#include "transport/uTransport.h"
#include "workbench/uConnectionTest.h"
#include "workbench/uUsers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// With CustomizeWindowHint and only the title hint, the title bar has no close or other buttons,
// so 退出 or Esc are the only ways out.
TfrmEntry::TfrmEntry(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmEntry"));
    setWindowTitle(QStringLiteral("用户登录"));

    edtUserName = new QLineEdit(this);
    edtUserName->setObjectName(QStringLiteral("edtUserName"));
    // Input methods are off on both boxes, so composed input cannot go into the name or the
    // password.
    edtUserName->setAttribute(Qt::WA_InputMethodEnabled, false);
    edtPassword = new QLineEdit(this);
    edtPassword->setObjectName(QStringLiteral("edtPassword"));
    edtPassword->setAttribute(Qt::WA_InputMethodEnabled, false);
    edtPassword->setEchoMode(QLineEdit::Password);
    Button1 = new QPushButton(QStringLiteral("登录"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setDefault(true);
    Button2 = new QPushButton(QStringLiteral("退出"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    // With auto-default off, 退出 does not take over Enter when it has focus; Enter stays on 登录.
    Button2->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户名："), edtUserName);
    form->addRow(QStringLiteral("密码："), edtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setFixedSize(300, 150);

    connect(Button1, &QPushButton::clicked, this, &TfrmEntry::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::reject); // Esc rejects too
}

void TfrmEntry::Button1Click()
{
    const TSignOnResult result = SignOn(edtUserName->text(), edtPassword->text());
    if (result == TSignOnResult::SignedOn) {
        accept();
        return;
    }
    UserInteraction::Show(SignOnMessage(result));
    // Focus returns to the field to correct: the password box for an empty password, the name box
    // for every other failure.
    QLineEdit *focus = result == TSignOnResult::EmptyPassword ? edtPassword : edtUserName;
    focus->setFocus();
}

bool RunSignOn(QWidget *parent)
{
    bool signedOn = false;
    {
        TfrmEntry entry(parent);
        signedOn = entry.exec() == QDialog::Accepted && Settings::SignedOn();
    }
    if (signedOn && !Settings::IsServerRole()) {
        LoadServers();
        // The test is handed to RunConsoleWork, and its result message is shown whatever the
        // outcome.
        RunConsoleWork([] { UserInteraction::Show(TestAgentConnection().message); });
    }
    return signedOn;
}
