// "Viewport Create from Model": where a window outlined on a drawing tab
// goes (this drawing, or a layout tab, existing or new), at which zoom
// value, under which name and with which layers shown.
#pragma once

#include <QString>

#include <utility>
#include <vector>

struct ViewportPickChoice;

// The layout tabs offered: tab index and name, in tab order.
using ViewportPickLayouts = std::vector<std::pair<int, QString>>;

// False when cancelled; the choice is filled on OK.
bool RunViewportPickDialog(ViewportPickChoice& choice, const ViewportPickLayouts& layouts);
