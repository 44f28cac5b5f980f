/*
 * Checks the code lists that GetCodeList and CodeListNames serve against one fixed table of names
 * and row counts, the "code, separator, text" shape of every row, a few rows quoted exactly, and
 * the behaviour for unknown names. The table kListSizes supplies the expected names, their order
 * and their counts all at once. The last test drives FillCodeCombo, SelectByCode and SplitCodeText
 * on a single TChoiceList in turn, so each call starts from the state the previous one left.
 */
#include "data/uChoiceList.h"
#include "data/uCodeLists.h"

#include <QSet>
#include <gtest/gtest.h>

namespace {

// Turns GetCodeList's out-parameter into a return value; rows starts empty, so the result holds
// only what GetCodeList put there.
QStringList codeList(const QString &name)
{
    QStringList rows;
    GetCodeList(rows, name);
    return rows;
}

// One expected list: name is plain Latin-1 text and goes through fromLatin1 before any lookup;
// rows is the exact count GetCodeList must give for it.
struct ListSize
{
    const char *name;
    int rows;
};

// Every list of the table with its number of rows.
const ListSize kListSizes[] = {
    {"QueryOrOperationTypeCode", 2}, {"Priority3Code", 3}, {"ProcessCode", 20},
    {"ProcessCode124", 2}, {"ProcessCode389_380", 1}, {"ProcessCode389_382", 2},
    {"ProcessCode391", 2}, {"ProcessCode393", 2}, {"RejectCode", 63},
    {"ChangeCode", 3}, {"ChangeCode392", 2}, {"CreditDebitCode", 2},
    {"AccountStatusCode", 7}, {"BudgetLevelCode", 2}, {"BudgetTypeCode", 2},
    {"ContractAgreementTypeCode", 2}, {"BillTypeBeps", 4}, {"BillTypeHvps", 5},
    {"DraftType", 2}, {"IndicatorCode", 2}, {"OfficeCollectTypeCode", 5},
    {"BankCollectTypeCode", 7}, {"OverDrft", 2}, {"PaymentType", 2},
    {"PaymentType2", 5}, {"StoreRoomType", 2}, {"TheKindsOfDrafts", 3},
    {"CheckFlag", 2}, {"ChargeCode", 3}, {"PlusMinusTypeCode", 2},
    {"NoticeType", 2}, {"SendReceiveCode", 2}, {"ReceiveType", 2},
    {"NtfctnTp", 5}, {"CdtXtnsnMgmtNtfctnTp", 4}, {"OrgnlReportType389", 2},
    {"OrgnlReportType390", 4}, {"AccountQueryTypeCode", 2}, {"QInstrTp", 8},
    {"PldgFincgId", 3}, {"TxTp", 7},
};

} // namespace

TEST(CodeLists, TableHoldsEveryListWithItsRowCountInOrder)
{
    QStringList expectedNames;
    int expectedTotal = 0;
    // The names are appended in table order, so the comparison with CodeListNames below checks
    // both membership and order.
    for (const ListSize &size : kListSizes) {
        SCOPED_TRACE(size.name);
        expectedNames << QString::fromLatin1(size.name);
        expectedTotal += size.rows;
        EXPECT_EQ(codeList(QString::fromLatin1(size.name)).size(), size.rows);
    }
    // These two numbers guard the table itself: adding a list means raising 41 to 42 and 204 by
    // its row count, or this fails.
    EXPECT_EQ(expectedNames.size(), 41);
    EXPECT_EQ(expectedTotal, 204);
    EXPECT_EQ(CodeListNames(), expectedNames);

    // Sums again through the names CodeListNames reports instead of the table, so a name listed
    // there but not served gives a lower total than 204.
    int total = 0;
    for (const QString &name : CodeListNames())
        total += codeList(name).size();
    EXPECT_EQ(total, 204);
}

TEST(CodeLists, RowsAreCodeDashNameWithUniqueCodes)
{
    for (const QString &name : CodeListNames()) {
        const QStringList rows = codeList(name);
        // ChargeCode rows separate code and text with an em dash (U+2014), as in "OUR—…"; every
        // other list uses the ASCII hyphen.
        const QChar dash = name == QLatin1String("ChargeCode") ? QChar(0x2014) : QLatin1Char('-');
        QSet<QString> codes;
        for (const QString &row : rows) {
            SCOPED_TRACE((name + QLatin1Char(' ') + row).toStdString());
            // Only the first separator counts: for "PR02-已付款", at is 4 and the code is "PR02"; at
            // > 0 demands a non-empty code and the next check demands text after it.
            const qsizetype at = row.indexOf(dash);
            ASSERT_GT(at, 0);
            EXPECT_LT(at + 1, row.size());
            codes.insert(row.left(at));
            // This one RejectCode row keeps a trailing space, which the exact check further down
            // also expects; every other row must equal its trimmed form.
            if (row != QStringLiteral("RJ38-票据过期或未到 ")) {
                EXPECT_EQ(row, row.trimmed());
            }
        }
        // The codes are collected in a set, so a duplicate code within one list leaves the set
        // smaller than the row count.
        EXPECT_EQ(codes.size(), rows.size()) << name.toStdString();
    }
}

TEST(CodeLists, ExactRowsWhereTheTextMatters)
{
    EXPECT_EQ(codeList(QStringLiteral("ProcessCode124")),
              (QStringList{QStringLiteral("PR02-已付款"), QStringLiteral("PR09-已拒绝")}));
    EXPECT_EQ(codeList(QStringLiteral("ChargeCode")),
              (QStringList{QStringLiteral("OUR—发起方付费"), QStringLiteral("BEN—接收方付费"),
                           QStringLiteral("SHA—共同承担")}));

    const QStringList reject = codeList(QStringLiteral("RejectCode"));
    ASSERT_EQ(reject.size(), 63);
    EXPECT_EQ(reject.first(), QStringLiteral("RJ01-账号不存在"));
    // RJ38 sits at index 32, so the reject codes are not numbered without gaps; the test pins
    // positions, not a numbering.
    EXPECT_EQ(reject.at(32), QStringLiteral("RJ38-票据过期或未到 "));
    EXPECT_EQ(reject.last(), QStringLiteral("RJ99-日终自动退回"));

    const QStringList process = codeList(QStringLiteral("ProcessCode"));
    ASSERT_EQ(process.size(), 20);
    EXPECT_EQ(process.at(13), QStringLiteral("PR13-清算异常，待重新清算"));
    EXPECT_EQ(process.last(), QStringLiteral("PR32-已超期（逾期退回）"));

    EXPECT_EQ(codeList(QStringLiteral("CdtXtnsnMgmtNtfctnTp")).first(),
              QStringLiteral("CE00-总授信调增(包含初始分配)"));
    EXPECT_EQ(codeList(QStringLiteral("OrgnlReportType390")).last(),
              QStringLiteral("beps.386.001.01-实时代付业务报文"));
    EXPECT_EQ(codeList(QStringLiteral("BankCollectTypeCode")).last(),
              QStringLiteral("777777777777-其他银行"));
}

// Name matching is exact: a different case, a trailing space or a null QString all fail, and the
// pre-filled row shows the list is cleared rather than left as it was.
TEST(CodeLists, UnknownNameClearsTheList)
{
    for (const QString &name : {QStringLiteral("NoSuchList"), QStringLiteral("processcode124"),
                                QStringLiteral("ProcessCode124 "), QString()}) {
        QStringList rows{QStringLiteral("left over")};
        GetCodeList(rows, name);
        EXPECT_TRUE(rows.isEmpty()) << name.toStdString();
    }
}

TEST(CodeLists, FillCodeComboLeavesNothingSelected)
{
    TChoiceList list;
    list.items << QStringLiteral("old");
    list.selected = 0;

    // With true, an empty item comes first, and the earlier selection of 0 is reset to -1 so
    // text() is empty.
    FillCodeCombo(list, QStringLiteral("ChangeCode392"), true);
    EXPECT_EQ(list.items, (QStringList{QString(), QStringLiteral("CC00-新增"), QStringLiteral("CC02-撤销")}));
    EXPECT_EQ(list.selected, -1);
    EXPECT_EQ(list.text(), QString());

    // With false there is no blank item, so "CC02" is found at index 1 and SplitCodeText with
    // false returns only the text after the dash.
    FillCodeCombo(list, QStringLiteral("ChangeCode392"), false);
    EXPECT_EQ(list.items.size(), 2);
    EXPECT_EQ(SelectByCode(list, QStringLiteral("CC02")), 1);
    EXPECT_EQ(SplitCodeText(list, false), QStringLiteral("撤销"));

    FillCodeCombo(list, QStringLiteral("NoSuchList"), false);
    EXPECT_TRUE(list.items.isEmpty());
}
