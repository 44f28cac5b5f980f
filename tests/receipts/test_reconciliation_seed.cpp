// The seeded rows the reconciliation replies read agree with the message
// templates they point into: checkparam numbers name the intended fields, the
// old-tag numbers of the bulk replies and downloads name the parties of the
// stored request, and every counted type has its type name.

#include "ReconciliationFixture.h"

using namespace reconciliation_test;

namespace {

QString TemplateTag(const QString &type, int order)
{
    TRowSet rows;
    EXPECT_TRUE(OpenQuery(QStringLiteral("select Tag from ibpsDetail where IbpsType = ? and 顺序 = ? and Kind <> 1"), rows,
                          {type, order}));
    return rows.firstValue();
}

TEST(ReconciliationSeed, CheckparamRowsNameTheIntendedTemplateFields)
{
    TestRuntime runtime;
    // Parameter -> the element the template holds it in, where they differ.
    const QHash<QString, QStringList> elements = {
        {QStringLiteral("Amount"), {QStringLiteral("IntrBkSttlmAmt"), QStringLiteral("CtrlSum"), QStringLiteral("Amt")}},
        {QStringLiteral("Prtry"), {QStringLiteral("Prtry"), QStringLiteral("QryTp")}},
        // the amount of a bulk batch message: its total, or what its receipt confirms
        {QStringLiteral("Amt"),
         {QStringLiteral("Amt"), QStringLiteral("TtlAmt"), QStringLiteral("RcvgTtlAmt"), QStringLiteral("SndgTtlAmt")}},
    };
    TRowSet rows;
    ASSERT_TRUE(OpenQuery(QStringLiteral("select * from checkparam"), rows));
    ASSERT_FALSE(rows.isEmpty());
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString type = rows.value(i, QStringLiteral("ibpstype"));
        const QString parameter = rows.value(i, QStringLiteral("对账参数"));
        const QString tag = TemplateTag(type, rows.intValue(i, QStringLiteral("顺序")));
        const QStringList allowed = elements.value(parameter, {parameter});
        EXPECT_TRUE(allowed.contains(tag)) << type.toStdString() << " " << parameter.toStdString() << " -> '"
                                           << tag.toStdString() << "'";
    }
}

TEST(ReconciliationSeed, OldTagNumbersNameThePartiesOfTheStoredRequest)
{
    TestRuntime runtime;
    // Reply element -> the request element it answers with.
    const QHash<QString, QString> swapped = {
        {QStringLiteral("InstgDrctPty"), QStringLiteral("InstdDrctPty")},
        {QStringLiteral("InstgPty"), QStringLiteral("InstdPty")},
        {QStringLiteral("InstdDrctPty"), QStringLiteral("InstgDrctPty")},
        {QStringLiteral("InstdPty"), QStringLiteral("InstgPty")},
        {QStringLiteral("OrgnlInstgPty"), QStringLiteral("InstgPty")},
    };
    const QList<QPair<QString, QString>> replies = {{QStringLiteral("721"), QStringLiteral("720")},
                                                    {QStringLiteral("723"), QStringLiteral("722")},
                                                    {QStringLiteral("725"), QStringLiteral("724")},
                                                    {QStringLiteral("715"), QStringLiteral("714")}};
    for (const auto &[reply, request] : replies) {
        TRowSet rows;
        const QString table = reply == QStringLiteral("715") ? QStringLiteral("ibpsDetail") : QStringLiteral("ibpsReturn");
        ASSERT_TRUE(OpenQuery(QStringLiteral("select * from %1 where ibpstype = ? and oldtag <> ''").arg(table), rows, {reply}));
        ASSERT_FALSE(rows.isEmpty()) << reply.toStdString();
        for (int i = 0; i < rows.rowCount(); ++i) {
            const QString tag = rows.value(i, QStringLiteral("TAG"));
            bool number = false;
            const int order = rows.value(i, QStringLiteral("oldtag")).toInt(&number);
            ASSERT_TRUE(number) << reply.toStdString() << " " << tag.toStdString();
            EXPECT_EQ(TemplateTag(request, order), swapped.value(tag)) << reply.toStdString() << " " << tag.toStdString();
        }
    }
}

TEST(ReconciliationSeed, EveryCountedTypeAndReplyIsListed)
{
    TestRuntime runtime;
    TRowSet rows;
    ASSERT_TRUE(OpenQuery(QStringLiteral("select distinct c.OrgnlMT, l.报文类型号 from checkdetail c left join ibpsList l "
                                         "on l.ibpstype = c.ibpstype"),
                          rows));
    for (int i = 0; i < rows.rowCount(); ++i) {
        const QString listed = rows.value(i, 1);
        if (!listed.isEmpty()) { // types without a composing template have no ibpsList row
            EXPECT_EQ(rows.value(i, 0), listed);
        }
    }
    for (const QString &type : {QStringLiteral("711"), QStringLiteral("713"), QStringLiteral("715"), QStringLiteral("721"),
                                QStringLiteral("723"), QStringLiteral("725")}) {
        ASSERT_TRUE(OpenQuery(QStringLiteral("select count(*) from ibpsList where ibpstype = ?"), rows, {type}));
        EXPECT_EQ(rows.firstValue(), QStringLiteral("1")) << type.toStdString();
    }
}

} // namespace
