// ".X41" (run by "VG"): every complex curve of the selection gets the curve
// type of the key typed: N normal, T tight, P polyline segments; one change level.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"

class CSelectionCurveChangeCommand : public CCommand {
  DECLARE_SERIAL(CSelectionCurveChangeCommand)

public:
  bool Start() override;
  [[nodiscard]] QString GetTitle() const override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override { return {}; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;
  void OnCancel() override;

  // The common type of the selection's complex curves; -1 when they differ or there are none.
  [[nodiscard]] int GetCurveType() const { return m_curveType; }

private:
  void LetSelectionGo();

  CDrawObjectPtrArray m_selection;
  bool m_started = false;
  int m_curveType = -1;
};
