#pragma once

#include "app/uRuntime.h"
#include "TestInteraction.h"

#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

#include <memory>

class TTransport;

// A runtime folder for one test: a fresh database made like quellmar-mkdb
// makes it, a configuration file, and the logs, all in a temp folder, with
// the program's runtime over it (its transport, user interaction and
// events). Everything process-wide is put back when it goes.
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
    // Runs a statement on a connection of its own, as another program would
    // (committed when it returns); false when it could not.
    bool execElsewhere(const QString &sql) const;

    TRuntime &runtime() { return *m_runtime; }
    TTransport &transport();
    TestInteraction &interaction() { return m_interaction; }

    // Fixes the clock at the given time.
    static void freezeClock(const QDateTime &at);

private:
    QTemporaryDir m_dir;
    TestInteraction m_interaction;
    std::unique_ptr<TRuntime> m_runtime;
};
