#pragma once

#include <QDialog>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// 基础配置维护: the database file and the role, written into the
// configuration file. Shown at the first start and from the menu; whenever
// it closes it marks the first start as done ("configini" = "1").
class TfrmConfigIni : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmConfigIni(QWidget *parent = nullptr);

    // True once 保存 has written the file.
    bool Saved() const { return m_saved; }
    // The configuration file was missing: its message has been shown and the
    // program must end.
    bool MustEndProgram() const { return m_mustEnd; }

    void done(int result) override;

    QLineEdit *edtDatabase;
    QPushButton *btnOpenFile;
    QLineEdit *edtserverIP;
    QGroupBox *RadioGroup1;
    QRadioButton *rbClient; // "客户端", item 0
    QRadioButton *rbServer; // "服务端", item 1
    QPushButton *btnClose;
    QPushButton *btnUpdate;
    QPushButton *btnSave;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void FormShow();
    void btnOpenFileClick();
    void btnUpdateClick();
    void btnSaveClick();
    void setEditing(bool editing);
    void endProgram(const QString &message);

    bool m_loaded = false;
    bool m_saved = false;
    bool m_mustEnd = false;
};
