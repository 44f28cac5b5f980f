// quellmar-mkdb: makes a new simulator database file with the schema, the
// seed rows and the admin user.
//
//   quellmar-mkdb PATH [--force] [--admin-password P]

#include "data/uDatabaseMaker.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quellmar-mkdb"));

    QTextStream out(stdout);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Makes a new Quellmar database file with its tables, seed rows and the admin user."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("path"), QStringLiteral("The database file to create."));
    const QCommandLineOption forceOption(QStringLiteral("force"),
                                         QStringLiteral("Replace the file if it exists."));
    const QCommandLineOption passwordOption(QStringLiteral("admin-password"),
                                            QStringLiteral("Password of the user admin (default: admin)."),
                                            QStringLiteral("password"));
    parser.addOption(forceOption);
    parser.addOption(passwordOption);

    // parse() rather than process(): a bad option prints the error and the help to stderr and
    // gives 1, and the lines below handle help themselves, printing to stdout and giving 0.
    if (!parser.parse(QCoreApplication::arguments())) {
        err << "quellmar-mkdb: " << parser.errorText() << "\n\n" << parser.helpText();
        return 1;
    }
    if (parser.isSet(QStringLiteral("help")) || parser.isSet(QStringLiteral("help-all"))) {
        out << parser.helpText();
        return 0;
    }
    const QStringList positional = parser.positionalArguments();
    // No path, or more than one, is refused before anything is made.
    if (positional.size() != 1) {
        err << "quellmar-mkdb: give exactly one database path\n\n" << parser.helpText();
        return 1;
    }

    // Made absolute so the existence check, MakeDatabase and the printed path all use the same
    // full path.
    const QString path = QFileInfo(positional.first()).absoluteFilePath();
    MakeDatabaseOptions options;
    options.force = parser.isSet(forceOption);
    // Without the option, adminPassword keeps the default that MakeDatabaseOptions gives it.
    if (parser.isSet(passwordOption))
        options.adminPassword = parser.value(passwordOption);

    // QFileInfo::exists follows links and is false for a dangling one; the isSymLink test also
    // refuses such a link, so without --force no existing name is replaced.
    if (!options.force && (QFileInfo::exists(path) || QFileInfo(path).isSymLink())) {
        err << "quellmar-mkdb: " << path << " already exists; use --force to replace it\n";
        return 1;
    }

    QString error;
    if (!MakeDatabase(path, options, &error)) {
        err << "quellmar-mkdb: " << error << "\n";
        return 1;
    }
    // On success only the absolute path is printed to stdout, where a script can capture it.
    out << path << "\n";
    return 0;
}
