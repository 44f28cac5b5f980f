#pragma once

#include "gui/uMyMemo.h"
#include "workbench/uMessageMembers.h"

#include <QDialog>

class QPushButton;

// The raw view of a built message ("预览"): the text in a memo the tester
// may edit (selected text moves by dragging it), 发送 (the memo's text as it
// stands, then the view closes), 保存 (to an .xml file, or .txt for CMT) and
// 关闭.
class TfrmReportView : public QDialog
{
    Q_OBJECT

public:
    TfrmReportView(TEngineKind kind, QWidget *parent = nullptr);

    void SetText(const QString &text);
    QString Text() const;
    // The file the text goes to for a chosen name: the extension made
    // exactly ".xml" (".txt" for CMT).
    QString TargetFileName(const QString &chosen) const;
    // Writes the memo's lines, each ended with CR LF, in GBK; false (and the
    // error shown) when the file cannot be written.
    bool SaveTo(const QString &fileName);

    TMyMemo *memo;
    QPushButton *btnSend;
    QPushButton *btnSave;
    QPushButton *btnClose;

private:
    void btnSendClick();
    void btnSaveClick();
    QString extension() const;

    TEngineKind m_kind;
};
