#pragma once

#include "receipts/uReconciliationQueries.h"
#include "receipts/uReconciliationRequest.h"

#include <QList>
#include <QString>

// The list texts of the reconciliation replies, computed from the stores.

// What every list is computed for: the check date, the bank node (as the
// request's header writes it) and the checkparam rows of this reply.
struct TReconciliationScope
{
    TCheckDate date;
    QString bank;
    QString lineEnd;
    const TCheckParams *params = nullptr;
};

// The summary lists of a 711 or 721 and the message totals they count.
struct TSummaryLists
{
    QString payments;
    QString information;
    int paymentTotal = 0;
    int informationTotal = 0;
};

// 711: one ChckPmtInfDtls per counted payment row and one ChckMsg per
// counted information row (statistics kind 1); empty when nothing counts.
TSummaryLists BuildHvpsSummaryLists(const TReconciliationScope &scope);

// 721: ChckPmtInf with one ChckPmtInfDtls per counted payment row and
// netting round, and ChckMsg with one ChckMsgDtls per counted information
// row (statistics kind 2). Both wrappers are always written, with their
// NbOfChckInf, as the 721 requires them.
TSummaryLists BuildBepsSummaryLists(const TReconciliationScope &scope);

// A detail list and the number of messages it lists.
struct TDetailList
{
    QString text;
    int listedMessages = 0;
};

// 713: TtlCnt (all messages counted) and one Dtls per requested entry with
// its own NbOfTxs and, for SR00/SR01, one ChckngDtl per message.
TDetailList BuildHvpsDetailList(const TReconciliationScope &scope, const QList<TDetailCheckEntry> &entries);

// 723: DtlChckPmtRspnInf when the request asks for payments and
// DtlChckMsgRspn when it asks for messages, each with one entry per
// requested group, its NbOfDtls and its messages.
TDetailList BuildBepsDetailList(const TReconciliationScope &scope, const TBulkCheckRequest &request);
