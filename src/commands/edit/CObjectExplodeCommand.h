// "OX" and "CE": the object clicked is replaced by its simpler pieces in one
// change level; a click on nothing explodable ends the command unchanged.
#pragma once

#include "commands/CCommand.h"

class CDrawObjectArray;

class CObjectExplodeCommand : public CCommand {
  DECLARE_SERIAL(CObjectExplodeCommand)

public:
  QString GetTitle() const override;
  QString GetPrompt() const override;
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool AllowsSnap() const override { return false; }
  bool IsPointStep() const override { return true; }

  // Ellipses, elliptical arcs and coded survey points explode here too,
  // besides what explodes by itself.
  static bool IsExplodableByPick(const CDrawObject& object);
  // A path drawn with a symbolic linetype explodes into what the linetype
  // draws: its solid pieces and the symbols' and texts' primitives.
  static bool HasSymbolicPieces(const CDrawObject& object);
  // A labelled contour drawn with its own label linetype explodes into what that
  // draws: its line work and the label texts, on its layer; false for any other
  // object, which explodes as it would by itself.
  static bool ExplodeContourPieces(const CCommand& command, CDrawObject& object, CDrawObjectArray& pieces);

private:
  void ExplodeSymbolicPieces(CDrawObject& object, CDrawObjectArray& pieces) const;
};
