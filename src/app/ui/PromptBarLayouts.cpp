// The pane tables of the prompt bars.
#include "app/ui/PromptBarLayouts.h"

#include <QHash>

using namespace PromptPane;

namespace {

// A pane row before scaling; width -1 marks a hidden pane.
struct Row {
  // An id need not be unique within a bar: the blank mode of bar 0 has five kBlank panes. Panes
  // are therefore laid out by position, not by id.
  quint32 id;
  // Unscaled; 0 is used for pane 0, which takes the space the others leave.
  int width;
  // Used for visible panes after pane 0 only; PromptBarLayout sets its own styles for pane 0 and
  // for hidden panes.
  unsigned style = 0;
  bool buttonFace = false;
};
constexpr int kHidden = -1;

// Each bar has the same number of rows in all modes (6, 5 and 9), equal to the number of its
// indicators. LayoutPromptBar writes the rows by position, so a row left out would leave a pane
// with the id and width of the mode before.
std::vector<Row> Rows(int bar, FrameMode mode, bool hasTablet) {
  switch (bar) {
    case 0:
      switch (mode) {
        case FrameMode::normal:
          // The order differs from that of PromptBarIndicators: pane 1 is created as kLayer and
          // becomes kBlank here. Code that needs a pane's id has to ask the bar for it instead of
          // relying on the creation order.
          return {{kCommandLine, 0}, {kBlank, kHidden}, {kLayer, 200},
                  {kColor, 30},      {kLinetype, 18},   {kLineWidth, 18}};
        case FrameMode::printPreview:
          // kBlank is visible in this mode because the preview uses it for its "Fast" switch.
          return {{kCommandLine, 0},
                  {kLayer, 108, kPanePopOut},
                  {kColor, 72, kPanePopOut},
                  {kLinetype, 72, kPanePopOut},
                  {kBlank, 40},
                  {kLineWidth, 83}};
        case FrameMode::blank:
          return {{kCommandLine, 0},     {kBlank, kHidden}, {kBlank, 178},
                  {kBlank, 30, 0, true}, {kBlank, 18},      {kBlank, 18}};
      }
      break;
    case 1:
      switch (mode) {
        case FrameMode::normal:
          return {{kPromptLine, 0},
                  {kCoordinates, 208},
                  {kNoFill, 18, 0, true},
                  {kUnits, 18, 0, true},
                  {kXor, 22, 0, true}};
        case FrameMode::printPreview:
          // The coordinate and fill panes give way to two long names: the printer in kUnits and
          // the pen table in kXor.
          return {{kPromptLine, 0}, {kCoordinates, kHidden}, {kNoFill, kHidden}, {kUnits, 292}, {kXor, 105}};
        case FrameMode::blank:
          return {
              {kPromptLine, 0}, {kBlank, kHidden}, {kBlank, kHidden}, {kBlank, kHidden}, {kBlank, kHidden}};
      }
      break;
    case 2:
      switch (mode) {
        case FrameMode::normal:
          // With a tablet, pane 5 shows the trace mode so that its click rule is reachable.
          return {{kOptionLine, 0},
                  {kOrtho, 18},
                  {kCursorFree, 18},
                  {kAllLayers, 18},
                  {kSnapNonEdit, 18},
                  {hasTablet ? kTraceMode : kRestrictCursor, 18},
                  {hasTablet ? kDigitizer : kAutoSnap, 18},
                  {kEntryMode, 24},
                  {kFont, 102}};
        case FrameMode::printPreview:
          // The tablet makes no difference here: panes 5 and 6 are the preview's "Stamp" and
          // "Order" switches in both cases.
          return {{kOptionLine, 0}, {kOrtho, 48},       {kCursorFree, 60},
                  {kAllLayers, 60}, {kSnapNonEdit, 36}, {kRestrictCursor, 36},
                  {kAutoSnap, 36},  {kEntryMode, 28},   {kFont, 45}};
        case FrameMode::blank: {
          std::vector<Row> rows{{kOptionLine, 0}};
          // Eight hidden panes after pane 0 keep the bar at 9 panes; the last one alone has the
          // button face.
          for (int pane = 1; pane <= 8; ++pane)
            rows.push_back({kBlank, kHidden, 0, pane == 8});
          return rows;
        }
      }
      break;
  }
  // A bar number outside 0 to 2 ends here with no rows, and a layout made from them changes
  // nothing.
  return {};
}

}  // namespace

std::vector<quint32> PromptBarIndicators(int bar, bool hasTablet) {
  switch (bar) {
    case 0:
      return {kCommandLine, kLayer, kColor, kLinetype, kLineWidth, kBlank};
    case 1:
      return {kPromptLine, kCoordinates, kNoFill, kUnits, kXor};
    case 2:
      return {kOptionLine,
              kOrtho,
              kCursorFree,
              kAllLayers,
              kSnapNonEdit,
              hasTablet ? kTraceMode : kRestrictCursor,
              hasTablet ? kDigitizer : kAutoSnap,
              kEntryMode,
              kFont};
  }
  return {};
}

QString PromptIndicatorText(quint32 id) {
  static const QHash<quint32, QString> kTexts{
      {kCommandLine, QStringLiteral("Command> ")},
      {kLayer, QStringLiteral("Layer: 0")},
      {kColor, QStringLiteral("0")},
      {kLinetype, QStringLiteral("LT")},
      {kLineWidth, QStringLiteral("LW")},
      {kBlank, QStringLiteral(" ")},
      {kPromptLine, QString()},  // the processor's prompt line: empty while idle
      {kCoordinates, QStringLiteral("X: 00000.0000")},
      {kNoFill, QStringLiteral("NF")},
      {kUnits, QStringLiteral("In")},
      {kXor, QStringLiteral("XOR")},
      {kOrtho, QStringLiteral("OR")},
      {kCursorFree, QStringLiteral("CF")},
      {kAllLayers, QStringLiteral("AL")},
      {kSnapNonEdit, QStringLiteral("SY")},
      {kRestrictCursor, QStringLiteral("XC")},
      {kAutoSnap, QStringLiteral("TN")},
      {kEntryMode, QStringLiteral("ABS")},
      {kFont, QStringLiteral("Font")},
      {kTraceMode, QStringLiteral("TM")},
      {kDigitizer, QStringLiteral("DM")},
  };
  // An id without an entry, such as kSnapGrid or kZoomExtents, gives an empty text.
  return kTexts.value(id);
}

int ScaledPaneWidth(int width, int cellWidthFactor) {
  // Multiplying before dividing keeps small factors alive: 18 at 25 percent is 18 + 450 / 100 =
  // 22, whereas 25 / 100 would be 0 in whole numbers. The added part is cut toward zero, so -25
  // percent gives 14.
  return width + width * cellWidthFactor / 100;
}

std::vector<PaneLayout> PromptBarLayout(int bar, FrameMode mode, bool hasTablet, int cellWidthFactor) {
  std::vector<PaneLayout> panes;
  for (const Row& row : Rows(bar, mode, hasTablet)) {
    PaneLayout pane{row.id, row.style, 0, row.buttonFace};
    // Pane 0 has to be singled out first: its row width of 0 would otherwise pass through the
    // scaling and leave it with no width and no stretch. Hidden panes come next and get a fixed
    // width of 1, since scaling the marker -1 would make no sense. A row such as {kLayer, 108,
    // kPanePopOut} at factor 50 becomes a pop-out pane of width 162.
    if (panes.empty())
      pane.style = kPaneStretch | kPaneNoBorders;
    else if (row.width == kHidden)
      pane = {row.id, kPaneDisabled | kPaneNoBorders, 1, row.buttonFace};
    else
      pane.width = ScaledPaneWidth(row.width, cellWidthFactor);
    panes.push_back(pane);
  }
  return panes;
}
