// The frame's menu titles.
#include "commands/FrameMenuTitles.h"

namespace {

// An ampersand marks the access key, as in "Dime&nsion" for N. Each submenu names its parent and
// stands after it, so kFile comes before kSend; keep that order when adding entries. Omitted
// fields take the defaults of FrameMenuTitle.
constexpr FrameMenuTitle kMenuTitles[] = {
    {FrameMenu::kFile, "&File"},
    {FrameMenu::kSend, "Send", FrameMenu::kFile, false, 5},
    {FrameMenu::kEdit, "&Edit"},
    {FrameMenu::kDraw, "&Draw", FrameMenu::kNone, true},
    {FrameMenu::kModify, "&Modify", FrameMenu::kNone, true},
    {FrameMenu::kText, "&Text", FrameMenu::kNone, true},
    {FrameMenu::kDimension, "Dime&nsion", FrameMenu::kNone, true},
    {FrameMenu::kLayer, "&Layer", FrameMenu::kNone, true},
    {FrameMenu::kInquiry, "&Inquiry"},
    {FrameMenu::kView, "&View"},
    {FrameMenu::kToolbars, "Toolbars", FrameMenu::kView},
    {FrameMenu::kSettings, "&Settings"},
    {FrameMenu::kSnapOptions, "Snap Options", FrameMenu::kSettings},
    {FrameMenu::kUnits, "Units", FrameMenu::kSettings},
    {FrameMenu::kSurvey, "Sur&vey"},
    {FrameMenu::kComponents, "Co&mponents", FrameMenu::kNone, true},
    {FrameMenu::kHelp, "&Help"},
};

}  // namespace

// The view refers to a constant table that lives as long as the program, so callers may keep it.
std::span<const FrameMenuTitle> FrameMenuTitles() {
  return kMenuTitles;
}
