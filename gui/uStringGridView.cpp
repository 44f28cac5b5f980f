/*
 * Shows a TStringGrid in a QTableWidget, mapping the model's 1-based data rows and columns to the
 * table's 0-based ones. The table's current row and changed cells are fed back into the model.
 * m_filling is set during Refresh, so the signals the table raises while it is refilled do not
 * write back.
 */
#include "gui/uStringGridView.h"

#include "workbench/uStringGrid.h"

#include <QHeaderView>

QTableWidgetItem *GridItem(const QString &text)
{
    // A 1,500-character value shows 1,000 characters plus U+2026. The item holds only that, so the
    // full value must be read from the model.
    constexpr qsizetype kShownCharacters = 1000;
    if (text.size() <= kShownCharacters)
        return new QTableWidgetItem(text);
    return new QTableWidgetItem(text.left(kShownCharacters) + QChar(0x2026));
}

TStringGridView::TStringGridView(TStringGrid &model, QWidget *parent) : QTableWidget(parent), m_model(model)
{
    verticalHeader()->setDefaultSectionSize(TStringGrid::kRowHeight);
    // The model's marker width plus 12 pixels.
    verticalHeader()->setFixedWidth(TStringGrid::kMarkerWidth + 12);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(this, &QTableWidget::currentCellChanged, this, [this](int row) {
        if (!m_filling && row >= 0)
            m_model.SetRow(row + 1);
    });
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *item) {
        if (!m_filling)
            m_model.SetCell(item->column() + 1, item->row() + 1, item->text());
    });
    Refresh();
}

void TStringGridView::Refresh()
{
    m_filling = true;
    // The counts include the header row and column, so a model with one row shows none. qMax keeps
    // an empty model from giving negative counts.
    const int rows = qMax(0, m_model.RowCount() - 1);
    const int cols = qMax(0, m_model.ColCount() - 1);
    setRowCount(rows);
    setColumnCount(cols);
    QStringList titles;
    for (int c = 1; c <= cols; ++c) {
        titles.append(m_model.Cell(c, 0));
        setColumnWidth(c - 1, m_model.ColWidth(c));
    }
    setHorizontalHeaderLabels(titles);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c)
            setItem(r - 1, c - 1, GridItem(m_model.Cell(c, r)));
    // The table cursor is set only when the model's current row is a data row and there is a
    // column to put it in.
    if (m_model.CurrentIsDataRow() && cols > 0)
        setCurrentCell(m_model.Row() - 1, 0);
    m_filling = false;
}

void TStringGridView::SetCurrentRow(int row)
{
    // The model moves first. setCurrentCell then raises currentCellChanged, which writes the same
    // row back.
    m_model.SetRow(row);
    if (m_model.CurrentIsDataRow() && columnCount() > 0)
        setCurrentCell(m_model.Row() - 1, 0);
}
