/*
 * Lets the user drag selected text to a new place in the memo, and accepts text dropped in from
 * elsewhere. A left press inside the selection records its start and length and arms a drag. The
 * next mouse move starts a QDrag that carries the text and a tag naming this memo; a release with
 * no move just places the caret. On drop, a drag tagged by this same memo is rewritten through
 * MoveSelectedText as one undo step, and any other text is inserted at the pointer.
 */
#include "gui/uMyMemo.h"

#include "workbench/uTextMove.h"

#include <QDrag>
#include <QDropEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QTextCursor>

namespace {

// Marks a drag that started in a memo: the value names that memo.
const QString kMemoDragFormat = QStringLiteral("application/x-quellmar-memo-drag");

// The memo's address as decimal digits. A drop compares it with its own, so a drag from another
// memo in the same process counts as foreign.
QByteArray identity(const TMyMemo *memo)
{
    return QByteArray::number(reinterpret_cast<quintptr>(memo));
}

} // namespace

TMyMemo::TMyMemo(QWidget *parent) : QPlainTextEdit(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setAcceptDrops(true);
}

int TMyMemo::PositionAt(const QPoint &viewportPoint) const
{
    return cursorForPosition(viewportPoint).position();
}

QMimeData *TMyMemo::SelectionMimeData() const
{
    // Taken from the remembered range, not the live cursor, so the dragged text is exactly what
    // DropSelectionAt later moves.
    auto *data = new QMimeData;
    data->setText(toPlainText().mid(m_lastSelStart, m_lastSelLength));
    data->setData(kMemoDragFormat, identity(this));
    return data;
}

bool TMyMemo::ownDrag(const QMimeData *data) const
{
    // Null data, or data with no tag, counts as a foreign drag.
    return data && data->data(kMemoDragFormat) == identity(this);
}

bool TMyMemo::DropSelectionAt(int position)
{
    const TTextMove move = MoveSelectedText(toPlainText(), m_lastSelStart, m_lastSelLength, position);
    if (!move.moved)
        return false;
    // One edit step, so undo takes the whole move back.
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    // Replacing the whole document inside the edit block makes the move a single replacement.
    cursor.select(QTextCursor::Document);
    cursor.insertText(move.text);
    cursor.endEditBlock();
    // Reselects the moved text at its new place, with the same length: a newStart of 3 and a
    // length of 2 selects positions 3 to 5.
    QTextCursor selection(document());
    selection.setPosition(move.newStart);
    selection.setPosition(move.newStart + m_lastSelLength, QTextCursor::KeepAnchor);
    setTextCursor(selection);
    return true;
}

void TMyMemo::mousePressEvent(QMouseEvent *event)
{
    // Cleared on every press, so an arm left by an earlier press never starts a drag.
    m_dragArmed = false;
    const QTextCursor cursor = textCursor();
    if (event->button() == Qt::LeftButton && cursor.hasSelection()) {
        m_lastSelStart = cursor.selectionStart();
        // A selection from 4 to 9 gives start 4 and length 5.
        m_lastSelLength = cursor.selectionEnd() - cursor.selectionStart();
        if (InsideSelection(m_lastSelStart, m_lastSelLength, PositionAt(event->position().toPoint()))) {
            // The press stays here, so the selection does too.
            m_dragArmed = true;
            event->accept();
            return;
        }
    }
    // Other presses go to the base class, which moves the caret and drops the selection.
    QPlainTextEdit::mousePressEvent(event);
}

void TMyMemo::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragArmed) {
        QPlainTextEdit::mouseMoveEvent(event);
        return;
    }
    // Disarmed before the drag, so one press starts at most one drag.
    m_dragArmed = false;
    auto *drag = new QDrag(this);
    drag->setMimeData(SelectionMimeData());
    // QDrag owns the data. exec blocks until the drop is over.
    drag->exec(Qt::MoveAction | Qt::CopyAction, Qt::MoveAction);
}

void TMyMemo::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragArmed) {
        // A click inside the selection without a drag: the caret goes there.
        m_dragArmed = false;
        QTextCursor cursor = textCursor();
        cursor.setPosition(PositionAt(event->position().toPoint()));
        setTextCursor(cursor);
        event->accept();
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(event);
}

void TMyMemo::dragEnterEvent(QDragEnterEvent *event)
{
    // Every proposed action is accepted here, so dropEvent decides what a drop does.
    event->acceptProposedAction();
}

void TMyMemo::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void TMyMemo::dropEvent(QDropEvent *event)
{
    const int position = PositionAt(event->position().toPoint());
    if (ownDrag(event->mimeData())) {
        // The drop is accepted even when DropSelectionAt changed nothing.
        DropSelectionAt(position);
        // The move is done here; the source must not delete anything.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    if (event->mimeData() && event->mimeData()->hasText()) {
        QTextCursor cursor(document());
        cursor.setPosition(position);
        cursor.insertText(event->mimeData()->text());
        event->acceptProposedAction();
        return;
    }
    // Data without text is refused.
    event->ignore();
}
