// The lookup rows a fresh database brings for the message windows: the
// datadsc lists the combo boxes read by name, the business types and kinds per
// message type, and the receipt pairs of ibpsinfo.

#include "TestRuntime.h"

#include "data/uBusinessCombos.h"
#include "data/uChoiceList.h"
#include "data/uDM.h"
#include "data/uLookupLists.h"
#include "data/uRowSet.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QTextStream>
#include <gtest/gtest.h>

namespace {

QString ReferenceFolder()
{
    QStringList candidates;
    const QString xsd = qEnvironmentVariable("QUELLMAR_XSD_DIR");
    if (!xsd.isEmpty())
        candidates << xsd + QStringLiteral("/..");
    candidates << QStringLiteral("/work/shared/reference") << QStringLiteral("../../../shared/reference")
               << QStringLiteral("../../shared/reference") << QStringLiteral("../shared/reference");
    for (const QString &dir : candidates)
        if (QFile::exists(dir + QStringLiteral("/cnaps2-datatypes.tsv")))
            return QDir::cleanPath(QDir(dir).absolutePath());
    return {};
}

// Every code a schema type allows, over all messages that define it.
QHash<QString, QSet<QString>> SchemaEnumerations(const QString &folder)
{
    QHash<QString, QSet<QString>> codes;
    QFile file(folder + QStringLiteral("/cnaps2-datatypes.tsv"));
    if (!file.open(QIODevice::ReadOnly))
        return codes;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    const QStringList header = in.readLine().split(QLatin1Char('\t'));
    const int nameColumn = header.indexOf(QStringLiteral("datatype"));
    const int enumColumn = header.indexOf(QStringLiteral("enumeration"));
    while (!in.atEnd()) {
        const QStringList cells = in.readLine().split(QLatin1Char('\t'));
        if (cells.size() <= qMax(nameColumn, enumColumn) || cells[enumColumn].isEmpty())
            continue;
        for (const QString &code : cells[enumColumn].split(QLatin1Char(' '), Qt::SkipEmptyParts))
            codes[cells[nameColumn]].insert(code);
    }
    return codes;
}

QStringList Column(const QString &sql, const QVariantList &binds = {})
{
    TRowSet rows;
    EXPECT_TRUE(OpenQuery(sql, rows, binds)) << sql.toStdString();
    QStringList out;
    for (int i = 0; i < rows.rowCount(); ++i)
        out << rows.value(i, 0);
    return out;
}

// The database lists the detail windows fill their combo boxes with.
const QStringList kWindowLists = {
    "Priority3Code", "VoucherKind", "BillTypeBeps", "FeeCode", "DraftKind", "BillKind",
    "PartyCategoryCode", "AccountStatusCode", "DebitRestrictSettingCode", "CreditRestrictSettingCode",
    "SwitchTypeCode", "PlusMinusTypeCode", "PledgeFinancingIdentificationCode", "EffectiveIdentificationCode",
    "ProcessCode0509", "ProcessCode", "ProcessCode604", "ProcessCode606", "ProcessCode00", "ProcessCode1009",
    "ProcessCode0209", "ProcessCode0709", "ProcessCode319Be00", "ProcessCode319Be01", "RejectCode",
    "RejectCode397", "RejectCode419", "CreditDebitCode", "SYSTYPE", "SystemCodeBeHv", "SystemCodeBeHvIb",
    "SystemCodeBeHvIbCc", "SystemCodeBeHvIbSa", "SystemCodeCcIb", "SystemCodeHvSa", "AllMsgType", "MSTTYPE",
    "OrgnlReportType413", "ChangeCode", "ChangeCode0002", "EffectiveCode", "SendReceiveCode",
    "PaymentTypeCode", "TxTp", "CommonDataCode", "QueryOrOperationTypeCode", "ContractAgreementTypeCode",
    "BankCollectTypeCode", "OfficeCollectTypeCode", "StoreRoomType", "ReceiveType", "PaymentType", "OverDrft",
    "CheckFlag", "NotificationType", "NotificationType372", "1001", "ParticipantType", "NodeTypeCode0102",
    "NodeTypeCode0002", "BankTypeCode", "CNAPSNewStatus", "StatusChangeType", "HolidayFlagCode",
    "QueueInstructionType", "AuthoritySignCode", "AccountQueryTypeCode", "QryTYPE", "CheckModeCode",
    "StopPaymentStatusCode", "StopPaymentTypeCode", "ApplyOrCancelTypeCode", "ManagerNotificationType",
    "InterbankLoanManagementTypeCode", "ChargeTypeCode", "OperationClassCode", "OperationTypeCode",
    "SystemCode603", "ReturnTypeCode", "LimitStatus1Code", "WarningTypeCode",
};

} // namespace

TEST(LookupRows, EveryWindowListHasEntriesThatSplitIntoCodeAndName)
{
    TestRuntime runtime;
    for (const QString &name : kWindowLists) {
        SCOPED_TRACE(name.toStdString());
        const QStringList items = GetDataDscList(name, QStringLiteral("-"));
        EXPECT_FALSE(items.isEmpty());
        TRowSet rows;
        ASSERT_TRUE(OpenQuery(QStringLiteral("select dat_value, dat_name from datadsc where dat_code = ? "
                                             "order by 顺序,dat_value"),
                              rows, {name}));
        QSet<QString> seen;
        for (int i = 0; i < rows.rowCount() && i < items.size(); ++i) {
            const QString code = rows.value(i, 0);
            EXPECT_FALSE(seen.contains(code)) << "twice: " << code.toStdString();
            seen.insert(code);
            // A combo box reads its code and name back from the item text.
            EXPECT_EQ(SplitCodeText(items[i], true).toStdString(), code.toStdString());
            EXPECT_EQ(SplitCodeText(items[i], false).toStdString(), rows.value(i, 1).trimmed().toStdString());
        }
    }
    // The windows turn the first four characters of a message type picked
    // from AllMsgType into the header system code.
    const QStringList systems = Column(QStringLiteral("select dat_value from datadsc where dat_code = 'SYSTYPE'"));
    for (const QString &item : GetDataDscList(QStringLiteral("AllMsgType"), QStringLiteral("-"))) {
        const QString code = SplitCodeText(item, true);
        EXPECT_TRUE(systems.contains(code.left(4).toUpper())) << code.toStdString();
        EXPECT_EQ(code.size(), 15) << code.toStdString();
    }
}

TEST(LookupRows, ListsOfASchemaCodeTypeHoldOnlyItsCodes)
{
    TestRuntime runtime;
    const QString folder = ReferenceFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "reference tables not found";
    const QHash<QString, QSet<QString>> schema = SchemaEnumerations(folder);

    const QList<QPair<QString, QString>> mirrored = {
        {"Priority3Code", "Priority3Code"},
        {"PartyCategoryCode", "PartyCategoryCode1"},
        {"AccountStatusCode", "AccountStatusCode1"},
        {"DebitRestrictSettingCode", "DebitRestrictSettingCode1"},
        {"CreditRestrictSettingCode", "CreditRestrictSettingCode1"},
        {"SwitchTypeCode", "SwitchTypeCode1"},
        {"PlusMinusTypeCode", "PlusMinusTypeCode1"},
        {"PledgeFinancingIdentificationCode", "PledgeFinancingIdentificationCode1"},
        {"EffectiveIdentificationCode", "EffectiveIdentificationCode1"},
        {"CreditDebitCode", "CreditDebitCode1"},
        {"SYSTYPE", "SystemCode1"},
        {"SystemCodeBeHv", "SystemCode1"},
        {"SystemCodeBeHvIb", "SystemCode1"},
        {"SystemCodeBeHvIbCc", "SystemCode1"},
        {"SystemCodeBeHvIbSa", "SystemCode1"},
        {"SystemCodeCcIb", "SystemCode1"},
        {"SystemCodeHvSa", "SystemCode1"},
        {"SystemCode603", "SystemCode1"},
        {"ChangeCode", "ChangeCode1"},
        {"ChangeCode0002", "ChangeCode1"},
        {"EffectiveCode", "EffectiveCode1"},
        {"SendReceiveCode", "SendReceiveCode1"},
        {"PaymentTypeCode", "PaymentTypeCode1"},
        {"CommonDataCode", "CommonDataCode1"},
        {"QueryOrOperationTypeCode", "QueryOrOperationTypeCode1"},
        {"ContractAgreementTypeCode", "ContractAgreementTypeCode1"},
        {"CheckFlag", "ChckFlgCode1"},
        {"NodeTypeCode0102", "NodeTypeCode1"},
        {"NodeTypeCode0002", "NodeTypeCode1"},
        {"HolidayFlagCode", "HolidayFlagCode1"},
        {"AuthoritySignCode", "AuthrtySnCd1"},
        {"AccountQueryTypeCode", "AccountQueryTypeCode1"},
        {"QryTYPE", "BusinessQueryTypeCode1"},
        {"CheckModeCode", "CheckModeCode1"},
        {"StopPaymentStatusCode", "StopPaymentStatusCode1"},
        {"StopPaymentTypeCode", "StopPaymentTypeCode1"},
        {"ApplyOrCancelTypeCode", "ApplyOrCancelTypeCode1"},
        {"InterbankLoanManagementTypeCode", "InterbankLoanManagementTypeCode1"},
        {"ChargeTypeCode", "ChargeTypeCode1"},
        {"OperationClassCode", "OperationClassCode1"},
        {"OperationTypeCode", "OperationTypeCode1"},
        {"WarningTypeCode", "WarningTypeCode1"},
    };
    for (const auto &[list, type] : mirrored) {
        SCOPED_TRACE(list.toStdString());
        ASSERT_TRUE(schema.contains(type)) << type.toStdString();
        const QStringList codes = Column(QStringLiteral("select dat_value from datadsc where dat_code = ?"), {list});
        EXPECT_FALSE(codes.isEmpty());
        for (const QString &code : codes)
            EXPECT_TRUE(schema[type].contains(code)) << code.toStdString() << " is not a " << type.toStdString();
    }
}

TEST(LookupRows, BusinessTypesCoverTheAddendaPagesOfTheWindows)
{
    TestRuntime runtime;
    struct Page
    {
        QString ibpsType;
        QString businessType;
        QStringList kinds; // kinds the window tells apart; empty: any
    };
    const QStringList bills = {"03402", "03403", "03404", "03405", "03406"};
    const QList<Page> pages = {
        {"121", "A105", {}}, {"121", "A109", {}}, {"121", "A110", {}}, {"121", "A111", {}},
        {"121", "A201", {}}, {"121", "A203", {}}, {"121", "A204", {}}, {"121", "A301", {}},
        {"121", "A102", {}}, {"121", "A100", {"02102"}},
        {"122", "A104", {}}, {"122", "A105", {}}, {"122", "A307", {}},
        {"127", "B104", {}}, {"127", "B307", {}}, {"127", "B308", {}}, {"127", "B309", bills},
        {"127", "B310", {}}, {"127", "B311", {}},
        {"131", "D203", bills}, {"131", "D204", {}}, {"131", "D205", {}}, {"131", "D206", {}},
        {"111", "A105", {}}, {"111", "A109", {}}, {"111", "A110", {}}, {"111", "A111", {}},
        {"111", "A113", {}}, {"111", "A201", {}}, {"111", "A202", {"02901", "02902", "02903", "02904"}},
        {"111", "A203", {}}, {"111", "A204", {}}, {"111", "A102", {}},
        {"112", "A200", {"02118", "02119", "02120", "02121"}}, {"112", "A105", {}}, {"112", "A113", {}},
        {"112", "A103", {}}, {"112", "A106", {}}, {"112", "A114", {}}, {"112", "A117", {}},
        {"141", "G101", {}}, {"141", "G102", {}}, {"141", "G103", {}}, {"141", "G106", {}},
        {"141", "G107", {}}, {"141", "G108", {}}, {"141", "G109", {"03501", "03502"}},
        {"142", "G105", {}}, {"142", "G106", {}},
    };
    for (const Page &page : pages) {
        SCOPED_TRACE((page.ibpsType + QLatin1Char(' ') + page.businessType).toStdString());
        TChoiceList types;
        FillBusinessCombo(types, page.ibpsType, QString());
        ASSERT_GE(SelectByCode(types, page.businessType), 0);
        TChoiceList kinds;
        FillBusinessCombo(kinds, page.ibpsType, types.text());
        ASSERT_FALSE(kinds.items.isEmpty());
        EXPECT_EQ(kinds.selected, 0);
        for (const QString &kind : page.kinds)
            EXPECT_GE(SelectByCode(kinds, kind), 0) << kind.toStdString();
    }

    // Each message type offers each business type under one name, and every
    // code fits the schema's text lengths (Max4Text, Max5Text).
    EXPECT_TRUE(Column(QStringLiteral("select ibpstype from BusinessType group by ibpstype, 业务类型编码 "
                                      "having count(distinct 业务类型) > 1"))
                    .isEmpty());
    EXPECT_TRUE(Column(QStringLiteral("select ibpstype from BusinessType group by ibpstype, 业务类型编码, "
                                      "业务种类编码 having count(*) > 1"))
                    .isEmpty());
    EXPECT_TRUE(Column(QStringLiteral("select 业务类型编码 from BusinessType where length(业务类型编码) <> 4 "
                                      "or length(业务种类编码) <> 5 or instr(业务类型||业务种类, '-') > 0"))
                    .isEmpty());
    // Message type 0 holds every pair that any other type holds.
    EXPECT_TRUE(Column(QStringLiteral("select a.业务类型编码||a.业务种类编码 from BusinessType a where a.ibpstype <> '0' "
                                      "and not exists (select 1 from BusinessType b where b.ibpstype = '0' "
                                      "and b.业务类型编码 = a.业务类型编码 and b.业务种类编码 = a.业务种类编码)"))
                    .isEmpty());
    // Where a message type has business types, the defaults of its template
    // are among them.
    const QStringList defaults = Column(QStringLiteral(
        "select d.IbpsType||' '||d.默认值 from ibpsDetail d where d.要素名称 = '业务类型编码' and d.默认值 <> '' "
        "and exists (select 1 from BusinessType b where b.ibpstype = d.IbpsType) "
        "and not exists (select 1 from BusinessType b where b.ibpstype = d.IbpsType and b.业务类型编码 = d.默认值)"));
    EXPECT_TRUE(defaults.isEmpty()) << defaults.join(QLatin1Char(',')).toStdString();
    const QStringList kindDefaults = Column(QStringLiteral(
        "select t.IbpsType||' '||t.默认值||' '||k.默认值 from ibpsDetail t, ibpsDetail k "
        "where t.IbpsType = k.IbpsType and t.要素名称 = '业务类型编码' and k.要素名称 = '业务种类编码' "
        "and t.默认值 <> '' and k.默认值 <> '' and exists (select 1 from BusinessType b where b.ibpstype = t.IbpsType) "
        "and not exists (select 1 from BusinessType b "
        "where b.ibpstype = t.IbpsType and b.业务类型编码 = t.默认值 and b.业务种类编码 = k.默认值)"));
    EXPECT_TRUE(kindDefaults.isEmpty()) << kindDefaults.join(QLatin1Char(',')).toStdString();
}

TEST(LookupRows, EveryMessageTypeIsAnsweredAsItsReceiptColumnSays)
{
    TestRuntime runtime;
    // Every listed type but the communication confirmation gets a 990.
    const QStringList unconfirmed = Column(QStringLiteral(
        "select l.ibpstype from ibpsList l where l.ibpstype <> '990' and not exists "
        "(select 1 from ibpsinfo i where i.ibpstype = l.ibpstype and i.retibpstype = '990')"));
    EXPECT_TRUE(unconfirmed.isEmpty()) << unconfirmed.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(Column(QStringLiteral("select 1 from ibpsinfo where ibpstype = '990'")).isEmpty());
    // The receipt shown beside a stored message is one that answers it.
    const QStringList unanswered = Column(QStringLiteral(
        "select l.ibpstype||'->'||l.回执code from ibpsList l where coalesce(l.回执code, '') <> '' and not exists "
        "(select 1 from ibpsinfo i where i.ibpstype = l.ibpstype and i.retibpstype = l.回执code)"));
    EXPECT_TRUE(unanswered.isEmpty()) << unanswered.join(QLatin1Char(',')).toStdString();
    // Each pair once.
    EXPECT_TRUE(Column(QStringLiteral("select ibpstype from ibpsinfo group by ibpstype, retibpstype "
                                      "having count(*) > 1"))
                    .isEmpty());
}
