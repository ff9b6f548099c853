// The main frame's menu bar: every item carries its command id, a pick sends
// the id to the frame, and every popup takes its check marks and grey states
// just before it opens.
#pragma once

#include "util/CommandIds.h"

#include <QtGlobal>

class CMainFrame;
struct MenuUpdateState;

namespace FrameMenuIds {
inline constexpr int kNewDrawing = int(CommandIds::kSlashNEWDRAWING);
inline constexpr int kRemoveDrawing = int(CommandIds::kDX);
inline constexpr int kOpenDrawing = int(CommandIds::kDL);
inline constexpr int kSaveDrawing = int(CommandIds::kDS);
inline constexpr int kQuit = int(CommandIds::kQU);
inline constexpr int kZoomAll = int(CommandIds::kZA);
inline constexpr int kPrompt1 = int(CommandIds::kDotPROMPT1);
inline constexpr int kPrompt2 = int(CommandIds::kDotPROMPT2);
inline constexpr int kPrompt3 = int(CommandIds::kDotPROMPT3);
inline constexpr int kAbout = 57664;  // the framework's about command
}  // namespace FrameMenuIds

// Fills the frame's menu bar.
void CreateFrameMenus(CMainFrame& frame);

// What the menu rules read of the frame when a popup opens.
MenuUpdateState FrameMenuState(CMainFrame& frame);
