// Entry point of the simulator. "--headless" runs the server role without
// windows; "--config FILE" reads another configuration file, beside which the
// logs and the receipt settings then live.

#include "app/uConfigIni.h"
#include "app/uHeadless.h"
#include "app/uLog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quellmar"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quellmar: CNAPS2 central-side simulator"));
    parser.addHelpOption();
    const QCommandLineOption headless(QStringLiteral("headless"), QStringLiteral("Run without windows."));
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Configuration file to use."),
                                    QStringLiteral("FILE"));
    parser.addOption(headless);
    parser.addOption(config);
    parser.process(app);

    if (parser.isSet(config))
        ConfigIni::SetPath(parser.value(config));
    Logs::setBaseDir(ConfigIni::Folder());
    SetLogEcho(false);

    if (!parser.isSet(headless))
        std::fprintf(stderr, "This build has no desktop windows yet: running without windows.\n");
    return RunHeadless();
}
