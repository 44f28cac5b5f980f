#pragma once

#include "workbench/uFieldBinder.h"
#include "workbench/uMessageMembers.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class TCmtpDetail;
class TIbpsDetail;

// One field of a message type as the windows show it: a template row with
// DisplayFlag 1 that is not markup.
struct TFieldRow
{
    QString name;        // 要素名称
    QString displayName; // DisplayName, or the element name
    QString dataType;    // Xml类型 (CMT: 格式)
    QString defaultValue;
    int width = 0;       // DisplayWidth
    int listGroup = 0;
    int childGroup = 0;
    int additionFlag = 0;
    QString businessType;
    QString businessKind;
    bool mandatory = false;
    // Made by the engine whatever the field holds (serials, counters, the
    // time, copies of other fields): shown, not edited.
    bool generated = false;
};

// The engine of one message window, whichever generation the member is:
// the XML engine TIbpsDetail or the CMT engine TCmtpDetail, with the
// operations the list and detail windows call, the same for both.
class TMessageEngine
{
public:
    explicit TMessageEngine(const TMessageMember &member);
    ~TMessageEngine();
    TMessageEngine(const TMessageEngine &) = delete;
    TMessageEngine &operator=(const TMessageEngine &) = delete;

    const TMessageMember &Member() const { return m_member; }
    bool IsXml() const { return m_member.engine == TEngineKind::Xml; }
    TIbpsDetail *Xml() { return m_xml.get(); }
    TCmtpDetail *Cmt() { return m_cmt.get(); }
    TFieldSource &Source() { return *m_source; }

    // Loads the type's templates (an XML type's pending list is emptied);
    // false when the type has no template rows.
    bool Open();

    // The shown fields in template order; top level only (list group 0),
    // or the columns of one list group.
    QList<TFieldRow> DisplayRows() const;
    QList<TFieldRow> TopLevelRows() const;
    QList<TFieldRow> GroupRows(int group) const;
    QList<int> ListGroups() const;

    QString Value(const QString &name) const;
    void SetValue(const QString &name, const QString &value);
    // The current values of the top-level fields, in column order.
    QStringList CurrentRow() const;
    QStringList DefaultsRow() const;
    // The values of a list group's columns, one list per repetition.
    QList<QStringList> GroupValues(int group) const;
    // Replaces the repetitions of the group's columns (other rows of the
    // group keep theirs).
    void SetGroupValues(int group, const QList<QStringList> &rows);

    // Stored messages: the defaults row first, then every stored message of
    // the current profile that passes the filter (an empty value filters
    // nothing), in stored order.
    QList<QStringList> StoredRows(const QString &filterValue);
    void SelectStored(int position);
    bool DeleteStored(int position);
    bool HasLoadedMessage() const;
    // A new message: every list group holds one repetition of its defaults.
    void StartNewMessage();

    QString Build(bool silent = false);
    bool Save(bool regenerate);
    bool SaveAs(bool regenerate, const QString &mode); // XML only

    // Pending entries (XML batch types).
    QList<QStringList> PendingRows();
    void SelectPending(int position);
    bool DeletePending(int position);
    QString BuildBatch();

    // The last message the engine showed (or would have shown when silent).
    QString LastMessage() const;

private:
    TMessageMember m_member;
    std::unique_ptr<TIbpsDetail> m_xml;
    std::unique_ptr<TCmtpDetail> m_cmt;
    std::unique_ptr<TFieldSource> m_source;
};
