// "CP" puts components into the drawing: a name (typed, the last one, a
// prefix of a defined one, or a component file of the component folder),
// then a placement with the configured layer, scale, angle and blot-out at
// each pick, while an outline of the component follows the cursor.
// "/CPCQ" (the component list) and ".CPFROMIP" start with the last name;
// "/CPCQ" keeps placing until Escape.
#pragma once

#include "components/ui/CComponentPlaceBaseCommand.h"
#include "components/ui/InsertionPointParent.h"
#include "display/HDDragImage.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFSize.h"

#include <memory>

class CComponentPlace;

class CComponentPlaceCommand : public CComponentPlaceBaseCommand, public InsertionPointParent {
  DECLARE_SERIAL(CComponentPlaceCommand)

public:
  static constexpr int kNameStep = 0;
  static constexpr int kPlaceStep = 1;

  CComponentPlaceCommand();
  ~CComponentPlaceCommand() override;

  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  bool IsWaitingForValue() const override { return GetStep() == kNameStep; }
  bool IsPointStep() const override { return GetStep() >= kPlaceStep; }
  bool WantsCursorTracking() const override { return false; }
  bool AllowsSnap() const override { return !m_name.isEmpty(); }
  bool OnTextInput(const QString& text) override;
  bool OnChar(unsigned character) override;
  bool OnSpace() override;
  bool OnRightClick(int kind) override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  CCommandResult OnPointInputXY(const Point3D& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  void EraseRubberBand() override;
  void OnViewWillRepaint() override;
  void OnCancel() override;
  void OnFinish() override;

  // The name resolved and made the command's and the last one; false when
  // no definition has it (the prompt message says so).
  bool FindComponentDefinition(const QString& typed);
  // The file dialog in the component folder: one file chosen is read when
  // its component is not defined yet and named in name, and its folder
  // becomes the component folder unless paths are locked; several are read
  // and leave the name empty. False when cancelled
  // (the command is cancelled too) or when no single component came of it.
  bool BrowseForComponent(QString& name);
  // One placement at the point (its insertion point moved by the insertion
  // offset under the configured scale and angle); done unless placing goes on.
  CCommandResult PlaceComponent(const CFPoint& point, double elevation, bool hasElevation);
  // The insertion point command may run over the placing step.
  bool AcceptsNestedCommand(quint32 commandId) const override;
  // The offset the insertion point command picked: the point of the
  // component that follows the cursor from now on.
  void SetInsertionOffset(const CFPoint& offset);

  // The insertion point command: a placement at the point with the configured
  // values and no image options, in an add level that undo takes back; the
  // offset is the picked point relative to the component's own origin.
  [[nodiscard]] bool TakesInsertionPoint() const override { return GetStep() == kPlaceStep; }
  bool PlaceTemporarily(const CFPoint& point, Placement& placed) override;
  void TakeBackTemporaryPlacement() override;
  void TakeInsertionOffset(const CFPoint& offset) override { SetInsertionOffset(offset); }
  [[nodiscard]] const QString& GetComponentName() const { return m_name; }

protected:
  void OnPlacementChanged() override;

private:
  void TakeName(const QString& text);
  void BuildPreview();
  void HideOutline();
  // The insertion point that puts the offset point on p.
  [[nodiscard]] CFPoint InsertionFor(const CFPoint& p) const;

  QString m_name;
  CFSize m_previewScale;
  double m_previewAngle = 0.0;
  CFPoint m_cursor;
  bool m_cursorKnown = false;
  bool m_keepPlacing = false;  // "/CPCQ"
  bool m_imageAtStart = false;
  std::size_t m_cycleIndex = 0;
  // The preview placement about the origin, the drag image's base point.
  std::unique_ptr<CDrawObject> m_preview;
  HDDragImage m_hdImage;
  bool m_hdShown = false;
  bool m_temporaryPlaced = false;  // the insertion point command's placement, undone when it ends
  bool m_attachAttributes = false;
};
