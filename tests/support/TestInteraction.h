#pragma once

#include "base/uUserInteraction.h"

#include <QMutex>
#include <QStringList>

#include <deque>

// The user as a test plays it: every message shown is recorded (from any
// thread), and questions are answered from a script (no when it runs out).
class TestInteraction : public TUserInteraction
{
public:
    struct TShown
    {
        TMessageKind kind;
        QString text;
    };

    void ShowMessage(TMessageKind kind, const QString &text) override
    {
        QMutexLocker guard(&m_lock);
        m_shown.append({kind, text});
    }

    bool Ask(const QString &question, TMessageKind kind = TMessageKind::Plain) override
    {
        QMutexLocker guard(&m_lock);
        m_asked.append(question);
        m_askedKinds.append(kind);
        if (m_answers.empty())
            return false;
        const bool answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    }

    // The texts shown so far, oldest first.
    QStringList shown()
    {
        QMutexLocker guard(&m_lock);
        QStringList texts;
        for (const TShown &entry : m_shown)
            texts.append(entry.text);
        return texts;
    }
    QList<TShown> shownWithKinds()
    {
        QMutexLocker guard(&m_lock);
        return m_shown;
    }
    QStringList asked()
    {
        QMutexLocker guard(&m_lock);
        return m_asked;
    }
    // The kinds of the questions asked, in the order of asked().
    QList<TMessageKind> askedKinds()
    {
        QMutexLocker guard(&m_lock);
        return m_askedKinds;
    }
    void clear()
    {
        QMutexLocker guard(&m_lock);
        m_shown.clear();
        m_asked.clear();
        m_askedKinds.clear();
    }
    // The answers to the next questions, in order.
    void answerNext(std::initializer_list<bool> answers)
    {
        QMutexLocker guard(&m_lock);
        m_answers.insert(m_answers.end(), answers);
    }

private:
    QMutex m_lock;
    QList<TShown> m_shown;
    QStringList m_asked;
    QList<TMessageKind> m_askedKinds;
    std::deque<bool> m_answers;
};
