// ".X32" (run by "MG" once its selection is made) changes the placements of
// the selection at once: name, scale, angle, layer, colour, width, linetype
// and blot-out, or explodes them. A value that differs among them shows
// empty and stays unless a new one is given; one change step.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "platform/ColorRef.h"

#include <QString>

class CComponentPlace;

class CSelectionComponentChangeCommand : public CCommand {
  DECLARE_SERIAL(CSelectionComponentChangeCommand)

public:
  static constexpr double kVaried = -99999.0;
  static inline const QString kVariedName = QStringLiteral("--------");

  QString GetTitle() const override { return QStringLiteral("Component Change"); }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  bool IsWaitingForValue() const override { return true; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnCancel() override;
  void OnFinish() override;

private:
  void CollectCommonValues();
  void ApplyChanges(CComponentPlace& placement) const;
  void TakeValue(const QString& text);

  CDrawObjectPtrArray m_selection;
  QString m_name = kVariedName;
  double m_scaleX = kVaried;
  double m_scaleY = kVaried;
  double m_angle = kVaried;
  bool m_colorSet = false;  // the colour is one for all (possibly "by definition")
  COLORREF m_color = 0;
  int m_layer = -1;
  double m_width = kVaried;
  double m_linetype = kVaried;
  int m_blotout = -1;
  bool m_explode = false;
  QChar m_pending;
  bool m_firstScale = false;
};
