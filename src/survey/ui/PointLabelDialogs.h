// The two doors to the field-to-finish dialog's label modes: its point label
// settings (from the COGO options) and its change-labels mode (from the point
// label change command). The field-to-finish dialog installs both; until it
// does, the settings door is closed and the change door opens a small dialog
// of its own on the configuration's current label settings.
#pragma once

#include <QString>

#include <functional>

// Edits and saves the configuration's point label settings on its own OK;
// true on OK.
using PointLabelSettingsOpener = std::function<bool()>;
// The change-labels mode: the description in and out, and the two flags out;
// true on OK.
using PointLabelChangeOpener =
    std::function<bool(QString& description, bool& editDescription, bool& moveToPointLayer)>;

// Each installs an opener (an empty one goes back to the default) and returns the previous one.
PointLabelSettingsOpener SetPointLabelSettingsOpener(PointLabelSettingsOpener opener);
PointLabelChangeOpener SetPointLabelChangeOpener(PointLabelChangeOpener opener);

// An opener of the label settings is installed.
[[nodiscard]] bool CanOpenPointLabelSettings();
bool OpenPointLabelSettings();
// "MoveLabelsToPointLayer" is where the move flag starts, and it is written
// back on OK.
bool OpenPointLabelChange(QString& description, bool& editDescription, bool& moveToPointLayer);
