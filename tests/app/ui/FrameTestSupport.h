// Fakes behind the main frame's interfaces: services that record what the
// frame asks of the view, the command processor and the macro processor, and
// drawing tabs whose saves can be made to fail.
#pragma once

#include "app/ui/DrawingTabsAccess.h"
#include "app/ui/FrameServices.h"

#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <vector>

class RecordingFrameServices : public FrameServices {
public:
  std::vector<int> offered;  // ids offered to the command processor
  std::vector<int> routed;   // ids that went the framework's way
  bool takeCommands = true;  // the command processor takes what it is offered
  bool idle = true;
  int currentCommand = 0;
  bool macroActive = false;
  bool changedSinceAutoSave = false;
  bool hasObjects = false;
  int autoSaves = 0;
  int zoomAlls = 0;
  int focusViews = 0;
  bool cursorMarkerAllowed = true;
  QString prompt;
  QStringList prompts;
  int macroSteps = 0;
  int macroExitAfter = -1;  // the step that asks the program to end
  bool closingNotified = false;
  QString updateVersion;
  QStringList popups;
  DrawingTabsAccess* tabs = nullptr;

  bool OfferToCommandProcessor(int id) override {
    offered.push_back(id);
    return takeCommands;
  }
  bool RouteCommand(int id) override {
    routed.push_back(id);
    return true;
  }
  bool IsCommandProcessorIdle() override { return idle; }
  int CurrentCommandId() override { return currentCommand; }
  bool IsMacroActive() override { return macroActive; }
  bool RunMacroStep() override { return ++macroSteps == macroExitAfter; }
  void NotifyMacroProcessorClosing() override { closingNotified = true; }
  void SetPrompt(const QString& text) override {
    prompt = text;
    prompts << text;
  }
  void ClearPrompt() override { prompt.clear(); }
  void FocusViewAndRefreshCursor() override { ++focusViews; }
  void AllowCursorMarker(bool allow) override { cursorMarkerAllowed = allow; }
  void RequestZoomAll() override { ++zoomAlls; }
  bool AutoSaveNextDrawing() override {
    ++autoSaves;
    changedSinceAutoSave = false;
    return false;
  }
  bool CurrentDrawingHasObjects() override { return hasObjects; }
  bool AnyDrawingChangedSinceAutoSave() override { return changedSinceAutoSave; }
  DrawingTabsAccess* DrawingTabs() override { return tabs; }
  QString ReadUpdateVersion() override { return updateVersion; }
  void ShowUpdatePopup(const QString& text, int) override { popups << text; }
};

// Tabs of drawings that really write their file on save: a drawing whose
// folder cannot be written fails to save.
class FakeDrawingTabs : public DrawingTabsAccess {
public:
  struct Tab {
    QString path;
    bool modified = false;
    bool drawing = true;
    bool threeD = false;
    int saves = 0;
  };
  std::vector<Tab> tabs;
  int current = 0;
  std::vector<int> selections;
  bool closedAll = false;

  int TabCount() const override { return static_cast<int>(tabs.size()); }
  int CurrentTab() const override { return current; }
  void SelectTab(int index) override {
    current = index;
    selections.push_back(index);
  }
  bool IsDrawingTab(int index) const override { return tabs[index].drawing; }
  bool IsThreeDViewTab(int index) const override { return tabs[index].threeD; }
  bool IsModified(int index) const override { return tabs[index].modified; }
  QString DrawingPath(int index) const override { return tabs[index].path; }
  bool SaveDrawingTo(int index, const QString& folder) override {
    Tab& tab = tabs[index];
    ++tab.saves;
    QSaveFile file(folder.isEmpty() ? tab.path : DrawingPathInFolder(tab.path, folder));
    if (!file.open(QIODevice::WriteOnly) || file.write("drawing") != 7 || !file.commit())
      return false;
    tab.modified = false;
    return true;
  }
  void CloseAllTabs() override { closedAll = true; }
};
