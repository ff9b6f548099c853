// "Viewport Create from Model": where a window outlined on a drawing tab
// goes, at which zoom value, under which name and with which layers shown.
#pragma once

struct ViewportPickChoice;

// False when cancelled; the choice is filled on OK.
bool RunViewportPickDialog(ViewportPickChoice& choice);
