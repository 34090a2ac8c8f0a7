/*
 * Names the two kinds of store that BudgetStoreMgr::LoadFormXML can make.
 */
#pragma once

#include "engine/core/Describe.h"

namespace GoodsBook {

enum class BudgetStoreClass { def, IAPStore };
ENUM_NAMES(BudgetStoreClass, def, IAPStore)

}  // namespace GoodsBook
