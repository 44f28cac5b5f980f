#pragma once

#include <QString>
#include <functional>

// The start-up sequence shared by the desktop program and the headless
// server: configuration file, database, roles, parameters. Steps that need a
// window are handed to hooks; the headless server leaves them empty.
class TStartup
{
public:
    struct Hooks
    {
        // Shows a message the user must read (a message box on the desktop).
        std::function<void(const QString &)> showMessage;
        // Shows the configuration window modally when "configini" is "0".
        std::function<void()> showConfigWindow;
        // Server role: loads the server table (sets AgentPort) and starts the
        // TCP server on AgentPort. False ends the start-up.
        std::function<bool()> startServerRole;
        // Called once the status bar can be filled.
        std::function<void()> refreshStatusBar;
    };

    explicit TStartup(Hooks hooks);

    // Runs the sequence. False when the program must end; the message that
    // says why has gone through showMessage and is kept in failure().
    bool Run();
    const QString &failure() const { return m_failure; }

private:
    bool fail(const QString &message);

    Hooks m_hooks;
    QString m_failure;
};
