#pragma once

#include "data/uChoiceList.h"

// Choice lists of business types and kinds read from the lookup tables.

// With an empty business type: the business types of the message type
// ("code-name", nothing selected). With a business type ("A100" or
// "A100-普通汇兑"): the business kinds of that type, first one selected.
void FillBusinessCombo(TChoiceList &list, const QString &ibpsType, const QString &businessType);

// Business kinds of a CMT type ("100" or "100-..."), first one selected.
void FillCmtBusinessKindCombo(TChoiceList &list, const QString &cmtType);
