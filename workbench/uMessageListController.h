#pragma once

#include "workbench/uMessageEngine.h"
#include "workbench/uStringGrid.h"

#include <QList>
#include <QString>
#include <QStringList>

// What the list window of a message type does, without its widgets: the
// engine of the window, the stored messages under the defaults row, 查询,
// 新增/查看明细 (positioning the engine), 删除, and for batch types the
// pending list and the package. Positions count from 1 (1: the defaults).
class TMessageListController
{
public:
    // The rows a list window reads at a time.
    static constexpr int kPageRows = 200;

    explicit TMessageListController(const TMessageMember &member);

    const TMessageMember &Member() const { return m_engine.Member(); }
    TMessageEngine &Engine() { return m_engine; }

    // Loads the type; "获取数据失败！" and false when it cannot.
    bool Open();
    bool IsOpen() const { return m_open; }

    QList<TFieldRow> Columns() const { return m_engine.TopLevelRows(); }
    // 查询: the rows of the list (first the defaults), read to the end.
    void Query(const QString &text);
    // The rows in the order of Columns(), as the list grid holds them.
    const QList<QStringList> &Rows() const { return m_rows; }
    // The list grid: laid out from the templates (row 1 the defaults), its
    // stored rows filled by FillStoredList a page at a time.
    const TStringGrid &Grid() const { return m_grid; }

    // 查询 a page at a time, for a window that stays responsive while a long
    // list is read: BeginQuery leaves the defaults row, each FetchPage adds
    // up to `rows` stored messages (the number added). The listing is done
    // at its end, at the first message that cannot be read, or when stopped;
    // what was read stays the list that positions refer to.
    void BeginQuery(const QString &text);
    int FetchPage(int rows);
    void StopQuery() { m_querying = false; }
    bool Querying() const { return m_querying; }
    // The query text as 查询 uses it (trimmed where the member says so).
    QString QueryText(const QString &text) const;

    // Whether 新增 runs 查询 once the detail window closed.
    bool RefreshAfterAdd(bool saved) const;

    // 新增 and 查看明细: the engine holds the message of that row.
    void Select(int position);
    // 删除: refuses the defaults row, asks, deletes and lists again (the
    // first page; Querying() tells whether more are to be read).
    bool Delete(int position);

    // Batch types.
    const QList<QStringList> &PendingRows() const { return m_pending; }
    void RefreshPending();
    void SelectPending(int position);
    bool RemovePending(int position);
    // The package of all pending entries; empty (after a message) when the
    // package fields do not pass, nothing is pending or the build fails.
    QString BuildPackage(TIbpsControl *packageFields);
    // BEPS 125, 133: the key the pending transactions share (empty while
    // none is pending), what a detail window is handed (for a modification
    // of the only pending entry: nothing), and the key a saved window leaves.
    const QString &PackageKey() const { return m_packageKey; }
    QString HandedPackageKey(bool modifying) const;
    void TakePackageKey(const QString &key) { m_packageKey = key; }

private:
    // The grid rows from `from` on into Rows(), in the order of Columns().
    void takeGridRows(int from);

    TMessageEngine m_engine;
    TStringGrid m_grid;
    QList<int> m_gridColumns; // Columns() -> column of the grid (0: none)
    bool m_open = false;
    QString m_query;
    bool m_querying = false;
    QList<QStringList> m_rows;
    QList<QStringList> m_pending;
    QString m_packageKey;
};
