/*
 * Holds two user-management dialogs. TfrmUser lists the stored user names, with a masked password
 * column, and adds, changes and deletes users through the uUsers functions. Each of these returns
 * a TUserChange: its message is shown, and its flags decide whether the list is reread.
 * TfrmUserAdd takes a name and a password and will not close until CheckUserEntry reports no
 * problem. RefreshGrid rebuilds the rows from UserNames and keeps the selected user wherever that
 * user is still listed.
 */
#include "gui/uUser.h"

#include "base/uUserInteraction.h"
#include "workbench/uUsers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

void report(const TUserChange &change)
{
    // An empty message shows nothing. Otherwise the information flag picks the Information kind
    // over Plain.
    if (!change.message.isEmpty())
        UserInteraction::Show(change.message,
                              change.information ? TMessageKind::Information : TMessageKind::Plain);
}

} // namespace

TfrmUser::TfrmUser(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmUser"));
    setWindowTitle(QStringLiteral("用户管理"));
    // Starts with no rows and two columns; cells cannot be typed into.
    grdUser = new QTableWidget(0, 2, this);
    grdUser->setObjectName(QStringLiteral("grdUser"));
    grdUser->setHorizontalHeaderLabels({QStringLiteral("用户名"), QStringLiteral("密码")});
    grdUser->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdUser->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdUser->setSelectionMode(QAbstractItemView::SingleSelection);
    grdUser->horizontalHeader()->setStretchLastSection(true);
    grdUser->verticalHeader()->hide();

    btnAdd = new QPushButton(QStringLiteral("新增"), this);
    btnEdit = new QPushButton(QStringLiteral("修改"), this);
    btnDelete = new QPushButton(QStringLiteral("删除"), this);
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    for (QPushButton *button : {btnAdd, btnEdit, btnDelete, btnClose}) {
        // No button becomes the default when focused, so Enter does not press one by chance.
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grdUser);
    layout->addLayout(buttons);
    resize(420, 320);

    connect(btnAdd, &QPushButton::clicked, this, &TfrmUser::btnAddClick);
    connect(btnEdit, &QPushButton::clicked, this, &TfrmUser::btnEditClick);
    connect(btnDelete, &QPushButton::clicked, this, &TfrmUser::btnDeleteClick);
    // Changes are applied at once, so closing has nothing left to save.
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    RefreshGrid();
}

void TfrmUser::RefreshGrid()
{
    // The selected name is read before the rows are replaced.
    const QString keep = currentUser();
    const QStringList names = UserNames();
    grdUser->setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        grdUser->setItem(row, 0, new QTableWidgetItem(names.at(row)));
        // Every row shows the same mask, never a stored value.
        grdUser->setItem(row, 1, new QTableWidgetItem(kPasswordMask));
    }
    const int again = int(names.indexOf(keep));
    // With names a, b, c and b selected, row 1 is selected again. If b is gone, row 0 is selected.
    // An empty list gives -1, which clears the current cell.
    grdUser->setCurrentCell(again >= 0 ? again : (names.isEmpty() ? -1 : 0), 0);
}

QString TfrmUser::currentUser() const
{
    const int row = grdUser->currentRow();
    // With no current row or no item, the result is an empty string.
    const QTableWidgetItem *item = row >= 0 ? grdUser->item(row, 0) : nullptr;
    return item ? item->text() : QString();
}

void TfrmUser::btnAddClick()
{
    // An empty name opens the dialog in add mode.
    TfrmUserAdd entry(QString(), this);
    if (entry.exec() != QDialog::Accepted)
        return;
    const TUserChange change = AddUser(entry.edtUserName->text(), entry.edtPassWord->text());
    report(change);
    // The list is reread when the change was done and also when it only carries information.
    if (change.done || change.information)
        RefreshGrid();
}

void TfrmUser::btnEditClick()
{
    // Nothing happens when no row is selected.
    if (grdUser->rowCount() == 0 || grdUser->currentRow() < 0)
        return;
    const QString user = currentUser();
    // For a protected user no dialog opens. ChangePassword is called with an empty password, only
    // its message is shown, and the list is not reread.
    if (IsProtectedUser(user)) {
        report(ChangePassword(user, QString()));
        return;
    }
    // Passing the name opens the dialog in change mode; only its password is used.
    TfrmUserAdd entry(user, this);
    if (entry.exec() != QDialog::Accepted)
        return;
    const TUserChange change = ChangePassword(user, entry.edtPassWord->text());
    report(change);
    if (change.done)
        RefreshGrid();
}

void TfrmUser::btnDeleteClick()
{
    if (grdUser->rowCount() == 0 || grdUser->currentRow() < 0)
        return;
    // The delete runs at once on the selected name; the list is reread only when it is done.
    const TUserChange change = DeleteUser(currentUser());
    report(change);
    if (change.done)
        RefreshGrid();
}

TfrmUserAdd::TfrmUserAdd(const QString &userName, QWidget *parent)
    : QDialog(parent)
{
    // A non-empty name means change mode, in which the name cannot be edited.
    const bool changing = !userName.isEmpty();
    setObjectName(QStringLiteral("frmUserAdd"));
    setWindowTitle(changing ? QStringLiteral("修改") : QStringLiteral("新增"));
    edtUserName = new QLineEdit(userName, this);
    edtUserName->setObjectName(QStringLiteral("edtUserName"));
    edtUserName->setReadOnly(changing);
    // The stored hash cannot be shown: a change types the new password.
    edtPassWord = new QLineEdit(this);
    edtPassWord->setObjectName(QStringLiteral("edtPassWord"));
    edtPassWord->setEchoMode(QLineEdit::Password);
    btnOk = new QPushButton(QStringLiteral("确定"), this);
    // Enter presses 确定, even while the focus is in a field.
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("取消"), this);
    btnCancel->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户名："), edtUserName);
    form->addRow(QStringLiteral("密码："), edtPassWord);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // In change mode the name is fixed, so typing starts in the password.
    if (changing)
        edtPassWord->setFocus();

    connect(btnOk, &QPushButton::clicked, this, &TfrmUserAdd::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmUserAdd::btnOkClick()
{
    // An empty problem string means the entry is acceptable.
    const QString problem = CheckUserEntry(edtUserName->text(), edtPassWord->text());
    if (problem.isEmpty()) {
        accept();
        return;
    }
    // The focus goes to the name when it is blank after trimming, otherwise to the password.
    UserInteraction::Show(problem);
    (edtUserName->text().trimmed().isEmpty() ? edtUserName : edtPassWord)->setFocus();
}
