// "YR" and "YZ": the objects of typed layers (hidden ones too; locked and
// protected ones never) rotated or scaled about an origin with a live drag
// image, replaced by transformed copies in one change level.
#pragma once

#include "commands/CCommand.h"
#include "commands/TransformedCopies.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFTransform.h"

#include <vector>

// The layer step both commands share: the typed layer list and its objects.
class CLayerTransformBase : public CCommand {
  DECLARE_SERIAL(CLayerTransformBase)

public:
  void OnCancel() override;
  [[nodiscard]] bool IsPointStep() const override { return GetStep() > 0; }

  [[nodiscard]] const CDrawObjectPtrArray& GetObjects() const { return m_objects; }
  [[nodiscard]] const std::vector<int>& GetLayers() const { return m_layers; }

protected:
  // Reads a layer list ("1-3,7") or one layer (Enter: the current one);
  // false leaves the command in the layer step.
  bool TakeLayerText(const QString& typed);
  void SetOrigin(const CFPoint& origin);
  void Apply(const MakeTransformedCopy& makeCopy);
  void ShowObjectsInPlace();

  CDrawObjectPtrArray m_objects;  // not owned
  std::vector<int> m_layers;
  CFPoint m_origin;
  CFTransform m_transform;
  TransformPreview m_preview;
  bool m_ghosted = false;
  bool m_applied = false;
};

class CLayerRotateCommand : public CLayerTransformBase {
  DECLARE_SERIAL(CLayerRotateCommand)

public:
  bool Start() override;
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Layer Rotate"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;

  void StartGrabHandle();
  void BuildTransform();

private:
  // Stores the angle unless a final one is set; fix makes it final.
  void SetAngle(double angle, bool fix);

  double m_angle = 0.0;
  bool m_angleSet = false;
  bool m_grabPending = false;
  bool m_grabJustTaken = false;
  double m_grabAngle = 0.0;
  CFPoint m_anglePoint;
};

class CLayerScaleCommand : public CLayerTransformBase {
  DECLARE_SERIAL(CLayerScaleCommand)

public:
  void OnFinish() override;
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Layer Scale"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override { return QStringLiteral(" "); }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  bool OnTextInput(const QString& text) override;

  void SetScale(double x) { m_scaleX = m_appliedX = x; }
  void UpdateDynamicScale();
  void BuildTransform();

private:
  CFPoint m_cursor;
  double m_scaleX = 1.0;
  double m_scaleY = 1.0;
  double m_appliedX = 1.0;
  double m_appliedY = 1.0;
  double m_referenceSize = 0.0;
  bool m_ready = false;
};
