/*
 * Manages simulated banks as groups of paraminfo rows sharing a paramid; the bank in use is
 * Settings::CurrentProfile. Checks give an empty text on success or the message to show. The
 * updates, copies and deletes are built with FormatSql and run through ExecSql.
 */
#include "workbench/uAdminBanks.h"

#include "base/uSettings.h"
#include "data/uChoiceList.h"
#include "data/uDM.h"
#include "data/uLookupLists.h"
#include "data/uRowSet.h"
#include "data/uSqlText.h"

namespace BankAdmin {

void FillBankList(TChoiceList &list)
{
    FillComboFromList(list, GetProfileList(), false);
    SelectByCode(list, Settings::CurrentProfile());
}

void SwitchBank(const QString &bank)
{
    Settings::SetCurrentProfile(bank);
}

QString ParamsSql(const QString &bank, bool showAll)
{
    return QStringLiteral("select paramid as 仿真行, paramname as 参数名, paramvalue as 参数值, paramdesc as 说明 "
                          "from paraminfo where 1 = 1")
           + (showAll ? QStringLiteral(" and (paramtype is null or paramtype = 'a')")
                      : QStringLiteral(" and paramtype is null"))
           + QStringLiteral(" and paramid = ") + QuoteSql(bank) + QStringLiteral(" order by paramname");
}

bool LoadBankParams(const QString &bank, bool showAll, TRowSet &rows)
{
    // An empty bank code gives false and never runs a query.
    if (bank.isEmpty())
        return false;
    return CopyQuery(ParamsSql(bank, showAll), rows);
}

QString CheckParamEntry(const QString &name, const QString &value)
{
    if (name.trimmed().isEmpty())
        return kParamNameEmpty;
    if (value.trimmed().isEmpty())
        return kParamValueEmpty;
    return {};
}

bool UpdateParam(const QString &bank, const QString &name, const QString &value, const QString &description)
{
    // Whether the bank is in use is read before the update, and the update runs either way.
    const bool inUse = IsBankInUse(bank);
    ExecSql(FormatSql(QStringLiteral("update paraminfo set paramvalue=%s,paramdesc=%s where paramid=%s and paramname=%s"),
                      {value, description, bank, name}));
    return inUse;
}

QString CheckNewBank(const QString &newBank, const QString &sourceBank)
{
    // Only the new code is trimmed and checked for duplicates; the source code is checked only for
    // being empty.
    const QString code = newBank.trimmed();
    if (code.isEmpty())
        return kNewBankEmpty;
    if (sourceBank.isEmpty())
        return kSourceBankEmpty;
    if (GetProfileList().contains(code))
        return kNewBankExists;
    return {};
}

int CreateBank(const QString &newBank, const QString &sourceBank)
{
    // An insert-select copies every row of the source bank. A source bank with no rows adds 0
    // rows, and then no new bank exists.
    return ExecSql(FormatSql(QStringLiteral("insert into paraminfo (paramid,paramname,paramvalue,paramdesc,paramtype,"
                                            "paramorder) select %s,paramname,paramvalue,paramdesc,paramtype,paramorder "
                                            "from paraminfo where paramid=%s"),
                             {newBank.trimmed(), sourceBank}));
}

bool IsBankInUse(const QString &bank)
{
    // An exact comparison: a code with extra spaces does not count as the bank in use.
    return bank == Settings::CurrentProfile();
}

int DeleteBank(const QString &bank)
{
    // Does not check IsBankInUse itself; it deletes whatever code it is given.
    return ExecSql(FormatSql(QStringLiteral("delete from paraminfo where paramid=%s"), {bank}));
}

} // namespace BankAdmin
