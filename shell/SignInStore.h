#pragma once
// The sign-in's stored state as the panel may trust it: written by this game, it is always in
// range, but an outside tool can leave a count or a day's mark that no sign-in could reach.
namespace signin {

// Mends, in the preference store, a count of sign-ins outside the seven days of a cycle (to the
// number of days marked signed) and a day's mark that is not one of the panel's three (to not
// yet signed), each with a warning naming its key, and saves when it changed anything.
void MendStoredState();

}  // namespace signin
