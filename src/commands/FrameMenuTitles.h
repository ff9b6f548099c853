// The titles of the frame's menus, in the order of the menu bar, with the
// menu each submenu sits in: what the frame builds its bar from and what the
// command reference names a command's menu path by.
#pragma once

#include "commands/CommandRows.h"

#include <QtGlobal>

#include <span>

// A menu of the bar: its title and, for a submenu, the menu that holds it.
struct FrameMenuTitle {
  FrameMenu menu;
  const char* title;
  FrameMenu parent = FrameMenu::kNone;
  bool showsCodes = false;  // each item shows its command's code after the label
  // A submenu's place in its parent: 0 after the parent's items, else a
  // section of its own among the items' sections.
  quint8 section = 0;
};
// Every menu in the order of the bar; a submenu follows the menu that holds it.
[[nodiscard]] std::span<const FrameMenuTitle> FrameMenuTitles();
