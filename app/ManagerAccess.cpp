#include "app/ManagerAccess.h"

#include "app/ConstTables.h"
#include "app/MainFacade.h"

// Each accessor is defined here once its manager class exists.
MainFacade& ManagerAccess::facade() const { return MainFacade::Instance(); }
