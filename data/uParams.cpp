#include "data/uParams.h"

#include "app/uClock.h"
#include "app/uSettings.h"
#include "data/uDM.h"
#include "data/uSqlText.h"

#include <memory>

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
    OpenQuery(FormatSql(QStringLiteral("select ParamValue from ParamInfo where ParamID=%s and ParamName=%s"),
                        {Settings::CurrentProfile(), name}),
              rows);
    const QString value = rows.firstValue();
    if (name == kCurrentWorkDate && value.isEmpty())
        return Clock::today8();
    return value;
}

namespace {

int updateOrInsert(const QString &table, const QString &owner, const QString &name, const QString &value)
{
    const int updated = ExecSql(
        FormatSql(QStringLiteral("update %1 set ParamValue = %s where ParamID = %s and ParamName = %s").arg(table),
                  {value, owner, name}));
    if (updated > 0)
        return updated;
    return ExecSql(FormatSql(QStringLiteral("insert into %1(ParamID,ParamName,ParamValue)values(%s,%s,%s)").arg(table),
                             {owner, name, value}));
}

} // namespace

int SetParam(const QString &name, const QString &value)
{
    return updateOrInsert(QStringLiteral("ParamInfo"), Settings::CurrentProfile(), name, value);
}

QString GetSysParam(const QString &name)
{
    TRowSet rows;
    OpenQuery(FormatSql(QStringLiteral("select ParamValue from SysParam where ParamID=%s and ParamName=%s"),
                        {QStringLiteral("SYS"), name}),
              rows);
    return rows.firstValue();
}

int SetSysParam(const QString &name, const QString &value)
{
    return updateOrInsert(QStringLiteral("SysParam"), QStringLiteral("SYS"), name, value);
}
