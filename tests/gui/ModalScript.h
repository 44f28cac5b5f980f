#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// A tester at the keyboard of modal windows: each step waits until the
// modal window of the given object name is on top, then acts on it (types,
// clicks). The action runs from the event loop, so a click that opens a
// further modal window does not hold the next step back. A script that has
// not finished in time closes whatever modal window is on top, so a test
// fails instead of hanging.
class ModalScript : public QObject
{
public:
    explicit ModalScript(int timeoutMs = 10000) : m_deadline(timeoutMs)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start(5);
    }

    template <class T>
    ModalScript &on(const QString &objectName, std::function<void(T *)> action)
    {
        m_steps.push_back({objectName, [action](QWidget *w) { action(static_cast<T *>(w)); }});
        return *this;
    }

    bool finished() const { return m_steps.empty() && !m_pending && !m_timedOut; }
    bool timedOut() const { return m_timedOut; }

private:
    struct Step
    {
        QString name;
        std::function<void(QWidget *)> action;
    };

    void poll()
    {
        QWidget *top = QApplication::activeModalWidget();
        if (m_deadline.hasExpired() && !m_steps.empty()) {
            qWarning("ModalScript: gave up waiting for %s; on top: %s", qPrintable(m_steps.front().name),
                     top ? qPrintable(top->objectName() + QLatin1Char(' ') + top->metaObject()->className())
                         : "nothing");
            m_timedOut = true;
            m_steps.clear();
        }
        if (m_timedOut) {
            if (auto *dialog = qobject_cast<QDialog *>(top))
                dialog->reject();
            return;
        }
        if (m_pending || m_steps.empty() || !top || top->objectName() != m_steps.front().name)
            return;
        Step step = m_steps.front();
        m_steps.pop_front();
        m_pending = true;
        QPointer<QWidget> target(top);
        QTimer::singleShot(0, this, [this, target, step] {
            m_pending = false;
            if (target)
                step.action(target);
        });
    }

    QTimer m_timer;
    QDeadlineTimer m_deadline;
    std::deque<Step> m_steps;
    bool m_pending = false;
    bool m_timedOut = false;
};
