#include "gui/uChildWindows.h"

#include "gui/uPlaceholderWindow.h"
#include "workbench/uMenuTable.h"

QWidget *CreateKeyedWindow(const QString &key, QWidget *parent)
{
    const bool known = IsMessageMenuKey(key) || key == MenuKeys::kSearch || key == MenuKeys::kBusinessSet;
    if (!known)
        return nullptr;
    // Every window stands in as a placeholder until its own class exists.
    return new TfrmPlaceholder(key, parent);
}
