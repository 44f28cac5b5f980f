#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The user maintenance window "用户管理": a read-only grid of the users
// (the password column shows a mask) and 新增, 修改, 删除, 关闭.
class TfrmUser : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmUser(QWidget *parent = nullptr);

    QTableWidget *grdUser;
    QPushButton *btnAdd;
    QPushButton *btnEdit;
    QPushButton *btnDelete;
    QPushButton *btnClose;

    // Fills the grid from userTable.
    void RefreshGrid();

private:
    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    QString currentUser() const;
};

// The entry dialog of a user: caption "新增", or "修改" with the name fixed.
class TfrmUserAdd : public QDialog
{
    Q_OBJECT

public:
    // An empty `userName` adds a user; otherwise the user's password is
    // changed.
    explicit TfrmUserAdd(const QString &userName = {}, QWidget *parent = nullptr);

    QLineEdit *edtUserName;
    QLineEdit *edtPassWord;
    QPushButton *btnOk;
    QPushButton *btnCancel;

private:
    void btnOkClick();
};
