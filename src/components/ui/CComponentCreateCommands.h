// Making a component from drawn objects: ".X24" takes the selection (run by
// "CC" once the selection is made), "CW" a window. Each asks for a name and a
// reference point and may replace the source objects by one placement of the
// new definition, in one undo step. Option "A" collects attribute definitions
// of the drawing, each with its default place, for the new definition. "WT"
// makes one character of a vector font from a window: named by its code,
// finished at the reference point.
#pragma once

#include "commands/CCommand.h"
#include "components/CAttribute.h"
#include "entities/DrawObjectArray.h"

#include <QString>

class CSelectionComponentCreateCommand : public CCommand {
  DECLARE_SERIAL(CSelectionComponentCreateCommand)

public:
  QString GetTitle() const override {
    return IsCharacterMode() ? QStringLiteral("Window Text") : QStringLiteral("Component Create");
  }
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  bool IsPointStep() const override {
    return GetStep() != kName && GetStep() != kOption && GetStep() != kAttributeName &&
           GetStep() != kAttributeDisplay && GetStep() != kAttributeLabel;
  }
  bool IsWaitingForValue() const override { return GetStep() == kName || GetStep() == kAttributeName; }
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;
  void OnFinish() override;

protected:
  static constexpr int kCornerOne = 0;
  static constexpr int kCornerTwo = 1;
  static constexpr int kName = 2;
  static constexpr int kReference = 3;
  static constexpr int kOption = 4;
  static constexpr int kAttributeName = 5;
  static constexpr int kAttributeDisplay = 6;
  static constexpr int kAttributeLabel = 7;
  static constexpr int kAttributePlace = 8;

  // The window form takes its objects after its two corners.
  virtual bool UsesWindow() const { return false; }
  // The layer a replacing placement must be allowed on.
  virtual int ReplacementCheckLayer() const { return m_startLayer; }
  // One character of a font: named by its code, asked whether it is filled.
  virtual bool IsCharacterMode() const { return false; }

private:
  void TakeName(const QString& text);
  void TakeAttributeName(const QString& text);
  void TakeWindow(const CFPoint& a, const CFPoint& b);
  // The objects of the window a font character may hold; false (the command
  // ends) when the window holds a placement.
  bool TakeCharacterObjects(const CDrawObjectPtrArray& inside);
  void CreateDefinition();

  CDrawObjectPtrArray m_sources;
  QString m_typedName;
  // A name the user agreed to overwrite: the old definition is replaced only
  // when the new one is made, so a cancelled command keeps it.
  QString m_overwriteName;
  CFPoint m_reference;
  CFPoint m_firstCorner;
  CFPoint m_lastCorner;
  bool m_rectangleDrawn = false;
  bool m_replaceSource = false;
  bool m_attachMode = false;
  bool m_attributeMissing = false;  // the last attribute name typed is not defined
  CAttribute m_attribute;           // the one being given its default place
  CAttributeArray m_attributes;     // for the new definition, offsets from the reference point
  bool m_created = false;
  int m_startLayer = 0;
};

class CWindowComponentCreateCommand : public CSelectionComponentCreateCommand {
  DECLARE_SERIAL(CWindowComponentCreateCommand)

protected:
  bool UsesWindow() const override { return true; }
  int ReplacementCheckLayer() const override;
};

class CWindowTextCommand : public CWindowComponentCreateCommand {
  DECLARE_SERIAL(CWindowTextCommand)

public:
  // The definition name of a character: the font name and the code in three
  // digits. A single character stands for its code; otherwise a decimal
  // number or a hexadecimal one written "0x..", from 0 to 999. False for
  // anything else.
  static bool MakeCharacterName(const QString& text, const QString& fontName, QString& name);

protected:
  bool IsCharacterMode() const override { return true; }
};
