/*
 * Routes user messages and yes/no questions to the installed TUserInteraction, falling back to the
 * activity log when none is installed. Also implements the console variant, which prints each line
 * to stderr and logs the same line. Non-plain messages get their caption prefixed.
 */
#include "base/uUserInteraction.h"

#include "base/uLog.h"

#include <QMutex>

#include <atomic>
#include <cstdio>

namespace {

std::atomic<TUserInteraction *> g_current{nullptr};

void printLine(const QString &text)
{
    // One lock shared by every caller, so lines printed from different threads never mix on
    // stderr; the flush makes each line visible at once.
    static QMutex lock;
    QMutexLocker guard(&lock);
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace

QString MessageCaption(TMessageKind kind)
{
    switch (kind) {
    case TMessageKind::Information: return QStringLiteral("提示");
    case TMessageKind::Error: return QStringLiteral("错误");
    case TMessageKind::Plain: break;
    }
    return QStringLiteral("Quellmar");
}

QString QuestionCaption()
{
    return QStringLiteral("操作询问");
}

void TConsoleInteraction::ShowMessage(TMessageKind kind, const QString &text)
{
    // Example: Error with the text "x" gives "错误：x"; a Plain message is printed as given.
    const QString line = kind == TMessageKind::Plain ? text : MessageCaption(kind) + QStringLiteral("：") + text;
    printLine(line);
    WriteLog(line);
}

// The kind is ignored; the line ends with the preset answer, so with the default false it reads
// "操作询问：<question> -> 否".
bool TConsoleInteraction::Ask(const QString &question, TMessageKind)
{
    const QString line = QuestionCaption() + QStringLiteral("：") + question
                         + (m_answer ? QStringLiteral(" -> 是") : QStringLiteral(" -> 否"));
    printLine(line);
    WriteLog(line);
    return m_answer;
}

namespace UserInteraction {

void Install(TUserInteraction *interaction)
{
    g_current.store(interaction);
}

TUserInteraction *Current()
{
    return g_current.load();
}

// Without an installed interaction the text goes to the log bare, with no caption.
void Show(const QString &text, TMessageKind kind)
{
    if (TUserInteraction *interaction = g_current.load())
        interaction->ShowMessage(kind, text);
    else
        WriteLog(text);
}

bool Ask(const QString &question, TMessageKind kind)
{
    if (TUserInteraction *interaction = g_current.load())
        return interaction->Ask(question, kind);
    // The question is still logged before the fixed answer no.
    WriteLog(QuestionCaption() + QStringLiteral("：") + question);
    return false;
}

} // namespace UserInteraction
