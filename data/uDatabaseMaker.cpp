/*
 * Builds a new SQLite database file from SQL scripts. The built-in scripts are the resource schema
 * file and then the sorted seed files; each is split into statements, and all of them run together
 * with an admin user insert in one transaction on a private connection. The file is made under a
 * hidden temporary name in the target folder and switched to WAL. Its leftover side files are
 * removed, and only then is it renamed onto the target, removing an existing file first when
 * forced. Every failure returns false with a message and deletes the temporary file and its side
 * files.
 */
#include "data/uDatabaseMaker.h"

#include "data/uPasswordHash.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

namespace {

const QString kSchemaResource = QStringLiteral(":/db/schema.sql");
const QString kSeedResourceDir = QStringLiteral(":/db/seed");

// A random UUID without braces, used to make connection names and temporary file names unique per
// call.
QString NewToken()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

// The files SQLite may keep beside a database: a stale one next to a new
// database would be taken for its journal.
QStringList SideFiles(const QString &path)
{
    // The side-file names are the database path with a suffix appended, e.g. "x.db" gives
    // "x.db-wal", "x.db-shm" and "x.db-journal".
    return {path + QStringLiteral("-wal"), path + QStringLiteral("-shm"),
            path + QStringLiteral("-journal")};
}

// Removal results are ignored, so files that do not exist are simply skipped.
void RemoveWithSideFiles(const QString &path)
{
    QFile::remove(path);
    for (const QString &side : SideFiles(path))
        QFile::remove(side);
}

// Collapses whitespace runs to single spaces and cuts the text to 200 characters plus "...", so a
// failing statement fits in the error message.
QString Shorten(const QString &statement)
{
    const QString flat = statement.simplified();
    return flat.size() > 200 ? flat.left(200) + QStringLiteral("...") : flat;
}

// Runs every statement and the admin insert in one transaction, then
// switches the file to WAL. The database must be open.
bool FillDatabase(QSqlDatabase &db, const QStringList &scripts,
                  const MakeDatabaseOptions &options, QString *error)
{
    if (!db.transaction()) {
        *error = QStringLiteral("cannot start a transaction: %1").arg(db.lastError().text());
        return false;
    }
    // Every failure after the transaction began rolls it back, so a half-run script leaves no rows
    // behind.
    auto fail = [&](const QString &message) {
        *error = message;
        db.rollback();
        return false;
    };

    for (int i = 0; i < scripts.size(); ++i) {
        // Scripts run in the given order and each script's statements in text order; the first
        // failing statement stops everything.
        for (const QString &statement : SplitSqlStatements(scripts[i])) {
            QSqlQuery query(db);
            if (!query.exec(statement)) {
                return fail(QStringLiteral("statement failed: %1\n  in: %2")
                                .arg(query.lastError().text(), Shorten(statement)));
            }
        }
    }

    const QString hash = HashPassword(options.adminPassword);
    // An empty hash counts as a failure and aborts the build rather than storing an unusable
    // password.
    if (hash.isEmpty())
        return fail(QStringLiteral("cannot hash the admin password (no random bytes)"));
    {
        QSqlQuery query(db);
        // The hash is bound rather than spliced, so whatever characters it holds reach the table
        // unchanged.
        query.prepare(QStringLiteral("insert into userTable (username, pass) values (?, ?)"));
        query.addBindValue(QStringLiteral("admin"));
        query.addBindValue(hash);
        if (!query.exec())
            return fail(QStringLiteral("cannot add the admin user: %1").arg(query.lastError().text()));
    }

    if (!db.commit())
        return fail(QStringLiteral("cannot commit: %1").arg(db.lastError().text()));

    QSqlQuery wal(db);
    if (!wal.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !wal.next()
        || wal.value(0).toString().compare(QStringLiteral("wal"), Qt::CaseInsensitive) != 0) {
        *error = QStringLiteral("cannot switch the database to WAL: %1").arg(wal.lastError().text());
        return false;
    }
    return true;
}

// Makes the database at tempPath on a connection of its own.
bool BuildFile(const QString &tempPath, const QStringList &scripts,
               const MakeDatabaseOptions &options, QString *error)
{
    // A fresh connection name per call keeps this build apart from every other connection the
    // process holds.
    const QString connection = QStringLiteral("quellmar-mkdb-") + NewToken();
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(tempPath);
        if (!db.open()) {
            *error = QStringLiteral("cannot create %1: %2").arg(tempPath, db.lastError().text());
        } else {
            ok = FillDatabase(db, scripts, options, error);
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(connection);
    return ok;
}

} // namespace

QStringList SplitSqlStatements(const QString &script)
{
    QStringList statements;
    QString current;
    const qsizetype n = script.size();
    qsizetype i = 0;
    // Adds the collected text as a statement only when it is not blank after trimming, then starts
    // anew; this is what drops empty statements such as those in ";;".
    auto flush = [&]() {
        const QString trimmed = current.trimmed();
        if (!trimmed.isEmpty())
            statements.append(trimmed);
        current.clear();
    };

    while (i < n) {
        const QChar c = script[i];
        const QChar next = i + 1 < n ? script[i + 1] : QChar();
        if (c == u'\'' || c == u'"' || c == u'[') {
            // Quoted text or identifier: copy through to the closing mark. A
            // doubled quote inside is an escaped quote and simply reopens.
            const QChar close = c == u'[' ? QChar(u']') : c;
            qsizetype end = script.indexOf(close, i + 1);
            // An unclosed quote runs to the end of the script and is copied whole.
            if (end < 0)
                end = n - 1;
            current += QStringView(script).mid(i, end - i + 1);
            i = end + 1;
        } else if (c == u'-' && next == u'-') {
            const qsizetype end = script.indexOf(u'\n', i);
            // The newline itself is kept, so the words on either side of the comment stay apart.
            i = end < 0 ? n : end; // keep the line break
        } else if (c == u'/' && next == u'*') {
            const qsizetype end = script.indexOf(QStringLiteral("*/"), i + 2);
            current += u' ';
            i = end < 0 ? n : end + 2;
        } else if (c == u';') {
            flush();
            ++i;
        } else {
            current += c;
            ++i;
        }
    }
    // Text after the last ";" becomes the final statement.
    flush();
    return statements;
}

bool LoadBuiltInScripts(QStringList *scripts, QString *error)
{
    QStringList files{kSchemaResource};
    QStringList seeds;
    // The iterator gives no defined order, so seed paths are sorted before they run, always after
    // the schema.
    QDirIterator it(kSeedResourceDir, {QStringLiteral("*.sql")}, QDir::Files);
    while (it.hasNext())
        seeds.append(it.next());
    seeds.sort();
    files += seeds;

    // When a file cannot be read, the scripts read before it stay in the list.
    scripts->clear();
    for (const QString &file : files) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("cannot read %1: %2").arg(file, f.errorString());
            return false;
        }
        scripts->append(QString::fromUtf8(f.readAll()));
    }
    return true;
}

bool MakeDatabase(const QString &path, const MakeDatabaseOptions &options, QString *error)
{
    QString localError;
    // A null error pointer is pointed at a local string, so every failure path can write its
    // message without checking.
    if (!error)
        error = &localError;
    QStringList scripts;
    if (!LoadBuiltInScripts(&scripts, error))
        return false;
    return MakeDatabaseFromScripts(path, scripts, options, error);
}

bool MakeDatabaseFromScripts(const QString &path, const QStringList &scripts,
                             const MakeDatabaseOptions &options, QString *error)
{
    QString localError;
    if (!error)
        error = &localError;

    if (path.isEmpty()) {
        *error = QStringLiteral("no database path given");
        return false;
    }
    if (options.adminPassword.isEmpty()) {
        *error = QStringLiteral("the admin password must not be empty");
        return false;
    }

    const QFileInfo target(path);
    const QString finalPath = target.absoluteFilePath();
    // A dangling symbolic link reports as not existing, so isSymLink makes it count as an existing
    // target too.
    const bool exists = target.exists() || target.isSymLink();
    if (exists && !options.force) {
        *error = QStringLiteral("%1 already exists").arg(finalPath);
        return false;
    }
    if (exists && target.isDir()) {
        *error = QStringLiteral("%1 is a folder").arg(finalPath);
        return false;
    }
    const QDir folder = target.absoluteDir();
    if (!folder.exists()) {
        *error = QStringLiteral("folder %1 does not exist").arg(folder.path());
        return false;
    }

    // Build beside the target and move it into place only when complete, so
    // a failure leaves neither a half-made database nor a damaged old one.
    const QString tempPath =
        folder.filePath(QStringLiteral(".%1.making-%2").arg(target.fileName(), NewToken()));
    // The temporary file sits hidden in the target folder with a random token in its name, so the
    // final rename stays within one folder and concurrent makes do not collide.
    if (!BuildFile(tempPath, scripts, options, error)) {
        RemoveWithSideFiles(tempPath);
        return false;
    }
    // Side files left by the closed build connection would otherwise stay behind under the
    // temporary name.
    for (const QString &side : SideFiles(tempPath))
        QFile::remove(side);

    // The old file is removed only after the new one is complete, so a failed build never costs
    // the existing database.
    if (options.force) {
        // The old file's journal files must go with it.
        if (exists && !QFile::remove(finalPath)) {
            *error = QStringLiteral("cannot remove the existing %1").arg(finalPath);
            RemoveWithSideFiles(tempPath);
            return false;
        }
        for (const QString &side : SideFiles(finalPath))
            QFile::remove(side);
    }
    // QFile::rename refuses an existing target, so a file that appeared in
    // the meantime is not overwritten.
    if (!QFile::rename(tempPath, finalPath)) {
        *error = QStringLiteral("cannot move the new database to %1").arg(finalPath);
        // When force was given, the old file is already gone at this point; only the temporary
        // file is cleaned up.
        RemoveWithSideFiles(tempPath);
        return false;
    }
    return true;
}
