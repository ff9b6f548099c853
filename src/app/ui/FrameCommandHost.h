// What the command processor and the commands ask of the program, answered
// by the main frame, its drawing view and its document.
#pragma once

#include "commands/CommandHost.h"

#include <memory>

class CMainFrame;
class ViewCommandView;

// Most calls are passed straight to the frame. Several view calls do nothing, or answer with false
// or an empty rectangle, when the frame has no view, while SetPrompt, ClearPromptMessage and
// PostLButtonDown use the view without such a check.
class FrameCommandHost : public CommandHost {
public:
  explicit FrameCommandHost(CMainFrame& frame);
  // Defined in the source file, because the owned ViewCommandView is an incomplete type here and
  // can't be deleted from this header.
  ~FrameCommandHost() override;
  FrameCommandHost(const FrameCommandHost&) = delete;
  FrameCommandHost& operator=(const FrameCommandHost&) = delete;

  void SendCommand(int id) override;
  void PostCommand(int id) override;
  void PostCommandLater(int id, int milliseconds) override;
  void UpdatePopupItems(QMenu& popup) override;
  void StartFrameTimer(int id, int milliseconds) override;
  void StopFrameTimer(int id) override;
  void RemoveUpdateTrayIcon() override;
  CTranslationTable* GetTranslationTable() override;
  void SetPrintMode(int mode) override;
  void RepaintTabBar() override;
  bool IsShiftDown() override;
  bool SaveModifiedTabsTo(const QString& folder) override;
  // False means the drawing was not saved; the exit command then leaves the program running.
  bool SaveCurrentDrawing() override;
  // The flag says whether the user has already answered the save question.
  void PostCloseMainWindow(bool drawingAsked) override;
  void PostSaveThenClose() override;
  void EndProgramAfterMacroStep() override;
  TabOperations* GetTabOperations() override;
  DrawingDocument* GetDocument() override;
  // The host keeps ownership of the returned view; callers must not delete it.
  CommandView* GetView() override;
  void SetPrompt(const QString& text) override;
  QString GetStatusInfo() override;
  void WriteLog(const QString& line) override;
  void ClearPromptMessage() override;
  void SetPromptPlainText(bool plain) override;
  void HoldMenuTips(bool hold) override;
  void SetSkipNextMove() override;
  void PostLButtonDown() override;
  bool IsPointerOverView() override;
  void TypeIntoView(int key, const QString& text) override;
  void ReplayKeyToView(int key, int modifiers, const QString& text) override;
  QRect GetViewScreenRect() override;
  QWidget* GetViewWindow() override;
  void RegisterSideMenu(SideMenuTarget* menu) override;
  void UnregisterSideMenu(SideMenuTarget* menu) override;

private:
  // Held by reference, so the frame has to outlive this host.
  CMainFrame& m_frame;
  std::unique_ptr<ViewCommandView> m_view;  // made on the first ask, once the view exists
};
