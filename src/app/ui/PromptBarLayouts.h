// Panes of the three prompt bars: the indicators they are created with, their
// initial texts and their ids, styles and widths in each frame mode.
#pragma once

#include <QString>

#include <vector>

enum class FrameMode { normal = 0, printPreview = 1, blank = 2 };

// Pane styles (the status bar's own values).
inline constexpr unsigned kPaneNoBorders = 0x00000100;
inline constexpr unsigned kPanePopOut = 0x00000200;
inline constexpr unsigned kPaneDisabled = 0x04000000;
inline constexpr unsigned kPaneStretch = 0x08000000;

// Indicator ids named by the click rules.
namespace PromptPane {
inline constexpr quint32 kCommandLine = 130;  // bar 1, pane 0
inline constexpr quint32 kPromptLine = 129;   // bar 2, pane 0
inline constexpr quint32 kOptionLine = 140;   // bar 3, pane 0
inline constexpr quint32 kLayer = 164;
inline constexpr quint32 kColor = 165;
inline constexpr quint32 kLinetype = 172;
inline constexpr quint32 kLineWidth = 166;
inline constexpr quint32 kBlank = 186;
inline constexpr quint32 kCoordinates = 131;
inline constexpr quint32 kNoFill = 155;
inline constexpr quint32 kUnits = 152;
inline constexpr quint32 kXor = 123;
inline constexpr quint32 kOrtho = 117;
inline constexpr quint32 kCursorFree = 314;
inline constexpr quint32 kAllLayers = 259;
inline constexpr quint32 kSnapNonEdit = 261;
inline constexpr quint32 kRestrictCursor = 114;
inline constexpr quint32 kAutoSnap = 109;
inline constexpr quint32 kEntryMode = 132;
inline constexpr quint32 kFont = 171;
inline constexpr quint32 kTraceMode = 156;
inline constexpr quint32 kDigitizer = 360;
inline constexpr quint32 kSnapGrid = 118;
inline constexpr quint32 kZoomExtents = 332;
}  // namespace PromptPane

struct PaneLayout {
  quint32 id = 0;
  unsigned style = 0;
  int width = 0;            // 0 for the stretching pane 0
  bool buttonFace = false;  // painted in the button-face colours
};

// Bars are numbered 0 to 2.
std::vector<quint32> PromptBarIndicators(int bar, bool hasTablet);
// The pane's initial text.
QString PromptIndicatorText(quint32 id);
// A width after PromptCellWidthFactor (percent) is applied.
int ScaledPaneWidth(int width, int cellWidthFactor);
// Every pane of the bar in the mode, pane 0 first.
std::vector<PaneLayout> PromptBarLayout(int bar, FrameMode mode, bool hasTablet, int cellWidthFactor);
