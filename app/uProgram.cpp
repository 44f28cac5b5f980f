// Entry point of the simulator. "--headless" runs the server role without
// windows; "--send FILE" sends one message file and ends; "--compose TYPE
// [--seqno N] [--cmt]" prints a composed message and ends; "--check-templates
// [--schemas DIR]" checks the message templates and ends; "--config FILE"
// reads another configuration file, beside which the logs and the receipt
// settings then live. "--scenario FILE" applies a scenario file (receipt
// settings and fault rules) before the start, with or without windows.

#include "app/uCheckTemplatesCommand.h"
#include "app/uComposeCommand.h"
#include "app/uDesktop.h"
#include "app/uHeadless.h"
#include "app/uSendCommand.h"
#include "base/uConfigIni.h"
#include "base/uLog.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cstring>
#include <memory>

namespace {

// The desktop program needs a QApplication; everything else runs on a
// QCoreApplication and needs no display.
bool wantsWindows(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        for (const char *option : {"--headless", "--send", "--compose", "--check-templates", "--help", "-h"})
            if (std::strcmp(argv[i], option) == 0 || std::strncmp(argv[i], "--send=", 7) == 0
                || std::strncmp(argv[i], "--compose=", 10) == 0)
                return false;
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Without TZ, the C library looks at the zone file again on every
    // local-time conversion (each log line's stamp); naming the file once
    // spares a file-system lookup per stamp.
    if (!qEnvironmentVariableIsSet("TZ") && QFile::exists(QStringLiteral("/etc/localtime")))
        qputenv("TZ", ":/etc/localtime");
    const bool windows = wantsWindows(argc, argv);
    std::unique_ptr<QCoreApplication> app = windows ? std::make_unique<QApplication>(argc, argv)
                                                    : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quellmar"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Quellmar: CNAPS2 central-side simulator"));
    parser.addHelpOption();
    const QCommandLineOption headless(QStringLiteral("headless"), QStringLiteral("Run without windows."));
    const QCommandLineOption config(QStringLiteral("config"), QStringLiteral("Configuration file to use."),
                                    QStringLiteral("FILE"));
    const QCommandLineOption send(QStringLiteral("send"), QStringLiteral("Send one message file and end."),
                                  QStringLiteral("FILE"));
    parser.addOption(headless);
    parser.addOption(config);
    parser.addOption(send);
    const QCommandLineOption compose(QStringLiteral("compose"),
                                     QStringLiteral("Print the message composed for TYPE and end."),
                                     QStringLiteral("TYPE"));
    const QCommandLineOption seqno(QStringLiteral("seqno"), QStringLiteral("With --compose: the stored draft N."),
                                   QStringLiteral("N"));
    const QCommandLineOption cmt(QStringLiteral("cmt"), QStringLiteral("With --compose: a first-generation CMT type."));
    parser.addOption(compose);
    parser.addOption(seqno);
    parser.addOption(cmt);
    const QCommandLineOption checkTemplates(QStringLiteral("check-templates"),
                                            QStringLiteral("Check the message templates and end."));
    const QCommandLineOption schemas(QStringLiteral("schemas"),
                                     QStringLiteral("With --check-templates: validate against the schemas in DIR."),
                                     QStringLiteral("DIR"));
    const QCommandLineOption scenario(QStringLiteral("scenario"),
                                      QStringLiteral("Apply the scenario FILE (receipt settings, fault "
                                                     "rules, seed) before the start."),
                                      QStringLiteral("FILE"));
    parser.addOption(scenario);
    parser.addOption(checkTemplates);
    parser.addOption(schemas);
    parser.process(*app);

    if (parser.isSet(config))
        ConfigIni::SetPath(parser.value(config));
    Logs::setBaseDir(ConfigIni::Folder());
    SetLogEcho(false);

    if (parser.isSet(send))
        return RunSendCommand(parser.value(send));
    if (parser.isSet(compose))
        return RunComposeCommand({parser.value(compose), parser.value(seqno), parser.isSet(cmt)});
    if (parser.isSet(checkTemplates))
        return RunCheckTemplatesCommand(parser.value(schemas));
    if (!windows)
        return RunHeadless(parser.value(scenario));
    return RunDesktop(parser.value(scenario));
}
