#pragma once

#include "compose/uChildList.h"
#include "compose/uHeaderTemplate.h"
#include "compose/uIbpsDetailInfo.h"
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
class TIbpsDetail
{
public:
    enum class THeaderMode { Opening, Build };
    // Messages for the user go through the user interaction (a message box
    // in the windows). The last message shown (or that a silent build would have shown).
    const QString &LastMessage() const { return FLastMessage; }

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
    QString GetValue(const QString &name) const;
    void SetValue(const QString &name, const QString &value);
    void AddListValue(const QString &name, const QString &value);
    QString DefaultByName(const QString &name) const;
    void SetHeaderDefault(const QString &cname, const QString &value);
    void ClearValues();
    void ClearListValues();
    void ComputeValues();
    void LoadChildList(const TChildList &list);
    void ChildDefaults(TChildList &list, int childGroup) const;
    // The repetitions a new message starts with in its window: every list
    // group holds one repetition of its rows' defaults, and every child group
    // one child of those defaults under that repetition. Replaces the list
    // values and the child list.
    void ApplyListDefaults();
    QString GetMandatory(const QString &name) const;
    QString GetXmlType(const QString &name) const;
    QString GetAttributeSymbol(const QString &name) const;
    QString GetDisplayName(const QString &name) const;

    // --- Stored messages and pending entries -----------------------------
    bool Save(bool recompute);
    // mode: "Add", "MoveToSend" or "ModifySendingInfo".
    bool SaveAs(bool recompute, const QString &mode);
    bool LoadBySeqNo(const QString &seqNo, bool pending);
    bool FirstStored();
    bool NextStored();
    bool StoredAtEnd() const { return FStoredCursor >= FStoredCandidates.size(); }
    void SelectStored(int position);
    bool DeleteStored(int position);
    bool FirstPending();
    bool NextPending();
    bool PendingAtEnd() const { return FPendingCursor >= FPendingCandidates.size(); }
    void SelectPending(int position);
    bool DeletePending(int position);
    bool ClearPending();
    void ClearFilters() { FFilters.clear(); }
    void AddFilter(const QString &tag, const QString &name, const QString &op, const QString &value);

    // --- State -----------------------------------------------------------
    const QString &IbpsType() const { return FIbpsType; }
    TFields &Fields() { return FFields; }
    const TFields &Fields() const { return FFields; }
    int RowCount() const { return int(FFields.size()); }
    int FieldCount() const { return FFieldCount; }
    int DisplayCount() const { return FDisplayCount; }
    THeaderTemplate &Header() { return FHeader; }
    TChildList &ChildList() { return FChildList; }
    bool HasChildGroups() const;
    bool IsHvps() const; // 大小额类型 of the type is 1
    // 报文类型号 of the type in ibpsList (the header's MesgType and the
    // document's namespace); empty when the type has no ibpsList row.
    QString MessageTypeName() const;
    const QStringList &StoredSeqNos() const { return FSeqNos; }
    const QStringList &PendingSeqNos() const { return FPendingSeqNos; }
    const QString &LoadedSeqNo() const { return FLoadedSeqNo; }

private:
    TIbpsDetailInfo *find(const QString &name);
    const TIbpsDetailInfo *find(const QString &name) const;
    void show(const QString &message);
    bool failBuild(bool silent);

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

    bool acceptedByFilters(const TRowSet &rows) const;
    void setValuesFromRows(const TRowSet &rows);
    QStringList saveStatements(const QString &mode, const QString &seqNo) const;

    QString FIbpsType;
    TFields FFields;
    int FFieldCount = 0;
    int FDisplayCount = 0;
    THeaderTemplate FHeader;
    TChildList FChildList;
    QString FLastMessage;

    TFilterFields FFilters;
    QStringList FStoredCandidates; // numbers of the current FirstStored
    int FStoredCursor = 0;
    QStringList FSeqNos; // accepted stored messages, in list order
    QStringList FPendingCandidates;
    int FPendingCursor = 0;
    QStringList FPendingSeqNos;
    QString FLoadedSeqNo;
};
