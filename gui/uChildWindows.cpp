#include "gui/uChildWindows.h"

#include "gui/uMessageListWindow.h"
#include "gui/uPlaceholderWindow.h"
#include "workbench/uMenuTable.h"
#include "workbench/uMessageMembers.h"

QWidget *CreateKeyedWindow(const QString &key, QWidget *parent)
{
    const bool known = IsMessageMenuKey(key) || key == MenuKeys::kSearch || key == MenuKeys::kBusinessSet;
    if (!known)
        return nullptr;
    if (const TMessageMember *member = FindMessageMember(key))
        return new TfrmMessageList(*member, parent);
    // The package workbench, receipt maintenance, search and receipt
    // settings stand in as placeholders until their windows exist.
    return new TfrmPlaceholder(key, parent);
}
