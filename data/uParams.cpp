/*
 * Keeps the current profile's ParamInfo values per thread and rereads them when the database path,
 * the profile or TDM::ReadGeneration has changed. Inside a TParamWritesHeld scope with an open
 * transaction, SetParam only records writes. A callback registered with TDM::AtTransactionEnd
 * writes them just before the outermost commit, or drops them on rollback. LoadParams fills a
 * separate shared cache kept by Settings, and system parameters are read and written directly
 * under the owner "SYS".
 */
#include "data/uParams.h"

#include "base/uClock.h"
#include "base/uSettings.h"
#include "data/uDM.h"
#include "data/uSqlText.h"

#include <QHash>
#include <QStringList>

#include <memory>
#include <utility>

namespace {

// Values are bound, so each statement is prepared once; a null text binds
// as empty text, as a quoted literal would read. The SQL log shows the
// values quoted in place.
QVariant boundText(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

} // namespace

void LoadParams()
{
    // A new cache is built and swapped in whole; a failed query still installs an empty one.
    auto cache = std::make_shared<TStringHashedTable>();
    TRowSet rows;
    if (OpenQuery(FormatSql(QStringLiteral("select ParamName,ParamValue from ParamInfo where ParamID=%s"),
                            {Settings::CurrentProfile()}),
                  rows)) {
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QString name = rows.value(i, 0);
            QString value = rows.value(i, 1);
            // An empty work date is stored as Clock::today8(), as GetParam also returns it.
            if (name == kCurrentWorkDate && value.isEmpty())
                value = Clock::today8();
            cache->Put(name, value);
        }
    }
    Settings::SetParamCache(std::move(cache));
}

namespace {

// The current profile's parameters as this thread last read them, and the
// writes it holds for the commit.
struct TThreadParams
{
    QString databasePath;
    QString profile;
    // -1 marks the kept values as not current, which forces a reread.
    qint64 generation = -1;
    QHash<QString, QString> values;
    QString heldProfile;
    QHash<QString, QString> held;     // written at the commit
    QStringList heldOrder;            // in the order first written
    // The nesting depth of TParamWritesHeld scopes on this thread; writes are held only while it
    // is above zero.
    int holdDepth = 0;
};

TThreadParams &threadParams()
{
    thread_local TThreadParams params;
    return params;
}

const QHash<QString, QString> &currentValues(TThreadParams &params)
{
    const QString profile = Settings::CurrentProfile();
    const QString path = TDM::DatabasePath();
    const qint64 generation = TDM::ReadGeneration();
    // The kept values are reused only when the generation was readable and unchanged and the
    // profile and database path still match.
    if (generation >= 0 && generation == params.generation && profile == params.profile
        && path == params.databasePath)
        return params.values;
    params.values.clear();
    TRowSet rows;
    if (OpenQuery(QStringLiteral("select ParamName,ParamValue from ParamInfo where ParamID=?"), rows,
                  {boundText(profile)})) {
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QString name = rows.value(i, 0);
            // When a name occurs more than once, the first row read wins.
            if (!params.values.contains(name))
                params.values.insert(name, rows.value(i, 1));
        }
        params.generation = generation;
    } else {
        // A failed read leaves an empty map and a generation of -1, so the next call tries again.
        params.generation = -1;
    }
    params.profile = profile;
    params.databasePath = path;
    return params.values;
}

} // namespace

QString GetParam(const QString &name)
{
    TThreadParams &params = threadParams();
    QString value;
    const auto held = params.held.constFind(name);
    // A held, uncommitted write is visible to its own thread, but only while the profile it was
    // written under is current.
    if (held != params.held.constEnd() && params.heldProfile == Settings::CurrentProfile())
        value = *held;
    else
        value = currentValues(params).value(name);
    if (name == kCurrentWorkDate && value.isEmpty())
        return Clock::today8();
    return value;
}

namespace {

int updateOrInsert(const QString &table, const QString &owner, const QString &name, const QString &value)
{
    const int updated =
        ExecSql(QStringLiteral("update %1 set ParamValue = ? where ParamID = ? and ParamName = ?").arg(table),
                {boundText(value), boundText(owner), boundText(name)});
    // The insert runs only when no row matched, so a missing row is created; the count returned
    // comes from whichever statement ran last.
    if (updated > 0)
        return updated;
    return ExecSql(QStringLiteral("insert into %1(ParamID,ParamName,ParamValue)values(?,?,?)").arg(table),
                   {boundText(owner), boundText(name), boundText(value)});
}

} // namespace

namespace {

void writeHeldParams()
{
    TThreadParams &params = threadParams();
    // The held lists are emptied before any write, so SetParam calls made afterwards start a fresh
    // batch.
    const QStringList order = std::exchange(params.heldOrder, {});
    const QHash<QString, QString> held = std::exchange(params.held, {});
    // Kept values that were current before these writes stay current after
    // them (with the written values) unless something else moved the
    // generation meanwhile: the next batch then reads no parameters again.
    const qint64 before = TDM::ReadGeneration();
    const quint64 ownBefore = TDM::OwnGenerationSteps();
    const bool current = before >= 0 && params.generation == before && params.profile == params.heldProfile
                         && params.databasePath == TDM::DatabasePath();
    for (const QString &name : order)
        updateOrInsert(QStringLiteral("ParamInfo"), params.heldProfile, name, held.value(name));
    const qint64 after = TDM::ReadGeneration();
    // For example, with generation 10 before and 12 after, and own steps going from 3 to 5, the
    // move of 2 equals 2. Only this thread's writes moved the generation, so the kept values are
    // patched and marked current at 12.
    if (current && after >= 0 && quint64(after - before) == TDM::OwnGenerationSteps() - ownBefore) {
        for (const QString &name : order)
            params.values.insert(name, held.value(name));
        params.generation = after;
    }
}

void forgetHeldParams()
{
    TThreadParams &params = threadParams();
    params.held.clear();
    params.heldOrder.clear();
}

} // namespace

int SetParam(const QString &name, const QString &value)
{
    TThreadParams &params = threadParams();
    if (params.holdDepth > 0 && TDM::InTransaction()) {
        // Held values belong to the profile they were written under.
        const QString profile = Settings::CurrentProfile();
        // Writes held under another profile are written out first, since one batch holds the
        // writes of a single profile.
        if (!params.held.isEmpty() && params.heldProfile != profile)
            writeHeldParams();
        // Registering again on each call is harmless: later registrations under the same key are
        // ignored while the transaction is open, so the callbacks run once.
        TDM::AtTransactionEnd(QStringLiteral("ParamInfo"), writeHeldParams, forgetHeldParams);
        if (!params.held.contains(name))
            params.heldOrder.append(name);
        params.held.insert(name, value.isNull() ? QStringLiteral("") : value);
        params.heldProfile = profile;
        // 1 is returned as if one row changed, since the real count is only known when the commit
        // writes it.
        return 1;
    }
    // Outside a held scope or an open transaction, the write goes straight to the table.
    const int changed = updateOrInsert(QStringLiteral("ParamInfo"), Settings::CurrentProfile(), name, value);
    // This connection's own write: the kept values follow it.
    if (params.generation >= 0 && params.profile == Settings::CurrentProfile())
        params.values.insert(name, value.isNull() ? QStringLiteral("") : value);
    return changed;
}

TParamWritesHeld::TParamWritesHeld()
{
    // Scopes nest, and only the count matters, not which scope opened first.
    ++threadParams().holdDepth;
}

TParamWritesHeld::~TParamWritesHeld()
{
    --threadParams().holdDepth;
}

QString GetSysParam(const QString &name)
{
    TRowSet rows;
    // The value is read under the fixed owner "SYS".
    OpenQuery(QStringLiteral("select ParamValue from SysParam where ParamID=? and ParamName=?"), rows,
              {QStringLiteral("SYS"), boundText(name)});
    return rows.firstValue();
}

int SetSysParam(const QString &name, const QString &value)
{
    return updateOrInsert(QStringLiteral("SysParam"), QStringLiteral("SYS"), name, value);
}
