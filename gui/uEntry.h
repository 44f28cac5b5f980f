#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// The sign-on window "用户登录", shown modally once at every start. 登录
// (Enter) checks the user; 退出 (Esc) ends the program. No close box.
class TfrmEntry : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmEntry(QWidget *parent = nullptr);

    QLineEdit *edtUserName;
    QLineEdit *edtPassword;
    QPushButton *Button1; // 登录
    QPushButton *Button2; // 退出

private:
    void Button1Click();
};

// Shows the sign-on window modally. True once a user signed on; false when
// the tester chose 退出 (the caller ends the program). In the client role a
// successful sign-on loads the server table and tests the agent endpoint
// in the background, reporting "连接主机成功" or "连接主机失败,错误描述:...".
bool RunSignOn(QWidget *parent);
