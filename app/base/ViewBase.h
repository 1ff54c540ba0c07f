#pragma once
// Base of every game view.
#include "app/base/ManagerAccess.h"
#include "framework/Base.h"

class ViewBase : public Framework::View, public ManagerAccess {};
