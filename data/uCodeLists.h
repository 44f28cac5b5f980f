#pragma once

#include <QString>
#include <QStringList>

// The fixed code lists that fill the choice lists of the message windows.
// Each row is a code, "-" and a name ("PR09-已拒绝"); ChargeCode writes the
// long dash "—" instead.

// Clears the list and appends the rows of the named code list in their fixed
// order. A name that is not a code list (the match is exact, case included)
// leaves the list empty.
void GetCodeList(QStringList &list, const QString &name);

// The names of all code lists, in table order.
QStringList CodeListNames();
