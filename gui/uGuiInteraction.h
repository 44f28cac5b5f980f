#pragma once

#include "base/uUserInteraction.h"

#include <QPointer>
#include <QWidget>

// The user interaction of the desktop program: message boxes and yes/no
// questions on the GUI thread. A call from another thread is carried over
// to the GUI thread: a message does not wait for the user, a question waits
// for the answer.
class TGuiInteraction : public TUserInteraction
{
public:
    // Dialogs are shown over `parent` while it exists.
    void SetParent(QWidget *parent) { m_parent = parent; }

    void ShowMessage(TMessageKind kind, const QString &text) override;
    bool Ask(const QString &question, TMessageKind kind = TMessageKind::Plain) override;

private:
    void showNow(TMessageKind kind, const QString &text);
    bool askNow(const QString &question, TMessageKind kind);

    QPointer<QWidget> m_parent;
};
