#pragma once

#include <QStringList>

// The four status-bar panels: the simulated bank and its three work dates,
// from CurrentProfile and the parameter cache.
QStringList StatusBarPanels();
