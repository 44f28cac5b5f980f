#pragma once

#include "compose/uIbpsDetailInfo.h"

#include <functional>

// Whether a template row takes part in the message, from its AdditionFlag
// and LoadingCheckFlag and the current values of other elements (looked up
// by 要素名称 through valueOf).
//
// AdditionFlag 0: always. 1: the value of "业务类型编码" occurs in
// BusinessType (an empty value never does) and BusinessKind is empty or
// equals the value of "业务种类编码". 3: "," + value + "," occurs in
// BusinessKind for the element named by BusinessType; with "|" both names
// and both lists are pairs and both conditions must hold. Any other: never.
// Then, with LoadingCheckFlag "1" and a LoadingCheckField, at least one of
// the "|"-separated elements there must have a non-blank value.
using TValueLookup = std::function<QString(const QString &)>;

bool IsRowIncluded(const TIbpsDetailInfo &row, const TValueLookup &valueOf);
