#include "app/uDesktop.h"

#include "app/uRuntime.h"
#include "app/uScenario.h"
#include "base/uLog.h"
#include "gui/uAdminWindows.h"
#include "gui/uEntry.h"
#include "gui/uGuiInteraction.h"
#include "gui/uLogin.h"
#include "gui/uMain.h"

#include <QApplication>
#include <QScreen>
#include <QTimer>

namespace {

// The configuration window of the first start; what it saved is read right
// after it closes, and a cancelled window leaves the file as it was.
void showConfigWindow(QWidget *parent)
{
    RunConfigWindow(parent);
}

void centre(QWidget &window)
{
    if (const QScreen *screen = window.screen()) {
        const QRect area = screen->availableGeometry();
        window.move(area.center() - window.rect().center());
    }
}

} // namespace

int RunDesktop(const QString &scenarioPath)
{
    QApplication::setApplicationName(QStringLiteral("Quellmar"));
    QApplication::setApplicationDisplayName(QStringLiteral("Quellmar"));
    TGuiInteraction interaction;
    if (!scenarioPath.isEmpty()) {
        QString error;
        if (!ApplyScenario(scenarioPath, &error)) {
            WriteLog(error);
            interaction.ShowMessage(TMessageKind::Error, error);
            return 2;
        }
    }
    TRuntime runtime(interaction);
    TfrmMain main;
    interaction.SetParent(&main);
    QObject::connect(&main, &TfrmMain::programMustEnd, qApp, [](int code) { QApplication::exit(code); });
    main.resize(1024, 720);
    centre(main);
    main.show();

    // The start-up sequence runs once the main window is shown; every
    // failure has shown its message when Start gives false.
    bool started = false;
    QTimer::singleShot(0, &main, [&] {
        TRuntime::TStartOptions options;
        options.showConfigWindow = [&main] { showConfigWindow(&main); };
        options.serverTableLoaded = [&main] {
            // The runtime has just loaded the server table.
            auto *console = new TwLogin(&main, false);
            console->show();
        };
        options.refreshStatusBar = [&main] { main.RefreshStatusBar(); };
        started = runtime.Start(options);
        if (!started) {
            QApplication::exit(1);
            return;
        }
        // The control API (off unless configured) serves on a thread of its own.
        QString controlError;
        if (!runtime.StartControlApi(&controlError))
            WriteLog(controlError);
        QTimer::singleShot(1, &main, [&main] {
            if (!RunSignOn(&main))
                QApplication::exit(0);
        });
    });
    const int code = QApplication::exec();
    WaitForConsoleWork();
    runtime.Stop();
    return started ? code : 1;
}
