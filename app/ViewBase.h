#pragma once
// Base of every game view.
#include "app/ManagerAccess.h"
#include "framework/Base.h"

class ViewBase : public Framework::View, public ManagerAccess {};
