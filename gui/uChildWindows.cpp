#include "gui/uChildWindows.h"

#include "gui/uMessageListWindow.h"
#include "gui/uPlaceholderWindow.h"
#include "workbench/uMenuTable.h"
#include "workbench/uMessageMembers.h"

#include <QWidget>

QWidget *CreateKeyedWindow(const QString &key, QWidget *parent)
{
    // Message windows open by their key, those without a menu entry too.
    if (const TMessageMember *member = FindMessageMember(key)) {
        if (!member->emptyWindow)
            return new TfrmMessageList(*member, parent);
        auto *window = new QWidget(parent);
        window->setObjectName(WindowObjectName(key));
        window->setWindowTitle(member->caption);
        return window;
    }
    const bool known = IsMessageMenuKey(key) || key == MenuKeys::kSearch || key == MenuKeys::kBusinessSet;
    if (!known)
        return nullptr;
    // The package workbench, receipt maintenance, search and receipt
    // settings stand in as placeholders until their windows exist.
    return new TfrmPlaceholder(key, parent);
}
