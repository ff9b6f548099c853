// Trim ("RM"), extend ("XT") and auto corner ("AC"): the user picks the object
// to change, then the object to cut or lengthen it to (or a bare point); the
// object is replaced by the changed copy in one undo level. Auto corner goes on
// from corner to corner, trimming each new boundary back to the object just
// trimmed. The class also holds the trim and extend core that multi-trim and
// multi-extend share (TrimExtendCore.cpp).
#pragma once

#include "commands/CCommand.h"

#include <memory>

class DrawingTransaction;

class CTrimCommand : public CCommand {
  DECLARE_SERIAL(CTrimCommand)

public:
  // TrimMode values.
  static constexpr int kExtendMode = 0;
  static constexpr int kTrimMode = 1;
  static constexpr int kAutoCornerMode = 2;

  CTrimCommand();
  ~CTrimCommand() override;

  QString GetTitle() const override;
  QString GetPrompt() const override;
  QString GetOptionLine() const override;
  bool Start() override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnCancel() override;
  // A number typed at the second step lengthens a line or an arc by it at the
  // end nearer the pick (a negative number shortens it).
  bool OnTextInput(const QString& text) override;
  bool AllowsSnap() const override { return false; }
  bool WantsCursorTracking() const override { return false; }
  bool IsPointStep() const override { return true; }
  // Auto corner: one undo of the last corner is taken inside the command,
  // which then starts a new chain; a second one is refused.
  bool OnUndoInCommand() override;
  bool OnRedoInCommand() override;

  int TrimMode() const { return m_mode; }

  // ---- The core. A new object of the object's class (owned by the caller),
  // the object cut or lengthened where it meets the boundary, keeping the part
  // the object pick lies on; none when that cannot be done. In to-point mode
  // the object goes to the boundary pick instead. The object is left as it is.
  static std::unique_ptr<CDrawObject> TrimToBoundary(const CDrawObject* object, CDrawObject* boundary,
                                                     const CFPoint& objectPick, const CFPoint& boundaryPick,
                                                     bool toPoint);
  // The crossing of the infinite lines s-e and f-g with its parameters (t on
  // s-e, u on f-g); false for lines whose raw cross product is below 0.000001,
  // with x = s and t = u = 0.
  static bool LineIntersection(const CFPoint& s, const CFPoint& e, const CFPoint& f, const CFPoint& g,
                               CFPoint& x, double& t, double& u);

protected:
  // Puts the result in place of the object in one change level (auto corner
  // also trims the next object back to it there); a result that changes
  // nothing is a failed edit.
  CCommandResult CommitResult(std::unique_ptr<CDrawObject> result);
  std::unique_ptr<CDrawObject> LengthenedBy(double change) const;
  // The chain of auto corner: the object found at the boundary pick is trimmed
  // back to the result just made, in the same change; false ends the command.
  bool ContinueAutoCorner(DrawingTransaction& change, CDrawObject* committed);

  int m_mode = kTrimMode;
  CFPoint m_objectPick;
  CFPoint m_boundaryPick;
  bool m_toPoint = false;
  CDrawObject* m_object = nullptr;          // in the drawing
  std::unique_ptr<CDrawObject> m_boundary;  // the command's copy of the boundary
  CDrawObject* m_firstResult = nullptr;     // auto corner: the first result of the chain
  int m_nestedUndoCount = -1;
  int m_highestNestedUndoCount = -1;
};

class CExtendCommand : public CTrimCommand {
  DECLARE_SERIAL(CExtendCommand)

public:
  CExtendCommand() { m_mode = kExtendMode; }
};

class CAutoCornerCommand : public CTrimCommand {
  DECLARE_SERIAL(CAutoCornerCommand)

public:
  CAutoCornerCommand() { m_mode = kAutoCornerMode; }
};

// The general path of the core: the object split where it meets the boundary
// nearest the pick's foot, the piece holding the foot kept (a line may be
// lengthened to a curve this way). None when there is no foot, no crossing or
// no split.
std::unique_ptr<CDrawObject> TrimAtNearestIntersection(const CDrawObject& object, CDrawObject& boundary,
                                                       const CFPoint& pick);
