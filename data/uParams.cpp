#include "data/uParams.h"

#include "base/uClock.h"
#include "base/uSettings.h"
#include "data/uDM.h"
#include "data/uSqlText.h"

#include <memory>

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
    auto cache = std::make_shared<TStringHashedTable>();
    TRowSet rows;
    if (OpenQuery(FormatSql(QStringLiteral("select ParamName,ParamValue from ParamInfo where ParamID=%s"),
                            {Settings::CurrentProfile()}),
                  rows)) {
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QString name = rows.value(i, 0);
            QString value = rows.value(i, 1);
            if (name == kCurrentWorkDate && value.isEmpty())
                value = Clock::today8();
            cache->Put(name, value);
        }
    }
    Settings::SetParamCache(std::move(cache));
}

QString GetParam(const QString &name)
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select ParamValue from ParamInfo where ParamID=? and ParamName=?"),
              rows, {boundText(Settings::CurrentProfile()), boundText(name)});
    const QString value = rows.firstValue();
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
    if (updated > 0)
        return updated;
    return ExecSql(QStringLiteral("insert into %1(ParamID,ParamName,ParamValue)values(?,?,?)").arg(table),
                   {boundText(owner), boundText(name), boundText(value)});
}

} // namespace

int SetParam(const QString &name, const QString &value)
{
    return updateOrInsert(QStringLiteral("ParamInfo"), Settings::CurrentProfile(), name, value);
}

QString GetSysParam(const QString &name)
{
    TRowSet rows;
    OpenQuery(QStringLiteral("select ParamValue from SysParam where ParamID=? and ParamName=?"), rows,
              {QStringLiteral("SYS"), boundText(name)});
    return rows.firstValue();
}

int SetSysParam(const QString &name, const QString &value)
{
    return updateOrInsert(QStringLiteral("SysParam"), QStringLiteral("SYS"), name, value);
}
