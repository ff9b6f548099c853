// The base of the property change commands: the layer, colour, linetype,
// width and by-layer flags being edited, gathered from the objects they share
// and applied to copies of the objects in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "commands/LikeObjectReceiver.h"
#include "entities/DrawObjectArray.h"

class CChangeBaseCommand : public CCommand, public LikeObjectReceiver {
  DECLARE_SERIAL(CChangeBaseCommand)

public:
  // A value no object shares, so it is not written.
  static constexpr int kUnchanged = -1;
  static constexpr int kColorUnchanged = -2;
  // The colour of an object that has none of its own (it follows its layer).
  static constexpr int kColorDefault = -1;
  // ".X5" leaves colour and width alone unless the user gave them.
  static constexpr int kLeftAlone = -3;

  CChangeBaseCommand();

  void ResetValues();
  void GatherValues(const CDrawObjectPtrArray& objects);
  void GatherValuesFromObject(CDrawObject* object);
  void GatherValuesFromDrawing();
  // Replaces each object by a copy carrying the edited values, in one undo
  // level; an empty list does nothing. Answers the undo level, 0 for none.
  int ApplyValues(const CDrawObjectPtrArray& objects);
  int ApplyValuesToObject(CDrawObject* object);
  // The target (or targets) take the source's properties in an undo level of their own.
  bool MatchObjectTo(CDrawObject* source, CDrawObject* target);
  bool MatchObjectsTo(CDrawObject* source, const CDrawObjectPtrArray& objects);

  // The "B" level: a letter toggles a by-layer flag; false unless "B" is pending.
  bool OnByLayerOption(const QString& pending, const QString& text);

  static QString ValueText(int value);
  static QString ColorValueText(int value);
  static QString ByLayerFlagText(int flag);
  QString GetByLayerPrompt() const;
  static QString GetMatchHint();

  // The option prompt; hyphenated writes "[B]y-layer" as the picking form does.
  QString GetOptionPrompt(bool hyphenated) const;
  // The prompt of a pending value option, else empty.
  QString GetPendingPrompt() const;
  // "[RET]=clear.value  [ESC]=backout" while a value option is pending, else empty.
  QString GetPendingOptionLine() const;
  // The pending option line, else "[RET]=accept" with the match hint.
  QString GetAcceptOptionLine() const;

  bool IsWaitingForValue() const override { return !m_optionLetters.isEmpty(); }

  // The object of the whole-object like-pick ("=" or "A").
  void SetLikeObject(CDrawObject* object) override { m_likeObject = object; }
  // When the last like-pick chose an object: its colour ("Default" without
  // one of its own), layer, drawing linetype and width; the object is
  // forgotten. False (values untouched) when it chose none.
  bool TakeLikeObjectValues(int& color, int& layer, int& lineType, int& width);

  int m_layerValue = kUnchanged;
  int m_colorValue = kColorUnchanged;
  int m_lineTypeValue = kUnchanged;
  int m_widthValue = kUnchanged;
  bool m_hasByLayerProperties = false;
  int m_colorByLayer = kUnchanged;
  int m_lineTypeByLayer = kUnchanged;
  int m_widthByLayer = kUnchanged;
  bool m_allObjects = false;

protected:
  // The typed text the commands share. protectLayers refuses a protected
  // layer; unchangedBeforeLayer makes a refused layer "unchanged" rather than
  // the value before the entry. Answers true when the text was taken.
  bool OnOptionText(const QString& input, bool protectLayers, bool unchangedBeforeLayer);
  // Typed characters: options and the "B" level take a character at once.
  bool OnOptionChar(unsigned character);
  // The colour and width were given by the user (".X5" writes only those).
  bool m_colorGiven = false;
  bool m_widthGiven = false;

private:
  CDrawObject* m_likeObject = nullptr;  // the drawing's
};
