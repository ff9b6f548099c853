// ".X14", the dimension change of a selection ("UG" runs the selection
// first): one settings record holds what the selected dimensions and leaders
// share and an unset marker where they differ; the settings dialog edits it
// in change mode, and only the set fields reach a copy of each object, all
// replaced in one undo level. Unset fields keep each object's own value.
#pragma once

#include "commands/CCommand.h"
#include "config/DimSettings.h"
#include "entities/DrawObjectArray.h"

#include <vector>

class CDrawObject;

class CSelectionDimChangeCommand : public CCommand {
  DECLARE_SERIAL(CSelectionDimChangeCommand)

public:
  // Unset markers of the change record.
  static constexpr double kUnsetNumber = -99999.0;
  static constexpr int kUnsetInt = -99999;
  static constexpr int kUnsetFlag = -1;
  static constexpr char kUnsetLetter = char(255);
  static const char* const kUnsetFont;

  bool Start() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Change Dim settings"); }

  [[nodiscard]] static bool IsChangeable(int typeCode);
  // The record the selection shares; answers whether every changeable object
  // examined is a leader. False in *any when none is changeable.
  static bool BuildCommonSettings(const std::vector<CDrawObject*>& objects, DimSettings& record, bool* any = nullptr);
  // The set fields of the record into the object's settings; the text only
  // when single (the selection is this one object).
  static void ApplyChanges(CDrawObject& object, const DimSettings& record, bool single);

  // The dialog's "Apply" and ">> Show Changes <<": copies with the record,
  // drawn for a look; the drawing is not changed.
  void ApplyPreview(const DimSettings& record);
  void ShowChanges(const DimSettings& record, bool show);
  // A redraw is posted (the dialog closed after Apply).
  void RequestRedraw();

private:
  std::vector<CDrawObject*> m_selection;
  CDrawObjectArray m_workingCopies;
  CDrawObjectArray m_previewCopies;
};
