/*
 * Builds a window for a menu key: named after the key, titled with the menu entry's caption, and
 * showing a centred label with that caption, the key's window class name and a fixed notice.
 */
#include "gui/uPlaceholderWindow.h"

#include "workbench/uMenuTable.h"

#include <QLabel>
#include <QVBoxLayout>

TfrmPlaceholder::TfrmPlaceholder(const QString &key, QWidget *parent)
    : QWidget(parent)
    , m_key(key)
{
    setObjectName(WindowObjectName(key));
    const TMenuEntry *entry = FindMenuEntry(key);
    // With no menu entry, the key itself is the caption.
    const QString caption = entry ? entry->caption : key;
    setWindowTitle(caption);

    const QString text =
        QStringLiteral("%1（%2）\n%3").arg(caption, WindowClassName(key), QStringLiteral("此窗口尚未实现"));
    auto *label = new QLabel(text, this);
    label->setObjectName(QStringLiteral("lblPlaceholder"));
    label->setAlignment(Qt::AlignCenter);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    resize(640, 420);
}
