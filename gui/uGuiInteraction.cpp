/*
 * Shows messages and yes/no questions in QMessageBox over the parent set by SetParent. When none
 * is set, or it has been deleted (QPointer turns null), the active window is used instead. On the
 * GUI thread the box runs directly. From another thread, a message is posted to qApp without
 * waiting, while a question blocks the caller until answered.
 */
#include "gui/uGuiInteraction.h"

#include <QApplication>
#include <QMessageBox>
#include <QThread>

namespace {

// The GUI thread is taken to be the thread the application object lives in.
bool onGuiThread()
{
    return QThread::currentThread() == qApp->thread();
}

} // namespace

void TGuiInteraction::showNow(TMessageKind kind, const QString &text)
{
    QWidget *parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    switch (kind) {
    case TMessageKind::Information:
        QMessageBox::information(parent, MessageCaption(kind), text);
        break;
    case TMessageKind::Error:
        QMessageBox::critical(parent, MessageCaption(kind), text);
        break;
    // Plain uses the information box, with the caption that MessageCaption gives Plain.
    case TMessageKind::Plain:
        QMessageBox::information(parent, MessageCaption(kind), text);
        break;
    }
}

bool TGuiInteraction::askNow(const QString &question, TMessageKind kind)
{
    QWidget *parent = m_parent ? m_parent.data() : QApplication::activeWindow();
    QMessageBox::Icon icon = QMessageBox::Question;
    if (kind == TMessageKind::Information)
        icon = QMessageBox::Information;
    else if (kind == TMessageKind::Error)
        icon = QMessageBox::Critical;
    QMessageBox box(icon, QuestionCaption(), question, QMessageBox::Yes | QMessageBox::No, parent);
    // No is the default button, so Enter declines.
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void TGuiInteraction::ShowMessage(TMessageKind kind, const QString &text)
{
    if (onGuiThread()) {
        showNow(kind, text);
        return;
    }
    // The interaction object must still exist when the posted call runs, since the lambda captures
    // this.
    QMetaObject::invokeMethod(qApp, [this, kind, text] { showNow(kind, text); }, Qt::QueuedConnection);
}

bool TGuiInteraction::Ask(const QString &question, TMessageKind kind)
{
    if (onGuiThread())
        return askNow(question, kind);
    // BlockingQueuedConnection makes the caller wait until the lambda has run, so answer, captured
    // by reference, is set before it is returned.
    bool answer = false;
    QMetaObject::invokeMethod(
        qApp, [this, &answer, question, kind] { answer = askNow(question, kind); }, Qt::BlockingQueuedConnection);
    return answer;
}
