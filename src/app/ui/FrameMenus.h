// The main frame's menu bar: every item carries its command id, a pick sends
// the id to the frame, and every popup takes its check marks and grey states
// just before it opens.
#pragma once

#include <QtGlobal>

class CMainFrame;
struct MenuUpdateState;

namespace FrameMenuIds {
inline constexpr int kNewDrawing = 34320;     // "/NEWDRAWING"
inline constexpr int kRemoveDrawing = 32947;  // "DX"
inline constexpr int kQuit = 32968;           // "QU"
inline constexpr int kZoomAll = 32959;        // "ZA"
inline constexpr int kPrompt1 = 34471;        // ".PROMPT1"
inline constexpr int kPrompt2 = 34472;        // ".PROMPT2"
inline constexpr int kPrompt3 = 34473;        // ".PROMPT3"
}  // namespace FrameMenuIds

// Fills the frame's menu bar.
void CreateFrameMenus(CMainFrame& frame);

// What the menu rules read of the frame when a popup opens.
MenuUpdateState FrameMenuState(CMainFrame& frame);
