#pragma once

#include <QString>

// How the program speaks to the person using it. Work the user started
// reports in message boxes of three kinds; questions are answered yes or no.
// The desktop shows real dialogs on the GUI thread, the headless program
// writes stderr and the activity log, tests record the calls and script the
// answers.
enum class TMessageKind {
    Plain,       // a plain message box
    Information, // caption "提示"
    Error,       // caption "错误"
};

// The caption of a message box of the kind ("Quellmar" for plain ones), and
// the caption of a question ("操作询问").
QString MessageCaption(TMessageKind kind);
QString QuestionCaption();

class TUserInteraction
{
public:
    virtual ~TUserInteraction() = default;

    // Shows a message; may be called from any thread, never waits for the
    // user when called off the thread that shows it.
    virtual void ShowMessage(TMessageKind kind, const QString &text) = 0;
    // Asks a yes/no question; true for yes. The kind chooses the box's
    // icon: a question mark for Plain, else the icon of the message kind.
    virtual bool Ask(const QString &question, TMessageKind kind = TMessageKind::Plain) = 0;
};

// Writes each message to stderr and the activity log; answers every
// question with the answer it was given (no, unless told otherwise).
class TConsoleInteraction : public TUserInteraction
{
public:
    explicit TConsoleInteraction(bool answer = false) : m_answer(answer) {}
    void ShowMessage(TMessageKind kind, const QString &text) override;
    bool Ask(const QString &question, TMessageKind kind = TMessageKind::Plain) override;

private:
    bool m_answer;
};

// Shows nothing and answers every question no: for commands that report
// what went wrong in their own words (the composer prints the engine's last
// message).
class TQuietInteraction : public TUserInteraction
{
public:
    void ShowMessage(TMessageKind, const QString &) override {}
    bool Ask(const QString &, TMessageKind = TMessageKind::Plain) override { return false; }
};

// The interaction of the running program. Without one installed, messages
// go to the activity log and questions are answered no.
namespace UserInteraction {

void Install(TUserInteraction *interaction);
TUserInteraction *Current();

void Show(const QString &text, TMessageKind kind = TMessageKind::Plain);
bool Ask(const QString &question, TMessageKind kind = TMessageKind::Plain);

} // namespace UserInteraction
