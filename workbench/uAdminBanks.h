#pragma once

#include <QString>

class TChoiceList;
class TRowSet;

// The simulated banks: switching the bank in use, and the bank parameter
// window with its parameter entry and bank creation dialogs. A bank exists
// exactly while it has ParamInfo rows.
namespace BankAdmin {

inline const QString kParamNameEmpty = QStringLiteral("参数名不能为空！");
inline const QString kParamValueEmpty = QStringLiteral("参数值不能为空！");
inline const QString kNewBankEmpty = QStringLiteral("新增仿真行不能为空！");
inline const QString kSourceBankEmpty = QStringLiteral("拷贝的仿真行不能为空！");
inline const QString kNewBankExists = QStringLiteral("仿真行已存在！");
inline const QString kBankInUse = QStringLiteral("当前仿真行不能删除！");
inline const QString kDeleteQuestion = QStringLiteral("确实要删除该仿真行吗？");

// Every bank code, with CurrentProfile selected.
void FillBankList(TChoiceList &list);

// Makes `bank` the bank in use (CurrentProfile). What follows a switch
// (reloading the parameters, the configuration file) is the caller's.
void SwitchBank(const QString &bank);

// The parameters of a bank as the grid shows them (仿真行, 参数名, 参数值,
// 说明), by name: those without a paramtype, and with `showAll` also those
// of paramtype 'a'.
QString ParamsSql(const QString &bank, bool showAll);
// CopyQuery of ParamsSql into `rows`; an empty bank leaves `rows` as it is.
bool LoadBankParams(const QString &bank, bool showAll, TRowSet &rows);

// The parameter entry dialog's check: empty text when accepted, else the
// information box text (name first, then value; both trimmed).
QString CheckParamEntry(const QString &name, const QString &value);
// Changes one parameter's value and description. Gives true when the bank is
// the one in use (its parameters changed). Database errors throw TDbError.
bool UpdateParam(const QString &bank, const QString &name, const QString &value, const QString &description);

// The bank creation dialog's check: empty text when accepted. A code that
// already names a bank is refused, so no bank ever holds a parameter twice.
QString CheckNewBank(const QString &newBank, const QString &sourceBank);
// Copies every ParamInfo row of `sourceBank`, of any paramtype, under the
// new code (trimmed). Gives the rows added. Database errors throw TDbError.
int CreateBank(const QString &newBank, const QString &sourceBank);

// The bank in use cannot be deleted.
bool IsBankInUse(const QString &bank);
// Deletes every parameter row of the bank; gives the rows deleted.
// Database errors throw TDbError.
int DeleteBank(const QString &bank);

} // namespace BankAdmin
