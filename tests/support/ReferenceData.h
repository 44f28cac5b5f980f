#pragma once

// Where the CNAPS2 reference tables and published schemas are: beside the
// checkout, in <source folder>/../shared/reference, not part of the
// repository. The build folder's CMakeCache.txt names the source folder;
// QUELLMAR_REFERENCE_DIR names another folder. Tests skip what needs them
// when the folder is absent.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

inline QString ReferenceFolder()
{
    const QString named = qEnvironmentVariable("QUELLMAR_REFERENCE_DIR");
    if (!named.isEmpty())
        return QDir(named).exists() ? QDir::cleanPath(named) : QString();
    QFile cache(QDir(qEnvironmentVariable("QUELLMAR_BIN_DIR")).filePath(QStringLiteral("../CMakeCache.txt")));
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = "Quellmar_SOURCE_DIR:STATIC=";
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        if (!line.startsWith(key))
            continue;
        const QString folder =
            QDir::cleanPath(QString::fromUtf8(line.mid(key.size())) + QStringLiteral("/../shared/reference"));
        return QDir(folder).exists() ? folder : QString();
    }
    return {};
}

// The schema folder of the reference, or empty.
inline QString ReferenceSchemaFolder()
{
    const QString folder = ReferenceFolder();
    return folder.isEmpty() || !QDir(folder + QStringLiteral("/xsd")).exists() ? QString()
                                                                               : folder + QStringLiteral("/xsd");
}

// Validates the XML text, exactly as given, against a schema with xmllint:
// empty when valid, else the first error lines. `ran` is false when xmllint
// is not on this machine.
inline QString SchemaErrors(const QString &xsd, const QString &xml, bool *ran)
{
    const QString xmllint = QStandardPaths::findExecutable(QStringLiteral("xmllint"));
    *ran = !xmllint.isEmpty();
    if (!*ran)
        return {};
    QProcess process;
    process.start(xmllint, {QStringLiteral("--noout"), QStringLiteral("--schema"), xsd, QStringLiteral("-")});
    process.waitForStarted(10000);
    process.write(xml.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return QStringLiteral("xmllint did not finish");
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return {};
    QStringList lines = QString::fromUtf8(process.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeIf([](const QString &line) { return line.endsWith(QStringLiteral("fails to validate")); });
    for (QString &line : lines) {
        line.remove(QRegularExpression(QStringLiteral(R"(\{[^{}]*\})"))); // element names without their namespace
        line.remove(QStringLiteral("Schemas validity error : "));
    }
    const qsizetype more = lines.size() - 3;
    return lines.mid(0, 3).join(QStringLiteral("\n    ")) + (more > 0 ? QStringLiteral(" (%1 more)").arg(more) : QString());
}
