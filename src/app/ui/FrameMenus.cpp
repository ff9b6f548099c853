// The main frame's menus and their update when a popup opens.
#include "app/ui/FrameMenus.h"

#include "app/CDrawingTabs.h"
#include "app/CVantroDoc.h"
#include "app/ui/CMainFrame.h"
#include "app/ui/MenuUpdate.h"
#include "app/ui/PromptBars.h"
#include "commands/CCommandProcessor.h"
#include "config/CConfiguration.h"
#include "config/Settings.h"
#include "survey/ui/CCogoDialogCommand.h"
#include "util/CommandIds.h"

#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace {

struct Item {
  const char* text;  // null: a separator
  quint32 id;
  bool checkable;
  QKeySequence::StandardKey key = QKeySequence::UnknownKey;
};

// The frame's own items, and those whose command exists; the others stay
// out of the menus until their commands are built.
bool IsMenuCommandBuilt(quint32 id) {
  namespace ids = FrameMenuIds;
  for (const int own :
       {ids::kQuit, ids::kZoomAll, ids::kAbout, ids::kPrompt1, ids::kPrompt2, ids::kPrompt3}) {
    if (id == quint32(own))
      return true;
  }
  return GetCommandProcessor().IsKnownCommandId(id);
}

// A menu without an item left (separators aside) is not shown.
void HideIfEmpty(QMenu& menu) {
  for (QAction* action : menu.actions()) {
    if (action->isVisible() && !action->isSeparator())
      return;
  }
  menu.menuAction()->setVisible(false);
}

QMenu* AddMenu(CMainFrame& frame, QMenu* parent, const char* title, std::initializer_list<Item> items) {
  QMenu* menu =
      parent ? parent->addMenu(QString::fromUtf8(title)) : frame.menuBar()->addMenu(QString::fromUtf8(title));
  for (const Item& item : items) {
    if (!item.text) {
      menu->addSeparator();
      continue;
    }
    if (!IsMenuCommandBuilt(item.id))
      continue;
    QAction* action = menu->addAction(QString::fromUtf8(item.text));
    SetCommandId(*action, item.id);
    action->setCheckable(item.checkable);
    if (item.key != QKeySequence::UnknownKey)
      action->setShortcut(item.key);
    QObject::connect(action, &QAction::triggered, &frame,
                     [&frame, id = item.id] { frame.SendCommand(int(id)); });
  }
  QObject::connect(menu, &QMenu::aboutToShow, &frame,
                   [&frame, menu] { ApplyMenuUpdate(*menu, *GetSettingValues(), FrameMenuState(frame)); });
  HideIfEmpty(*menu);
  return menu;
}

}  // namespace

void CreateFrameMenus(CMainFrame& frame) {
  using namespace CommandIds;
  namespace ids = FrameMenuIds;
  AddMenu(frame, nullptr, "&File",
          {{"&New", ids::kNewDrawing, false, QKeySequence::New},
           {"&Open...", ids::kOpenDrawing, false, QKeySequence::Open},
           {"&Save...", ids::kSaveDrawing, false, QKeySequence::Save},
           {"Remove Drawing", ids::kRemoveDrawing, false},
           {nullptr, 0, false},
           {"Quit", ids::kQuit, false}});
  AddMenu(frame, nullptr, "&Edit",
          {{"&Undo", kOO, false, QKeySequence::Undo},
           {"&Redo", kUU, false, QKeySequence::Redo},
           {nullptr, 0, false},
           {"&Find Text...", kFX, false},
           {"&Spell Check...", kSK, false}});
  AddMenu(frame, nullptr, "&Draw",
          {{"&Line", kLI, false},
           {"&Polyline", kPI, false},
           {"P&oint", kPO, false},
           {"&Double Line", kL2, false},
           {"M&ulti-Draw", kMU, false},
           {"Multi-Draw Settings", kMS, false},
           {nullptr, 0, false},
           {"&Rectangle", kRE, false},
           {"Rectangle &3-pt", kR3, false},
           {"Rounded Rectangle", kR4, false},
           {"Regular Pol&ygon", kRP, false},
           {"Revision Cloud", kRV, false},
           {nullptr, 0, false},
           {"Arc 3 Points", kA3, false},
           {"Arc Center-Start-End", kA2, false},
           {"Arc Center-Start-Mid-End", kA4, false},
           {"Arc Tangent", kA5, false},
           {"Arc Radius-Span-Length", kA6, false},
           {nullptr, 0, false},
           {"Circle Center-Point", kC2, false},
           {"Circle 3 Points", kC3, false},
           {"Circle Tangent to Lines", kCTAN, false},
           {nullptr, 0, false},
           {"&Ellipse", kEP, false},
           {"Ellipse 4 Point", kE4, false},
           {"Elliptical Arc", kEA, false},
           {nullptr, 0, false},
           {"Curve", kCV, false},
           {"Bezier", kBW, false},
           {"Continuous Bezier", kBV, false},
           {"Quadratic Curve", kQC, false},
           {nullptr, 0, false},
           {"Seed &Fill", kIF, false},
           {"Seed &Hatch", kIH, false},
           {"Hatch &Settings", kHS, false},
           {"Boundary Fill", kBF, false},
           {"Boundary Hatch", kBH, false},
           {"Object Fill", kOF, false},
           {"Object Hatch", kOH, false},
           {"Window Fill", kWF, false},
           {"Window Hatch", kWH, false},
           {"Fill Selection", kFL, false},
           {"Hatch Selection", kHA, false},
           {"Hatch Change", kHG, false},
           {"Fill Change", kFG, false},
           {"Hatch Origin", kHO, false},
           {"Fitted Fill", kFF, false},
           {"Fitted Hatch", kFH, false}});
  AddMenu(frame, nullptr, "&Modify",
          {{"&Move", kMV, false},
           {"&Rotate", kRO, false},
           {"&Scale", kSZ, false},
           {"Re-Scale", kRZ, false},
           {"M&irror", kMI, false},
           {"&Align Objects", kAG, false},
           {nullptr, 0, false},
           {"&Copy", kCO, false},
           {"Path Cop&y", kPH, false},
           {"Radial C&opy", kRC, false},
           {nullptr, 0, false},
           {"&Trim", kRM, false},
           {"&Extend", kXT, false},
           {"&Auto Corner", kAC, false},
           {"Multi-Tri&m", kMT, false},
           {"Multi-E&xtend", kMX, false},
           {nullptr, 0, false},
           {"&Offset", kOT, false},
           {"Set &Length", kLN, false},
           {"Re&verse Direction", kRR, false},
           {nullptr, 0, false},
           {"Window Move", kWM, false},
           {"Window Copy", kWC, false},
           {"Window Rotate", kWR, false},
           {"Window Scale", kWZ, false},
           {"Window Mirror", kWI, false},
           {"Window Stretch", kWS, false},
           {"Fence Stretch", kES, false},
           {"Window Erase", kWE, false},
           {nullptr, 0, false},
           {"&Change", CommandIds::kCG, false},
           {"Object C&hange", CommandIds::kOG, false},
           {"Drawing Change", CommandIds::kDG, false},
           {"Window Change", CommandIds::kWG, false},
           {"Object Mo&ve", CommandIds::kOM, false},
           {"Object Cop&y", CommandIds::kOC, false},
           {"Object &Erase", CommandIds::kOE, false},
           {"Erase &Last", CommandIds::kEL, false},
           {"E&xplode", CommandIds::kEX, false},
           {"&Object Explode", CommandIds::kOX, false},
           {nullptr, 0, false},
           {"&Fillet", kFI, false},
           {"Fillet Radius", kFR, false},
           {"C&hamfer", kCH, false},
           {nullptr, 0, false},
           {"&Join", CommandIds::kJN, false},
           {"Object &Break", CommandIds::kOB, false},
           {"&Multi-Break", CommandIds::kUB, false},
           {"&Intersection Break", CommandIds::kIB, false}});
  AddMenu(frame, nullptr, "&Text",
          {{"Text &Line", kTL, false},
           {"Text &Append", kTA, false},
           {"Text &Place", kTP, false},
           {"&MText", kMText, false},
           {"Text &Editor", kTE, false},
           {nullptr, 0, false},
           {"Text &Settings", kTS, false},
           {"Text Settings &Dialog", kTQ, false},
           {"Text &Justify", kTJ, false},
           {"Text &Rotate", kTR, false},
           {"Text Si&ze", kTZ, false}});
  AddMenu(frame, nullptr, "Dime&nsion",
          {{"&Linear", kLX, false},
           {"&Horizontal", kH1, false},
           {"&Vertical", kV1, false},
           {"Ali&gned", kA1, false},
           {"&Quick Dimension", kQ1, false},
           {"A&ngular", kAX, false},
           {"Arc Le&ngth", kAD, false},
           {"&Radial", kRX, false},
           {"Radial by &Centre", kRY, false},
           {"D&iameter", kIX, false},
           {"Diameter by C&entre", kIY, false},
           {"O&rdinate", kOrdinateDim, false},
           {"Lea&der", kLE, false},
           {"Leader &2", kLD, false},
           {nullptr, 0, false},
           {"Dimension &Mode", kUM, false},
           {"Dimension &Settings", kUS, false},
           {"Dimension Settings &Dialog...", kDQ, false},
           {nullptr, 0, false},
           {"Dim &Text", kDT, false},
           {"Dim &Arrows", kAR, false},
           {"Dim &Extensions", kXS, false},
           {"Dim &Direction", kUD, false},
           {"Dim T&olerance", kUT, false},
           {"Dim Dis&play", kDD, false},
           {"Dimension Mo&ve", kUV, false},
           {nullptr, 0, false},
           {"&Proximity Fixed", kPF, true}});
  AddMenu(frame, nullptr, "&Layer",
          {{"Current\tYC", kYC, false},
           {"Display\tYD", kYD, false},
           {"Hide\tYH", kYH, false},
           {"Name\tYN", kYN, false},
           {"Un-Name\tYU", kYU, false},
           {"Erase\tYE", kYX, false},
           {"Lock\tYK", kYK, false},
           {"Protect\tYP", kYP, false},
           {"Layer Change\tYG", kYG, false},
           {"Set Max Layers\t/MAXLAYERS", kSlashMAXLAYERS, false},
           {"Layer Manager\tLM", kLM, false},
           {"Layer Save\tYS", kYS, false},
           {"Layer Load\tYL", kYL, false}});

  AddMenu(frame, nullptr, "&Inquiry",
          {{"&Measure", kME, false},
           {"Measure &Distance", kMD, false},
           {"Measure &Area", kM1, false},
           {"Measure Angle &2 pt", kM2, false},
           {"Measure Angle &3 pt", kM3, false},
           {"Measure Angle &4 pt", kSlashME4, false},
           {"Measure &Path", kM4, false},
           {"Measure 3D Distance", k3M, false},
           {nullptr, 0, false},
           {"Area P&roperties", kSlashAREAPROPS, false},
           {"Object &Length", kOL, false},
           {"Object &Information", kOI, false}});
  AddMenu(frame, nullptr, "&View",
          {{"Zoom All", ids::kZoomAll, false},
           {nullptr, 0, false},
           {"Prompt Line 1", kDotPROMPT1, true},
           {"Prompt Line 2", kDotPROMPT2, true},
           {"Prompt Line 3", kDotPROMPT3, true}});
  QMenu* settings = AddMenu(frame, nullptr, "&Settings",
                            {{"Grid", kGR, true},
                             {"Snap to Grid", kSG, true},
                             {"Ortho", kOR, true},
                             {"Cursor Free", kCF, true},
                             {"Restrict Cursor to Drawing", kXC, true},
                             {"Rubber Band", kRB, true},
                             {nullptr, 0, false},
                             {"Highlight", kHI, true},
                             {"All Layer Edit", kAL, true},
                             {"Snap to Non-Editable Layers", kSY, true},
                             {nullptr, 0, false},
                             {"Display Points", kPS, true},
                             {"Reference Points", kPR, true},
                             {"Construction Points", kPC, true},
                             {"Component Images", kCI, true},
                             {"Backward Redraw", kBR, true},
                             {nullptr, 0, false}});
  AddMenu(frame, settings, "Snap Options",
          {{"Snap inside Components", kSnapInsideComponents, true},
           {"Snap Text", kSlashSNAPT, true},
           {"Snap Dimensions", kSlashSNAPD, true},
           {"Snap Image Corners", kSlashSNAPI, true},
           {"Snap Hatch/Fills", kSlashSNAPH, true},
           {"Snap inside XRefs", kSlashSNAPX, true},
           {"Snap inside Viewports", kSlashSNAPV, true}});
  AddMenu(frame, settings, "Units",
          {{"Inch", kInch, true},
           {"Feet", kFeet, true},
           {"Feet/Inch", kFeetInch, true},
           {"Millimeter", kMillimeter, true},
           {"Centimeter", kCentimeter, true},
           {"Meter", kMeter, true},
           {nullptr, 0, false},
           {"Decimals", kDecimals, true},
           {"Fractions", kFractions, true}});
  // The Settings menu counts again now that it holds its submenus.
  settings->menuAction()->setVisible(true);
  HideIfEmpty(*settings);
  AddMenu(frame, nullptr, "Sur&vey",
          {{"&Load Points", kL3, false},
           {nullptr, 0, false},
           {"Survey &Point", kPT, false},
           {"&COGO Window\tGW", kGW, true},
           {"Point Number &Mode\tPM", kPM, true},
           {nullptr, 0, false},
           // The switch is there while the set is hidden: the menu says how to show it.
           {GetShowSurveyCommands() ? "Hide Tessaline Commands\t/TESSALINE"
                                    : "Show Tessaline Commands\t/TESSALINE",
            kSlashTESSALINE, false}});
  AddMenu(frame, nullptr, "Co&mponents",
          {{"Component &Place\tCP", kCP, false},
           {"Component &List\tCQ", kCQ, false},
           {nullptr, 0, false},
           {"Component &Create\tCC", kCC, false},
           {"&Window Component Create\tCW", kCW, false},
           {"Component C&hange\tMG", kMG, false},
           {"Component &Replace\tCN", kCN, false},
           {"Component Re&move\tCX", kCX, false},
           {nullptr, 0, false},
           {"Component L&oad\tCL", kCL, false},
           {"Component &Dump\tCD", kCD, false},
           {"Remove &Unused Definitions\tDU", kDU, false}});
  AddMenu(frame, nullptr, "&Help", {{"&About Trelvar Pro...", ids::kAbout, false}});
}

MenuUpdateState FrameMenuState(CMainFrame& frame) {
  MenuUpdateState state;
  for (int bar = 0; bar < 3; ++bar)
    state.promptBarVisible[size_t(bar)] = frame.PromptBars().IsBarVisible(bar);
  state.clipboardHasText = ClipboardHoldsText();
  const CDrawingTabs& tabs = frame.Document().GetDrawingTabs();
  state.drawingTabs = tabs.CountDrawingTabs();
  state.layoutTabs = tabs.CountLayoutTabs();
  state.viewTabs = tabs.CountViewTabs();
  state.cogoWindowOpen = IsCogoWindowOpen();
  return state;
}
