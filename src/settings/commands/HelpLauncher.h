// Help for a command or a help topic: the topic's page of the program's HTML
// help opened in the desktop's browser or the help window, or "Help is not
// installed".
#pragma once

#include <QString>

#include <functional>

// The contents topic, shown for help asked without a topic.
inline constexpr int kHelpContentsTopic = 99999;
// The page of a topic in the help folder: its own, else the contents page.
[[nodiscard]] QString HelpTopicPage(int topic);
// The help folder's page for the topic (or the contents page when the topic's
// own is missing); empty when neither is there.
[[nodiscard]] QString InstalledHelpFile(int topic = kHelpContentsTopic);
// Opens the topic's page (0: the contents) in the desktop's browser, or in the
// program's help window when the desktop cannot show it, or tells the user
// that there is no help. True when a page was there to show.
bool ShowHelpTopic(int topic);
// The help number of a setting's description: the command of its "<Cmd:"
// reference ("~" removed, its first two characters as a typed code), else the
// number of a "<HID:" tag, else 0.
[[nodiscard]] int GetHelpIdFromDescription(const QString& description, const std::function<int(const QString&)>& commandIdOfCode);
