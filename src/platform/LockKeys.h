// The toggle state of Caps Lock and Num Lock. Qt has no portable way to ask:
// on X11 the server's lock modifiers tell it; elsewhere it is unknown and the
// status indicator stays hidden.
#pragma once

#include <optional>

std::optional<bool> IsCapsLockOn();
std::optional<bool> IsNumLockOn();
