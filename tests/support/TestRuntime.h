#pragma once

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

// A runtime folder for one test: a fresh database made like quellmar-mkdb
// makes it, a configuration file, and the logs, all in a temp folder. The
// process-wide settings and the clock are put back when it goes.
class TestRuntime
{
public:
    // `withDatabase`: also make and open quellmar.db.
    explicit TestRuntime(bool withDatabase = true);
    ~TestRuntime();

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString dir() const { return m_dir.path(); }
    QString databasePath() const { return path(QStringLiteral("quellmar.db")); }

    // Writes quellmar.ini (GBK) with the given "PROGRAM" body lines and makes
    // it the configuration file in use.
    void writeConfig(const QString &programLines) const;
    // Reads a file as GBK text.
    QString readText(const QString &name) const;

    // Fixes the clock at the given time.
    static void freezeClock(const QDateTime &at);

private:
    QTemporaryDir m_dir;
};
