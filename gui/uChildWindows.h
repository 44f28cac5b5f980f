#pragma once

#include <QString>

class QWidget;

// Creates the window of a key: the list window of a message type (also of
// the few that no menu entry opens; the two empty ones are a bare captioned
// window), the package workbench, a receipt maintenance window, the search
// window or the receipt settings window. Null for a key that has no window
// here. The caller decides where it goes (a child of the frame, or a
// top-level window) and shows it.
QWidget *CreateKeyedWindow(const QString &key, QWidget *parent);
