// The questions to save modified drawings before the program closes.
#include "app/ui/ShutdownQuestions.h"

#include "app/ui/DrawingTabsAccess.h"
#include "config/Settings.h"
#include "config/TempSaver.h"
#include "controls/CZephYesNoToAllDialog.h"
#include "platform/MessageBoxService.h"

#include <exception>

namespace {

// Asks about unsaved drawings and reports whether the close may go on. The number of drawing tabs
// picks the path: AskToSaveSingleDrawing acts on at most one, SaveModifiedTabs on two or more, and
// each returns true at once in the other's case, so QuerySaveBeforeClose can call them in turn.
// All saving runs through SaveTab, and a false result from any step stops the close.
int DrawingTabCount(const DrawingTabsAccess& tabs) {
  int count = 0;
  for (int i = 0; i < tabs.TabCount(); ++i) {
    if (tabs.IsDrawingTab(i))
      ++count;
  }
  return count;
}

bool AnyTabModified(const DrawingTabsAccess& tabs) {
  for (int i = 0; i < tabs.TabCount(); ++i) {
    if (tabs.IsModified(i))
      return true;
  }
  return false;
}

// A save that throws failed like one that answers false.
bool SaveTab(DrawingTabsAccess& tabs, int index, const QString& folder = QString()) {
  try {
    return tabs.SaveDrawingTo(index, folder);
  } catch (const std::exception&) {
    return false;
  }
}

// Into one folder two drawings of the same file name would overwrite each
// other: the first such target, or an empty text.
QString SharedTarget(const DrawingTabsAccess& tabs, bool onlyModified, const QString& folder) {
  QStringList targets;
  for (int i = 0; i < tabs.TabCount(); ++i) {
    // A drawing without a path has no file name to compare, so it is left out here.
    if (!tabs.IsDrawingTab(i) || (onlyModified && !tabs.IsModified(i)) || tabs.DrawingPath(i).isEmpty())
      continue;
    const QString target = DrawingPathInFolder(tabs.DrawingPath(i), folder);
    if (targets.contains(target))
      return target;
    targets << target;
  }
  return QString();
}

}  // namespace

bool SaveModifiedTabs(DrawingTabsAccess& tabs, bool onlyModified, QWidget* owner, const PromptSink& prompt,
                      const QString& folder) {
  // The saves below may change where drawings go; the user's choice comes back.
  CTemp::Saver<int> keepSaveFolder(&GetSettingValues()->SaveToOriginalFolder);
  if (DrawingTabCount(tabs) <= 1)
    return true;
  if (!folder.isEmpty()) {
    // Runs before the first question, so a clash stops everything while no file has been written.
    // It counts drawings the user might have answered No for as well.
    if (const QString shared = SharedTarget(tabs, onlyModified, folder); !shared.isEmpty()) {
      tv::MessageBox(QStringLiteral("Two drawings open would both be saved as %1. Nothing was saved: save one "
                                    "of them under another name first.")
                         .arg(shared),
                     MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  }

  const int current = tabs.CurrentTab();
  const int count = tabs.TabCount();
  bool result = true;
  {
    // One dialog serves all tabs, since an all-answer given for one tab has to hold for the
    // following ones.
    CZephYesNoToAllDialog dialog(false, owner);
    for (int i = 0; i < count; ++i) {
      tabs.SelectTab(i);
      const bool modified = tabs.IsModified(i);
      if (!onlyModified || (tabs.IsDrawingTab(i) && modified)) {
        const QString target =
            folder.isEmpty() ? tabs.DrawingPath(i) : DrawingPathInFolder(tabs.DrawingPath(i), folder);
        const QString question =
            QStringLiteral("Save to: %1 %2").arg(target, modified ? QStringLiteral("(modified)") : QString());
        int answer = 0;
        while (answer == 0)  // 0: "Stop" ended an all-answer mode; this tab is still unanswered
          answer = dialog.Ask(question, QStringLiteral("Save Drawings"), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDYES) {
          if (prompt)
            prompt(question);
          if (!SaveTab(tabs, i, folder)) {
            // Tabs saved earlier in the loop stay saved; only the remaining ones are not offered.
            result = false;
            break;
          }
        } else if (answer != IDNO) {
          result = false;
          break;
        }
      }
      dialog.SetProgress(i, count - 1);
    }
  }
  // Reached after a cancel or failed save too, as the loop is left by break and not by return. An
  // empty std::function would throw when called, hence the test.
  if (prompt)
    prompt(QString());
  tabs.SelectTab(current);
  return result;
}

bool AskToSaveSingleDrawing(DrawingTabsAccess& tabs) {
  if (DrawingTabCount(tabs) > 1 || !AnyTabModified(tabs))
    return true;
  const int answer =
      tv::MessageBox(QStringLiteral("Do you want to save the current drawing?"), MB_YESNOCANCEL | MB_ICONQUESTION);
  if (answer == IDNO)
    return true;
  if (answer != IDYES)  // Cancel, and any other answer, keeps the drawing
    return false;
  // The current tab is only the fallback for when no drawing tab exists. Otherwise the loop picks
  // the single drawing, which need not be the selected tab.
  int drawing = tabs.CurrentTab();
  for (int i = 0; i < tabs.TabCount(); ++i) {
    if (tabs.IsDrawingTab(i)) {
      drawing = i;
      break;
    }
  }
  return SaveTab(tabs, drawing);
}

bool QuerySaveBeforeClose(DrawingTabsAccess& tabs, bool singleDrawingAsked, QWidget* owner,
                          const PromptSink& prompt) {
  if (!singleDrawingAsked && !AskToSaveSingleDrawing(tabs))
    return false;
  return SaveModifiedTabs(tabs, true, owner, prompt);
}
