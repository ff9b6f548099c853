// Help for a command or a help topic: the program's help file opened in the
// desktop's viewer (which cannot jump to a topic), or "Help is not installed".
#pragma once

#include <QString>

#include <functional>

// The help file of the data folder ("Help/ZNWHELP.chm"); empty when none is there.
[[nodiscard]] QString InstalledHelpFile();
// Opens the help file, or tells the user that there is none. True when opened.
bool ShowHelpTopic(int topic);
// The help number of a setting's description: the command of its "<Cmd:"
// reference ("~" removed, its first two characters as a typed code), else the
// number of a "<HID:" tag, else 0.
[[nodiscard]] int GetHelpIdFromDescription(const QString& description, const std::function<int(const QString&)>& commandIdOfCode);
