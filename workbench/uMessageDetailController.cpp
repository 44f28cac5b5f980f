#include "workbench/uMessageDetailController.h"

#include "base/uUserInteraction.h"

#include <algorithm>

QString DetailModeName(TDetailMode mode)
{
    switch (mode) {
    case TDetailMode::Add:
        return QStringLiteral("Add");
    case TDetailMode::Detail:
        return QStringLiteral("Detail");
    case TDetailMode::MoveToSend:
        return QStringLiteral("MoveToSend");
    case TDetailMode::ModifySendingInfo:
        return QStringLiteral("ModifySendingInfo");
    }
    return {};
}

TMessageDetailController::TMessageDetailController(TMessageEngine &engine, TDetailMode mode)
    : m_engine(engine), m_mode(mode),
      m_binder(engine.IsXml() ? TIbpsControl::TMode::Xml : TIbpsControl::TMode::Cmt)
{
    m_binder.Engine = &engine.Source();
}

QString TMessageDetailController::Caption() const
{
    const QString &caption = Member().caption;
    switch (m_mode) {
    case TDetailMode::Add:
        return caption + QStringLiteral(" - 新增");
    case TDetailMode::Detail:
    case TDetailMode::MoveToSend:
        return caption + QStringLiteral(" - 明细");
    case TDetailMode::ModifySendingInfo:
        return caption + QStringLiteral(" - 修改");
    }
    return caption;
}

QString TMessageDetailController::SaveCaption() const
{
    return m_mode == TDetailMode::MoveToSend || m_mode == TDetailMode::ModifySendingInfo ? QStringLiteral("确定")
                                                                                          : QStringLiteral("保存");
}

QList<TMessageDetailController::TPage> TMessageDetailController::Pages() const
{
    // Fields of a business type or kind (AdditionFlag 1) are that type's
    // addenda; every other field is on the main page.
    QList<TPage> pages{{QStringLiteral("报文信息"), {}}};
    for (const TFieldRow &row : m_engine.TopLevelRows()) {
        if (row.additionFlag != 1) {
            pages.first().fields.append(row);
            continue;
        }
        const QString title = QStringLiteral("附加数据 ") + row.businessType
                              + (row.businessKind.isEmpty() ? QString() : QLatin1Char(' ') + row.businessKind);
        auto page = std::find_if(pages.begin(), pages.end(), [&](const TPage &p) { return p.title == title; });
        if (page == pages.end())
            pages.append({title, {row}, row.businessType, row.businessKind});
        else
            page->fields.append(row);
    }
    return pages;
}

bool TMessageDetailController::PageShown(const TPage &page, const QString &businessType, const QString &businessKind)
{
    if (page.businessType.isEmpty())
        return true;
    if (businessType.isEmpty() || !page.businessType.contains(businessType))
        return false;
    return page.businessKind.isEmpty() || page.businessKind == businessKind;
}

QList<TMessageDetailController::TGroup> TMessageDetailController::Groups() const
{
    QList<TGroup> groups;
    for (int group : m_engine.ListGroups()) {
        TGroup grid;
        grid.group = group;
        grid.columns = m_engine.GroupRows(group);
        grid.rows = m_engine.GroupValues(group);
        if (grid.rows.isEmpty()) {
            QStringList defaults;
            for (const TFieldRow &column : grid.columns)
                defaults.append(column.defaultValue);
            grid.rows.append(defaults);
        }
        groups.append(grid);
    }
    return groups;
}

void TMessageDetailController::Start()
{
    m_engine.StartNewMessage();
    m_binder.LoadControls();
}

bool TMessageDetailController::Prepare(const QList<TGroup> &grids)
{
    const QString complaint = m_binder.CheckControls();
    if (!complaint.isEmpty()) {
        UserInteraction::Show(complaint, TMessageKind::Information);
        return false;
    }
    m_binder.SaveControls();
    for (const TGroup &grid : grids) {
        // A grid without filled rows gives no repetition; otherwise every
        // row counts, blank ones included.
        const bool filled = std::any_of(grid.rows.begin(), grid.rows.end(),
                                        [](const QStringList &row) { return !row.join(QString()).trimmed().isEmpty(); });
        m_engine.SetGroupValues(grid.group, filled ? grid.rows : QList<QStringList>{});
    }
    return true;
}

QString TMessageDetailController::Generate(const QList<TGroup> &grids)
{
    if (!Prepare(grids))
        return {};
    return m_engine.Build();
}

bool TMessageDetailController::Store(const QList<TGroup> &grids)
{
    if (!Prepare(grids))
        return false;
    auto report = [](bool ok, const QString &failure) {
        UserInteraction::Show(ok ? QStringLiteral("保存成功!") : failure, TMessageKind::Information);
    };
    const QString failed = QStringLiteral("保存失败!");
    switch (Member().style) {
    case TStoreStyle::CloseOnSuccess:
        if (m_mode == TDetailMode::Add) {
            m_saved = m_engine.Save(Member().regenerate);
            report(m_saved, failed);
            return m_saved;
        }
        if (m_mode == TDetailMode::MoveToSend || m_mode == TDetailMode::ModifySendingInfo) {
            m_saved = m_engine.SaveAs(false, DetailModeName(m_mode));
            if (!m_saved)
                UserInteraction::Show(m_mode == TDetailMode::MoveToSend ? failed : QStringLiteral("修改失败!"),
                                      TMessageKind::Information);
            return m_saved;
        }
        return false;
    case TStoreStyle::ReportAndClose:
        m_saved = Member().saveInWindowMode ? m_engine.SaveAs(true, DetailModeName(m_mode)) : m_engine.Save(true);
        report(m_saved, failed);
        return true;
    case TStoreStyle::Cmt:
        m_saved = m_engine.Save(true);
        report(m_saved, failed);
        return true;
    }
    return false;
}
