#pragma once

#include <QPlainTextEdit>

class QMimeData;

// The raw view's memo: selected text is moved by dragging it. A left press
// inside the selection remembers it (LastSelStart, LastSelLength), keeps it
// and makes the next mouse move start the drag; a press elsewhere moves the
// caret as usual. Dropping on the memo moves the remembered selection to
// the character under the pointer (a drop inside the selection changes
// nothing); text dragged in from elsewhere is inserted there.
class TMyMemo : public QPlainTextEdit
{
    Q_OBJECT
    Q_PROPERTY(int LastSelStart READ LastSelStart WRITE SetLastSelStart)
    Q_PROPERTY(int LastSelLength READ LastSelLength WRITE SetLastSelLength)

public:
    explicit TMyMemo(QWidget *parent = nullptr);

    int LastSelStart() const { return m_lastSelStart; }
    void SetLastSelStart(int start) { m_lastSelStart = start; }
    int LastSelLength() const { return m_lastSelLength; }
    void SetLastSelLength(int length) { m_lastSelLength = length; }

    // The character position (from 0) under a point of the viewport.
    int PositionAt(const QPoint &viewportPoint) const;
    // The drop of this memo's own drag at a character position: moves the
    // remembered selection there; false when nothing changed.
    bool DropSelectionAt(int position);

    // The data a drag of the selection carries.
    QMimeData *SelectionMimeData() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool ownDrag(const QMimeData *data) const;

    int m_lastSelStart = 0;
    int m_lastSelLength = 0;
    bool m_dragArmed = false;
};
