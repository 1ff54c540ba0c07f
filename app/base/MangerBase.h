#pragma once
// Base of every game manager component (spelled so).
#include "app/base/ManagerAccess.h"
#include "framework/Base.h"

class MangerBase : public Framework::Manager, public ManagerAccess {};
