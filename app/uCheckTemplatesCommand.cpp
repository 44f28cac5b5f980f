/*
 * Runs the template check from the command line and prints its outcome. It first checks that any
 * schema folder given exists and that xmllint can be found, then starts the runtime without the
 * server role and with quiet interaction. It passes the current profile and schema folder to
 * CheckTemplates and prints each problem and a summary to stdout.
 */
#include "app/uCheckTemplatesCommand.h"

#include "app/uRuntime.h"
#include "base/uSettings.h"
#include "base/uUserInteraction.h"
#include "compose/uTemplateCheck.h"

#include <QDir>
#include <QStandardPaths>

#include <cstdio>

namespace {

// Adds the newline itself and flushes after each line, so the output is not held back in a buffer.
void printLine(FILE *stream, const QString &text)
{
    const QByteArray utf8 = (text + QLatin1Char('\n')).toUtf8();
    std::fwrite(utf8.constData(), 1, size_t(utf8.size()), stream);
    std::fflush(stream);
}

} // namespace

int RunCheckTemplatesCommand(const QString &schemaDir)
{
    // The schema folder and xmllint are checked only when a folder was given; without one, xmllint
    // is never needed.
    if (!schemaDir.isEmpty()) {
        if (!QDir(schemaDir).exists()) {
            printLine(stderr, QStringLiteral("schema folder not found: ") + schemaDir);
            return 2;
        }
        if (QStandardPaths::findExecutable(QStringLiteral("xmllint")).isEmpty()) {
            printLine(stderr, QStringLiteral("xmllint not found: the messages cannot be validated"));
            return 2;
        }
    }
    TQuietInteraction interaction;
    TRuntime runtime(interaction);
    TRuntime::TStartOptions start;
    start.serverRole = false;
    if (!runtime.Start(start)) {
        printLine(stderr, runtime.Failure());
        return 2;
    }
    TTemplateCheckOptions options;
    options.profile = Settings::CurrentProfile();
    options.schemaDir = schemaDir;
    const TTemplateCheckResult result = CheckTemplates(options);

    for (const TTemplateProblem &problem : result.problems)
        printLine(stdout, problem.type + QStringLiteral(": ") + problem.text);
    // Each failing type counts once however many problems it has, so 3 types with 5 problems among
    // 2 of them print "3 types checked: 1 pass, 2 fail, 5 problems".
    const int failed = result.failedTypes();
    printLine(stdout, QStringLiteral("%1 types checked%2: %3 pass, %4 fail, %5 problems")
                          .arg(result.types.size())
                          .arg(schemaDir.isEmpty() ? QString() : QStringLiteral(" with the schemas of ") + schemaDir)
                          .arg(result.types.size() - failed)
                          .arg(failed)
                          .arg(result.problems.size()));
    return failed == 0 ? 0 : 1;
}
