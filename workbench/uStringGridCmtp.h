#pragma once

#include "compose/uCmtpDetail.h"
#include "workbench/uStringGrid.h"

#include <QList>

// The grid helpers of the first-generation (CMT) windows: every field of a
// CMT type is a column. InitGrid and ClearGrid are the ones of uStringGrid.

// One column per template row in template order; with defaults, row 1 :=
// their defaults.
void SetupColumns(const QList<TCmtpDetailInfo> &rows, TStringGrid &grid, bool defaults);
// The stored messages under the defaults row (row 1 is kept); a listing
// error ends it silently.
void FillStoredList(TCmtpDetail &engine, TStringGrid &grid);
// A page at a time, as the XML set does.
bool BeginStoredList(TCmtpDetail &engine, TStringGrid &grid);
int FillStoredPage(TCmtpDetail &engine, TStringGrid &grid, int rows);
