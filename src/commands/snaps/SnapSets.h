// Auto-snap sets: the options of the auto-snap dialog written as one text of
// comma-separated codes and values, kept under PreDefinedA to PreDefinedD with
// the names of their buttons under ButtonNameA to ButtonNameD.
#pragma once

#include <QString>

struct Settings;

namespace SnapSets {

// The set text of the settings, e.g. "AS,NP,SM,SH,2,TO,0.2500000,HO,0.0500000,".
QString Build(const Settings& c);
// Clears the flags a set names, then sets those the text names and takes the
// values that follow "SR", "SD", "TO", "HO" and "SH". Unknown tokens are
// ignored, the size after the second "SK" too.
void Apply(Settings& c, const QString& text);

// The stored set and button name of a letter 'A' to 'D'; null for others.
QString* SetText(Settings& c, char letter);
QString* ButtonName(Settings& c, char letter);
// The button name of the letter, "Untitled" for any other letter.
QString SetName(const Settings& c, char letter);

// The short-object size the dialog accepts, in screen inches.
double ClampShortObjSize(double size);

}  // namespace SnapSets
