#pragma once

#include "compose/uChildList.h"
#include "compose/uDraftSet.h"
#include "compose/uHeaderTemplate.h"
#include "compose/uIbpsDetailInfo.h"
#include "compose/uTemplateRows.h"
#include "data/uRowSet.h"

#include <QString>
#include <QStringList>
#include <functional>

// The XML message template engine: builds a second-generation message (the
// fixed-width header block followed by the XML document) of one message type
// from its template rows (ibpsDetail, ibpsHEAD), keeps the tester's stored
// messages (ibpsData/ibpsDataDetail) and the pending entries of batch types
// (SendingData/SendingDataDetail), and builds one batch message from them.
// No layout lives in code: every message type is served by the same walk
// over its rows. Main thread only.
class TIbpsDetail : public TTemplateRows<TIbpsDetailInfo>
{
public:
    enum class THeaderMode { Opening, Build };

    // --- Opening ---------------------------------------------------------
    // Stores the number, loads the templates and the header (opening mode)
    // and, when the header could be prepared, empties the type's pending
    // list of the current bank. clearPending false leaves the pending list
    // alone (the command-line composer).
    void LoadType(const QString &ibpsType, bool clearPending = true);
    // Reads the template rows; false on a read error (rows read so far stay).
    bool LoadTemplates();
    void ApplyInitialDefaults();
    bool PrepareHeader(THeaderMode mode);
    QString HeaderValue(THeaderRow &row, THeaderMode mode);

    // --- Building --------------------------------------------------------
    QString RowValue(TIbpsDetailInfo &row, bool raw);
    bool IsIncluded(const TIbpsDetailInfo &row) const;
    // One line of the message (or nothing when the row is left out).
    QString RenderElement(TIbpsDetailInfo &row);
    QString BuildMessage(bool silent);
    QString BuildMessageNested(bool silent);
    // One message of a BEPS batch type from all pending entries.
    QString BuildBatchMessage(bool silent, bool pending = true);

    // --- Values ----------------------------------------------------------
    void ComputeValues();
    void LoadChildList(const TChildList &list);
    void ChildDefaults(TChildList &list, int childGroup) const;
    // The repetitions a new message starts with in its window: every list
    // group holds one repetition of its rows' defaults, and every child group
    // one child of those defaults under that repetition. Replaces the list
    // values and the child list.
    void ApplyListDefaults();
    QString GetDisplayName(const QString &name) const;

    // --- Stored messages and pending entries -----------------------------
    bool Save(bool recompute);
    // mode: "Add", "MoveToSend" or "ModifySendingInfo".
    bool SaveAs(bool recompute, const QString &mode);
    bool LoadBySeqNo(const QString &seqNo, bool pending);
    bool FirstStored();
    bool NextStored();
    bool StoredAtEnd() const { return FStored.AtEnd(); }
    void SelectStored(int position);
    bool DeleteStored(int position);
    bool FirstPending();
    bool NextPending();
    bool PendingAtEnd() const { return FPending.AtEnd(); }
    void SelectPending(int position);
    bool DeletePending(int position);
    bool ClearPending();

    // --- State -----------------------------------------------------------
    const QString &IbpsType() const { return FIbpsType; }
    int FieldCount() const { return FFieldCount; }
    int DisplayCount() const { return FDisplayCount; }
    TChildList &ChildList() { return FChildList; }
    bool HasChildGroups() const;
    bool IsHvps() const; // 大小额类型 of the type is 1
    // 报文类型号 of the type in ibpsList (the header's MesgType and the
    // document's namespace); empty when the type has no ibpsList row.
    QString MessageTypeName() const;
    const QStringList &StoredSeqNos() const { return FStored.Accepted(); }
    const QStringList &PendingSeqNos() const { return FPending.Accepted(); }
    const QString &LoadedSeqNo() const { return FLoadedSeqNo; }

private:
    bool failBuild(bool silent);
    QString build(bool silent, bool nested);

    QString headerText();
    QString documentStart();
    // Renders rows [first, last). nested: child groups inside list groups;
    // batchGroups: a group spans at least two rows and ends at the first row
    // whose next row has another ListGroup.
    QString renderRows(int first, int last, bool nested, bool batchGroups);
    int groupEnd(int first, int last, bool batchGroups) const;
    int repetitionCount(int first, int end) const;
    QString renderRepetition(int first, int end, int repetition, bool nested);
    QString storedValueOf(const TIbpsDetailInfo &row);

    TDraftSet storedSet() const;
    TDraftSet pendingSet() const;
    QStringList saveStatements(const QString &mode, const QString &seqNo) const;

    QString FIbpsType;
    int FFieldCount = 0;
    int FDisplayCount = 0;
    TChildList FChildList;

    TDraftCursor FStored;  // stored messages of the list, in list order
    TDraftCursor FPending; // pending entries of the list
    QString FLoadedSeqNo;
};
