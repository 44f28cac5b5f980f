/*
 * Edits the database path and the client/server role held in the configuration file. On the first
 * show the current values are read through ConfigWindow::Read. 修改 unlocks the fields, and 保存
 * passes them to ConfigWindow::Save, closing with OK once they are written. Every close not forced
 * by endProgram goes through the done override, which first asks ConfigWindow::MarkConfigured to
 * record the configured state. A missing configuration file, whether found at read, save or close,
 * leads to endProgram: it shows the message once, sets the flag that MustEndProgram reports, and
 * rejects without marking.
 */
#include "gui/uFrmConfigIni.h"

#include "base/uConfigIni.h"
#include "base/uUserInteraction.h"
#include "workbench/uAdminConfig.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Every widget is parented to the dialog or to RadioGroup1, so Qt deletes them with it; rbClient
// and rbServer share RadioGroup1 as parent, which makes them mutually exclusive.
TfrmConfigIni::TfrmConfigIni(QWidget *parent)
    : QDialog(parent)
    , edtDatabase(new QLineEdit(this))
    , btnOpenFile(new QPushButton(QStringLiteral("..."), this))
    , edtserverIP(new QLineEdit(this))
    , RadioGroup1(new QGroupBox(QStringLiteral("模式设置"), this))
    , rbClient(new QRadioButton(QStringLiteral("客户端"), RadioGroup1))
    , rbServer(new QRadioButton(QStringLiteral("服务端"), RadioGroup1))
    , btnClose(new QPushButton(QStringLiteral("关闭"), this))
    , btnUpdate(new QPushButton(QStringLiteral("修改"), this))
    , btnSave(new QPushButton(QStringLiteral("保存"), this))
{
    setObjectName(QStringLiteral("frmConfigIni"));
    setWindowTitle(QStringLiteral("基础配置维护"));
    edtDatabase->setObjectName(QStringLiteral("edtDatabase"));
    btnOpenFile->setObjectName(QStringLiteral("btnOpenFile"));
    edtserverIP->setObjectName(QStringLiteral("edtserverIP"));
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    rbClient->setObjectName(QStringLiteral("rbClient"));
    rbServer->setObjectName(QStringLiteral("rbServer"));
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnUpdate->setObjectName(QStringLiteral("btnUpdate"));
    btnSave->setObjectName(QStringLiteral("btnSave"));
    // A QDialog makes its push buttons auto-default, so Enter in a line edit would press one;
    // turning that off means Enter presses none of these four.
    for (QPushButton *button : {btnOpenFile, btnClose, btnUpdate, btnSave})
        button->setAutoDefault(false);

    // The path field takes all spare width (stretch 1) while the ... button keeps its own size.
    auto *pathRow = new QHBoxLayout;
    pathRow->addWidget(edtDatabase, 1);
    pathRow->addWidget(btnOpenFile);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("数据库路径："), pathRow);
    // The hidden serverIP row still receives the value read at FormShow, but Save is never given
    // it.
    auto *serverIpLabel = new QLabel(QStringLiteral("serverIP："), this);
    form->addRow(serverIpLabel, edtserverIP);
    // The server address is shown nowhere: the field only carries the key.
    form->setRowVisible(edtserverIP, false);

    auto *modes = new QHBoxLayout(RadioGroup1);
    modes->addWidget(rbClient);
    modes->addWidget(rbServer);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnUpdate);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(RadioGroup1);
    layout->addLayout(buttons);
    resize(460, 180);

    connect(btnOpenFile, &QPushButton::clicked, this, &TfrmConfigIni::btnOpenFileClick);
    connect(btnUpdate, &QPushButton::clicked, this, &TfrmConfigIni::btnUpdateClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmConfigIni::btnSaveClick);
    // 关闭 is the cancel button: Esc reaches it through reject().
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

// Values are loaded on the first show only, so hiding and showing again keeps what the user had
// entered and the editing state.
void TfrmConfigIni::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loaded) {
        m_loaded = true;
        FormShow();
    }
}

// Every control is enabled first, so the form opens ready to edit; after that, setEditing switches
// between editing and locked. If the read fails, nothing is filled in and the end is queued.
void TfrmConfigIni::FormShow()
{
    for (QWidget *control : std::initializer_list<QWidget *>{edtDatabase, btnOpenFile, edtserverIP, RadioGroup1,
                                                             btnClose, btnUpdate, btnSave})
        control->setEnabled(true);
    TConfigIniValues values;
    QString error;
    if (!ConfigWindow::Read(values, &error)) {
        // Closed once the window is up: a window closed while it is being
        // shown would leave its modal loop running.
        QMetaObject::invokeMethod(this, [this, error] { endProgram(error); }, Qt::QueuedConnection);
        return;
    }
    // The path and the hidden serverIP are set as read; then the role flag picks a radio, true
    // checking 服务端 and false 客户端.
    edtDatabase->setText(values.database);
    edtserverIP->setText(values.serverIp);
    (values.serverRole ? rbServer : rbClient)->setChecked(true);
}

// There are two states: editing (fields and 保存 on, 修改 off) and locked (the reverse). 关闭 and
// edtserverIP are untouched, so 关闭 works in both.
void TfrmConfigIni::setEditing(bool editing)
{
    edtDatabase->setEnabled(editing);
    btnOpenFile->setEnabled(editing);
    RadioGroup1->setEnabled(editing);
    btnSave->setEnabled(editing);
    btnUpdate->setEnabled(!editing);
}

// The browser opens in the folder of the current path when that file exists, otherwise in
// ConfigIni::Folder(). ExistingFile mode only lets an existing file be chosen.
void TfrmConfigIni::btnOpenFileClick()
{
    QFileDialog dialog(this, QStringLiteral("数据库文件"));
    dialog.setObjectName(QStringLiteral("dlgOpenDatabase"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(ConfigWindow::DatabaseFileFilter());
    const QFileInfo current(ResolveDatabasePath(edtDatabase->text()));
    dialog.setDirectory(current.exists() ? current.absolutePath() : ConfigIni::Folder());
    // A picked path is stored with native separators; on Windows, for example, C:/db/a.mdb becomes
    // C:\db\a.mdb.
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
        edtDatabase->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

// This only unlocks the form; nothing is read or written until 保存.
void TfrmConfigIni::btnUpdateClick()
{
    setEditing(true);
}

// The form is locked before saving, so a failed save leaves it locked. Only the path and whether
// 服务端 is checked are handed to Save.
void TfrmConfigIni::btnSaveClick()
{
    setEditing(false);
    QString message;
    switch (ConfigWindow::Save(edtDatabase->text(), rbServer->isChecked(), &message)) {
    case ConfigWindow::TSaveResult::Saved:
        m_saved = true;
        // accept goes through the done override, so a successful save also marks the first start
        // as done.
        accept();
        break;
    case ConfigWindow::TSaveResult::DatabaseMissing:
    case ConfigWindow::TSaveResult::WriteFailed:
        // The window stays with editing off: 修改 opens it again.
        UserInteraction::Show(message);
        break;
    case ConfigWindow::TSaveResult::FileMissing:
        // No message is shown here: endProgram shows it, so it appears exactly once.
        endProgram(message);
        break;
    }
}

// This runs at most once. It calls the base done directly, so the override never tries
// MarkConfigured on a file already known to be missing.
void TfrmConfigIni::endProgram(const QString &message)
{
    if (m_mustEnd)
        return;
    m_mustEnd = true;
    UserInteraction::Show(message);
    QDialog::done(QDialog::Rejected);
}

// Before any ordinary close, the configured state is recorded. If the file is missing, the close
// becomes endProgram with result Rejected, whatever result was asked for. Any other failure is
// shown and the close goes on with the asked result.
void TfrmConfigIni::done(int result)
{
    if (!m_mustEnd) {
        QString message;
        bool fileMissing = false;
        if (!ConfigWindow::MarkConfigured(&message, &fileMissing)) {
            if (fileMissing) {
                endProgram(message);
                return;
            }
            UserInteraction::Show(message);
        }
    }
    QDialog::done(result);
}
