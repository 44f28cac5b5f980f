#pragma once

#include <QDialog>

class QComboBox;
class QPushButton;

// 仿真行切换: makes the chosen bank the one in use. 确定 counts as a switch
// even when the bank in use is chosen again.
class TfrmBankExchange : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmBankExchange(QWidget *parent = nullptr);

    // True once 确定 has switched the bank.
    bool Changed() const { return m_changed; }

    QComboBox *cmbBank;
    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void btnOKClick();

    bool m_changed = false;
    bool m_filled = false;
};
