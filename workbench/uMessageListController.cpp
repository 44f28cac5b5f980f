#include "workbench/uMessageListController.h"

#include "base/uUserInteraction.h"
#include "compose/uCmtpDetail.h"
#include "compose/uIbpsDetail.h"
#include "workbench/uComputedValues.h"

#include <QPair>

TMessageListController::TMessageListController(const TMessageMember &member) : m_engine(member) {}

bool TMessageListController::Open()
{
    m_open = Member().emptyWindow ? false : m_engine.Open();
    if (!m_open && !Member().emptyWindow)
        UserInteraction::Show(Member().openFailure, Member().boxKind);
    return m_open;
}

QString TMessageListController::QueryText(const QString &text) const
{
    return Member().trimQuery ? text.trimmed() : text;
}

void TMessageListController::Query(const QString &text)
{
    BeginQuery(text);
    while (m_querying)
        FetchPage(1000);
}

void TMessageListController::BeginQuery(const QString &text)
{
    m_query = text;
    m_rows.clear();
    m_querying = false;
    if (!m_open)
        return;
    m_rows.append(m_engine.DefaultsRow());
    const QString value = QueryText(text);
    const TMessageMember &member = Member();
    auto first = [&](auto &engine) {
        engine.ClearFilters();
        engine.AddFilter(member.filterTag, member.filterName, QStringLiteral("like"), value);
        return engine.FirstStored();
    };
    m_querying = m_engine.Xml() ? first(*m_engine.Xml()) : first(*m_engine.Cmt());
}

int TMessageListController::FetchPage(int rows)
{
    int added = 0;
    while (m_querying && added < rows) {
        // A message that cannot be read ends the listing.
        const bool next = m_engine.Xml() ? m_engine.Xml()->NextStored() : m_engine.Cmt()->NextStored();
        if (!next) {
            m_querying = false;
            break;
        }
        m_rows.append(m_engine.CurrentRow());
        ++added;
    }
    return added;
}

bool TMessageListController::RefreshAfterAdd(bool saved) const
{
    switch (Member().addRefresh) {
    case TAddRefresh::Always:
        return true;
    case TAddRefresh::WhenSaved:
        return saved;
    case TAddRefresh::Never:
        break;
    }
    return false;
}

void TMessageListController::Select(int position)
{
    m_engine.SelectStored(position);
}

bool TMessageListController::Delete(int position)
{
    if (position <= 1) {
        UserInteraction::Show(QStringLiteral("第一行默认值不能被删除"), TMessageKind::Information);
        return false;
    }
    if (!Member().addAndDelete || !UserInteraction::Ask(QStringLiteral("是否删除？"), Member().boxKind))
        return false;
    const bool deleted = m_engine.DeleteStored(position);
    BeginQuery(m_query);
    FetchPage(kPageRows);
    return deleted;
}

void TMessageListController::RefreshPending()
{
    m_pending = m_engine.PendingRows();
}

void TMessageListController::SelectPending(int position)
{
    m_engine.SelectPending(position);
}

bool TMessageListController::RemovePending(int position)
{
    if (!m_engine.DeletePending(position))
        return false;
    RefreshPending();
    if (m_pending.isEmpty())
        m_packageKey.clear();
    return true;
}

QString TMessageListController::HandedPackageKey(bool modifying) const
{
    return modifying && m_pending.size() == 1 ? QString() : m_packageKey;
}

QString TMessageListController::BuildPackage(TIbpsControl *packageFields)
{
    if (packageFields) {
        const QString complaint = packageFields->CheckControls();
        if (!complaint.isEmpty()) {
            UserInteraction::Show(complaint, TMessageKind::Information);
            return {};
        }
    }
    if (m_pending.isEmpty()) {
        UserInteraction::Show(QStringLiteral("没有待发送的交易!"), Member().boxKind);
        return {};
    }
    // The package fields are set after the pending entries are read, so they
    // hold what the list window shows.
    const QList<QPair<QString, QString>> values = [&] {
        QList<QPair<QString, QString>> list;
        if (packageFields)
            for (int i = 0; i < packageFields->Count(); ++i)
                list.append({packageFields->NameAt(i), TIbpsControl::ValueOf(*packageFields->ControlAt(i))});
        return list;
    }();
    RefreshPending();
    for (const auto &value : values)
        m_engine.SetValue(value.first, value.second);
    QStringList columns;
    for (const TFieldRow &column : Columns())
        columns.append(column.name);
    ApplyPackageTotals(Member(), columns, m_pending,
                       [this](const QString &name, const QString &value) { m_engine.SetValue(name, value); });
    return m_engine.BuildBatch();
}
