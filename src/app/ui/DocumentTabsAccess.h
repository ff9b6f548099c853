// The drawing tabs of the frame's document as closing sees them: questions,
// saves under each drawing's own name and the close of every tab.
#pragma once

#include "app/ui/DrawingTabsAccess.h"

#include <functional>

class DrawingDocument;

class DocumentTabsAccess : public DrawingTabsAccess {
public:
  // Asked for a path when an untitled drawing is saved (the suggested name
  // comes in); an empty answer cancels the save.
  using SaveNameQuery = std::function<QString(const QString& suggested)>;

  explicit DocumentTabsAccess(DrawingDocument& document);

  void SetSaveNameQuery(SaveNameQuery query) { m_saveName = std::move(query); }

  [[nodiscard]] int TabCount() const override;
  [[nodiscard]] int CurrentTab() const override;
  void SelectTab(int index) override;
  [[nodiscard]] bool IsDrawingTab(int index) const override;
  [[nodiscard]] bool IsThreeDViewTab(int index) const override;
  [[nodiscard]] bool IsModified(int index) const override;
  [[nodiscard]] QString DrawingPath(int index) const override;
  // The drawing of the tab under its own name, or its own file name in the
  // folder, in the program's own format; an untitled drawing takes the name
  // the query gives. A new name is kept only when the save worked.
  bool SaveDrawingTo(int index, const QString& folder) override;
  void CloseAllTabs() override;

  // A file dialog asking where to save; empty when the user cancelled.
  static QString AskSaveName(const QString& suggested);

private:
  DrawingDocument& m_document;
  SaveNameQuery m_saveName;
};
