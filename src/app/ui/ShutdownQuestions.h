// The questions to save modified drawings before the program closes: one
// drawing is asked about on its own, several in the "Save Drawings" dialog.
#pragma once

#include <QString>

#include <functional>

class DrawingTabsAccess;
class QWidget;

// Shows a text on the prompt line; an empty text clears it.
using PromptSink = std::function<void(const QString& text)>;

// Offers the drawing tabs one after the other in the yes/no-to-all dialog
// ("Save to: %s %s", title "Save Drawings"); with onlyModified, tabs that are
// no drawing or not modified are skipped. Nothing is asked, and true returned,
// when at most one drawing tab exists. With a folder every drawing saved
// goes there under its own file name (DrawingPathInFolder). False when the
// user cancelled or a save failed: the close must stop then. The current tab
// is selected again at the end and the configuration's SaveToOriginalFolder
// put back.
bool SaveModifiedTabs(DrawingTabsAccess& tabs, bool onlyModified, QWidget* owner, const PromptSink& prompt,
                      const QString& folder = QString());

// The question for a single drawing: when some tab is modified and at most
// one drawing tab exists, "Do you want to save the current drawing?" with
// Yes, No and Cancel. True when the program may go on (Yes and the save
// worked, No, or nothing to ask); false for Cancel or a failed save.
bool AskToSaveSingleDrawing(DrawingTabsAccess& tabs);

// Everything asked before the program closes: the single-drawing question
// (unless the exit command has just asked it), then SaveModifiedTabs for
// modified tabs. False when the close must stop.
bool QuerySaveBeforeClose(DrawingTabsAccess& tabs, bool singleDrawingAsked, QWidget* owner,
                          const PromptSink& prompt);
