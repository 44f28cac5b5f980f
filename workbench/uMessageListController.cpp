#include "workbench/uMessageListController.h"

#include "base/uUserInteraction.h"
#include "workbench/uComputedValues.h"

#include <QPair>

TMessageListController::TMessageListController(const TMessageMember &member) : m_engine(member) {}

bool TMessageListController::Open()
{
    m_open = m_engine.Open();
    if (!m_open)
        UserInteraction::Show(QStringLiteral("获取数据失败！"));
    return m_open;
}

void TMessageListController::Query(const QString &text)
{
    m_query = text;
    m_rows = m_open ? m_engine.StoredRows(text) : QList<QStringList>{};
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
    if (!UserInteraction::Ask(QStringLiteral("是否删除？")))
        return false;
    const bool deleted = m_engine.DeleteStored(position);
    Query(m_query);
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
        UserInteraction::Show(QStringLiteral("没有待发送的交易!"));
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
