// Changing fills and hatches that are in the drawing: ".X26" (run for "HG")
// sets pattern, size, rotation, colour, layer and a common origin of the
// selected hatches or turns them into fills; ".X49" (for "FG") sets colour
// and layer of the selected fills or turns them into hatches; "HO" moves the
// origin of one hatch. Each changes copies in one undo level.
#pragma once

#include "commands/CCommand.h"
#include "commands/LikeObjectReceiver.h"
#include "entities/DrawObjectArray.h"

class CHatch;

// The values both change commands collect from the selection and the options.
class CAreaChangeCommand : public CCommand, public LikeObjectReceiver {
public:
  // The value a differing pattern shows and leaves as each object has it.
  static constexpr char kMixedPattern[] = "--------";
  static constexpr double kLeaveValue = -99999.0;

  bool IsWaitingForValue() const override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnCancel() override;
  void SetLikeObject(CDrawObject* object) override { m_likeObject = object; }

  // The hatch options (pattern, size, rotation) are offered.
  [[nodiscard]] virtual bool OffersHatchValues() const = 0;
  [[nodiscard]] bool IsConverting() const { return m_convert; }
  [[nodiscard]] const QString& GetPattern() const { return m_pattern; }
  [[nodiscard]] double GetSize() const { return m_size; }
  [[nodiscard]] double GetRotation() const { return m_rotation; }
  [[nodiscard]] int GetColorValue() const { return m_colorValue; }
  [[nodiscard]] int GetLayerValue() const { return m_layerValue; }

protected:
  // Takes the selected objects of the kind; false (the command ends) without any.
  bool TakeSelection(int kind);
  // The values of the selected objects, a differing one left alone.
  void InitFromSelection(int kind);
  // The option letter typed with nothing pending; true when it was taken.
  virtual bool TakeOwnOption(QChar letter) = 0;
  // Enter with nothing pending; false keeps the command.
  virtual bool AcceptsEnter() { return true; }
  // The pending prompt, or empty with none pending.
  [[nodiscard]] QString PendingPrompt(bool fillColor) const;
  [[nodiscard]] QString ValuesText(bool withHatchValues) const;
  // Pattern, scales and angle where set; true when the lines must be made again.
  bool ApplyHatchValues(CHatch& hatch) const;
  void ApplyColorAndLayer(CDrawObject& object) const;
  // Each original is replaced by its changed copy in one change level.
  void CommitCopies(std::vector<std::pair<CDrawObject*, std::unique_ptr<CDrawObject>>> copies);
  void UnhighlightSelection();

  CDrawObjectPtrArray m_selection;  // not owned
  QString m_pattern;
  bool m_placeholderSeen = false;
  double m_size = kLeaveValue;
  double m_ySize = kLeaveValue;
  double m_rotation = kLeaveValue;
  CFPoint m_origin;
  int m_colorValue = -1;
  int m_layerValue = -1;
  bool m_convert = false;
  bool m_originSet = false;

private:
  void TakeValue(QChar option, const QString& text);
  void TakeLikeValues();

  CDrawObject* m_likeObject = nullptr;
};

class CSelectionHatchChangeCommand : public CAreaChangeCommand {
  DECLARE_SERIAL(CSelectionHatchChangeCommand)

public:
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool IsPointStep() const override { return m_optionLetters == QLatin1String("O"); }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void GetKindFilter(std::vector<int>& kinds) const override;
  void OnFinish() override;
  bool OffersHatchValues() const override { return !m_convert; }
  [[nodiscard]] bool HasOrigin() const { return m_originSet; }

protected:
  bool TakeOwnOption(QChar letter) override;
  bool AcceptsEnter() override;
};

class CSelectionFillChangeCommand : public CAreaChangeCommand {
  DECLARE_SERIAL(CSelectionFillChangeCommand)

public:
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  void GetKindFilter(std::vector<int>& kinds) const override;
  void OnFinish() override;
  bool OffersHatchValues() const override { return m_convert; }

protected:
  bool TakeOwnOption(QChar letter) override;
};

class CHatchOriginCommand : public CCommand {
  DECLARE_SERIAL(CHatchOriginCommand)

public:
  QString GetTitle() const override { return QStringLiteral("Hatch Origin"); }
  QString GetPrompt() const override;
  bool IsPointStep() const override { return true; }
  bool AllowsSnap() const override { return m_step > 0; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnCancel() override;

private:
  CDrawObject* m_hatch = nullptr;  // the drawing's
};
