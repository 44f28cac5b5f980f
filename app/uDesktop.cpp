#include "app/uDesktop.h"

#include "app/uRuntime.h"
#include "gui/uGuiInteraction.h"
#include "gui/uMain.h"

#include <QApplication>
#include <QTimer>

int RunDesktop()
{
    TGuiInteraction interaction;
    TRuntime runtime(interaction);
    TfrmMain main;
    interaction.SetParent(&main);
    main.resize(1024, 720);
    main.show();

    // The start-up sequence runs once the main window is shown.
    bool started = false;
    QTimer::singleShot(0, &main, [&] {
        TRuntime::TStartOptions options;
        options.refreshStatusBar = [&main] { main.RefreshStatusBar(); };
        started = runtime.Start(options);
        if (!started)
            QApplication::exit(1);
    });
    const int code = QApplication::exec();
    runtime.Stop();
    return started ? code : 1;
}
