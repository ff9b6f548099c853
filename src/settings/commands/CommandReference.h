// The help's command reference, made from the command rows themselves, so it
// names every command the program has and never drifts from them.
#pragma once

#include <QString>

// The page: one line per command with a description (code, description,
// place in the menus), by code; the surveying set's commands in a part of
// their own; last, apart, the described codes the command table does not
// run (they answer "Unknown command").
[[nodiscard]] QString CommandReferenceHtml();
// The page's file name in the help folder.
inline constexpr char kCommandReferencePage[] = "commands.html";
// Writes the page into the help folder when what stands there differs;
// false when it could not be written.
bool WriteCommandReference(const QString& helpFolder);
