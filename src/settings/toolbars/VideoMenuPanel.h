// The program's one video menu panel and the operations the commands, the
// view and the frame reach it by. All but ShowVideoMenu do nothing while no
// panel exists.
#pragma once

#include <QString>

#include <functional>

class DrawingDocument;
class CVideoMenuDialog;
class QKeyEvent;
class QMainWindow;

// What the panel needs of the frame: the window it docks on, the command
// sender of its context menu and the view that takes the focus back.
struct VideoMenuHost {
  QMainWindow* window = nullptr;
  std::function<void(int)> postCommand;
  std::function<void()> focusView;
  // While on, the view keeps its scale through the resize the panel causes.
  std::function<void(bool)> keepViewScale;
  // A key typed over the panel, for the view's command line.
  std::function<void(const QKeyEvent&)> typeKey;
  // No command is running, so a row's note may take the status text.
  std::function<bool()> isIdle;
  // A row's note as the status text; empty gives the bar back.
  std::function<void(const QString&)> showTip;
  // The drawing the component previews are drawn with; null: none.
  std::function<DrawingDocument*()> document;
  // Clears the prompt message line after a component row's preview (what
  // reading the component wrote there); a running command keeps its prompt.
  std::function<void()> clearPrompt;
};
// The frame installs itself at creation and an empty host before it goes;
// the panel of the old host is deleted.
void InstallVideoMenuHost(VideoMenuHost host);
// A frame is installed to dock a panel on.
[[nodiscard]] bool HasVideoMenuHost();

// Mode 1 shows the panel (made when missing, or again with Shift held), with
// reload the menu file is read into it again; mode 0 hides it. Returns
// whether a panel existed before the call.
bool ShowVideoMenu(int mode, bool reload);
// Hides and resets the panel; with destroy it is deleted as well.
void CloseVideoMenu(bool destroy);
[[nodiscard]] bool IsVideoMenuVisible();
[[nodiscard]] CVideoMenuDialog* GetVideoMenu();
void ResetVideoMenu();
void GoToMenuPage(const QString& text);
void TurnMenuPage(bool forward);
void SetVideoMenuPreview(bool on);
// The tree font again from `MenuFont` and `MenuFontSize`.
void ApplyVideoMenuFont();
// While held, rows do not put their notes in the status text.
void SetMenuTipsHold(bool hold);
[[nodiscard]] bool IsMenuReplacePending();
void SetMenuReplacePending(bool on);
// The shown panel, or else the last panel of the run, holds a native menu.
[[nodiscard]] bool IsNativeMenu();

// The row texts that place a component ("cp,", "lb," or "lo,b", in any case).
[[nodiscard]] bool IsComponentCommand(const QString& command);
// Draws the component a row's command places into the panel's preview area,
// from the bitmap cached under "PreviewBitmaps/VM" while it is not older than
// the component's file (a component defined only in the drawing has none and
// keeps the bitmap drawn for it); any other command clears the area.
void PreviewCommand(CVideoMenuDialog& panel, const QString& command);

// Reads the file of `MenuName` into the panel (after its rows); a missing
// file is looked for in `MNUPath`. Empty, or the message for a protected
// file that cannot be read (the panel is then unchanged).
QString LoadMenuFile(CVideoMenuDialog& panel);
