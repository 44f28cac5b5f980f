// The batch message of a BEPS type: one message whose loop element (the
// ibpsList column 小额循环字段, e.g. CstmrCdtTrfInf for 121) is repeated once
// for every pending entry, in the order of the pending list.

#include "compose/uIbpsDetail.h"

#include "base/uLog.h"
#include "data/uDM.h"

#include <exception>

namespace {

const QString kLoopColumn = QStringLiteral("小额循环字段");

int rowWithTag(const TFields &fields, const QString &tag)
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].Tag == tag)
            return i;
    return -1;
}

} // namespace

QString TIbpsDetail::BuildBatchMessage(bool silent, bool pending)
{
    if (!TDM::HasColumn(QStringLiteral("ibpsList"), kLoopColumn)) {
        show(QStringLiteral("ibpsList表需要新增\"小额循环字段\"字段!"));
        return QString();
    }
    TRowSet list;
    OpenQuery(QStringLiteral("select * from ibpsList where ibpstype=?"), list, {FIbpsType});
    const QString loop = list.isEmpty() ? QString() : list.value(0, kLoopColumn).trimmed();
    if (loop.isEmpty()) {
        show(QStringLiteral("ibpsList表需要设置\"小额循环字段\"字段,例如121报文设置为\"CstmrCdtTrfInf\"!"));
        return QString();
    }
    // The loop segment runs from the row of the opening tag to the row of the
    // closing tag, both included.
    const int start = rowWithTag(FFields, QLatin1Char('<') + loop + QLatin1Char('>'));
    const int end = rowWithTag(FFields, QStringLiteral("</") + loop + QLatin1Char('>'));
    if (start < 0 || end < 0) {
        show(QStringLiteral("设置的\"") + FIbpsType + QStringLiteral("\"报文的\"小额循环字段\"在ibpsdetail中无法定位"));
        return QString();
    }
    if (end < start) {
        show(QStringLiteral("标签<") + loop + QStringLiteral(">的顺序必须在</") + loop + QStringLiteral(">之前"));
        return QString();
    }

    try {
        if (!PrepareHeader(THeaderMode::Build)) {
            failBuild(silent);
            return QString();
        }
        QString text = headerText() + documentStart();
        for (int i = 0; i < start; ++i)
            text += RenderElement(FFields[i]);
        const QStringList members = FPending.Accepted();
        for (const QString &seqNo : members) {
            if (LoadBySeqNo(seqNo, pending))
                text += renderRows(start, end + 1, false, true);
        }
        for (int i = end + 1; i < RowCount(); ++i)
            text += RenderElement(FFields[i]);
        return text + QStringLiteral("</Document>");
    } catch (const std::exception &failure) {
        WriteLog(QStringLiteral("报文生成失败：") + QString::fromUtf8(failure.what()));
        failBuild(silent);
        return QString();
    }
}
