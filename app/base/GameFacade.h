#pragma once
// The game's one facade, as the code below the top of the program sees it: the top
// (app/MainFacade.cpp) defines this and creates the facade on first use, so nothing here
// includes the start-up command and, through it, every manager.
#include "framework/Facade.h"

Framework::Facade& GameFacade();
