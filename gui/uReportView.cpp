/*
 * Implements the preview dialog. A memo with no line wrap holds the message text: SetText fills
 * it, and Text reads it back with CR LF line ends. 发送 hands that text to TSendWorker and closes
 * the dialog at once, without waiting for the result. 保存 asks for a file name, forces the
 * extension that fits the engine kind, and writes GBK.
 */
#include "gui/uReportView.h"

#include "base/uGbk.h"
#include "base/uUserInteraction.h"
#include "gui/uSendWorker.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TfrmReportView::TfrmReportView(TEngineKind kind, QWidget *parent) : QDialog(parent), m_kind(kind)
{
    setObjectName(QStringLiteral("frmReportView"));
    setWindowTitle(QStringLiteral("预览"));
    resize(760, 520);
    memo = new TMyMemo(this);
    memo->setObjectName(QStringLiteral("memo"));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    btnSend = new QPushButton(QStringLiteral("发送"), this);
    btnSend->setObjectName(QStringLiteral("btnSend"));
    btnSave = new QPushButton(QStringLiteral("保存"), this);
    btnSave->setObjectName(QStringLiteral("btnSave"));
    btnClose = new QPushButton(QStringLiteral("关闭"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnSend);
    buttons->addWidget(btnSave);
    buttons->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(memo);
    layout->addLayout(buttons);
    connect(btnSend, &QPushButton::clicked, this, &TfrmReportView::btnSendClick);
    connect(btnSave, &QPushButton::clicked, this, &TfrmReportView::btnSaveClick);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmReportView::SetText(const QString &text)
{
    memo->setPlainText(text);
}

QString TfrmReportView::Text() const
{
    // The memo's lines, each ended with CR LF.
    QString text;
    // Splitting on '\n' gives one more piece than there are newlines, so "a\nb" becomes
    // "a\r\nb\r\n" and "a\n" becomes "a\r\n\r\n".
    for (const QString &line : memo->toPlainText().split(QLatin1Char('\n')))
        text += line + QStringLiteral("\r\n");
    return text;
}

QString TfrmReportView::extension() const
{
    return m_kind == TEngineKind::Xml ? QStringLiteral(".xml") : QStringLiteral(".txt");
}

QString TfrmReportView::TargetFileName(const QString &chosen) const
{
    const QFileInfo info(chosen);
    // QFileInfo gives the last suffix only. "a.b.xml" keeps ".xml"; "out.txt" or "out" becomes
    // "out.xml" for XML. The comparison is case-sensitive, so "out.XML" becomes "out.xml".
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    if (suffix == extension())
        return chosen;
    return chosen.left(chosen.size() - suffix.size()) + extension();
}

bool TfrmReportView::SaveTo(const QString &fileName)
{
    QFile file(fileName);
    // A failed open and a write that returns -1 both show the file's error string.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(Gbk::encode(Text())) < 0) {
        UserInteraction::Show(file.errorString(), TMessageKind::Error);
        return false;
    }
    return true;
}

void TfrmReportView::btnSendClick()
{
    // The dialog closes at once; the send goes on in the background and its result is not awaited
    // here.
    TSendWorker::Start(Text(), m_kind);
    accept();
}

void TfrmReportView::btnSaveClick()
{
    // Only the part before '|' goes to the dialog as its filter.
    const QString filter = m_kind == TEngineKind::Xml ? QStringLiteral("*.xml|*.xml") : QStringLiteral("*.txt|*.txt");
    const QString chosen = QFileDialog::getSaveFileName(this, QString(), QString(),
                                                        filter.section(QLatin1Char('|'), 0, 0));
    // An empty name means the dialog was cancelled: nothing is written.
    if (chosen.isEmpty())
        return;
    SaveTo(TargetFileName(chosen));
}
