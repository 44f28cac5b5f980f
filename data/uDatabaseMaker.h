#pragma once

#include <QString>
#include <QStringList>

// Making a new, ready-to-use database file: the schema, the seed rows and
// the admin user.

struct MakeDatabaseOptions
{
    QString adminPassword = QStringLiteral("admin");
    bool force = false; // replace an existing file
};

// Creates a database file with the schema and seed rows (the SQL embedded
// under :/db: schema.sql, then seed/*.sql in name order) and the user
// "admin" with a hash of options.adminPassword. False with a message in
// *error when the file exists (and !force), or any statement fails; a
// failure leaves no file behind (an existing file is left alone unless
// force was given).
bool MakeDatabase(const QString &path, const MakeDatabaseOptions &options, QString *error);

// The same with the SQL scripts given as texts, run in order.
bool MakeDatabaseFromScripts(const QString &path, const QStringList &scripts,
                             const MakeDatabaseOptions &options, QString *error);

// The embedded scripts MakeDatabase runs: schema first, then the seed files
// in name order. False with a message when one cannot be read.
bool LoadBuiltInScripts(QStringList *scripts, QString *error);

// Splits an SQL script into statements at every ";" outside quotes and
// comments. "--" comments run to the end of the line, "/* */" comments may
// span lines; quotes inside comments and ";" inside '...' or "..." do not
// count. Statements come back trimmed, without the ";", comments removed;
// empty ones are dropped. A last statement without ";" is kept.
QStringList SplitSqlStatements(const QString &script);
