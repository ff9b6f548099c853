// ".LAYMOVE" and ".LAYCOPY": the objects of typed source layers go to a
// destination layer typed next, moved or copied in one undo step.
#pragma once

#include "layers/ui/CBaseLayerCommand.h"

#include "entities/DrawObjectArray.h"

#include <vector>

class CLayerMoveCommand : public CBaseLayerCommand {
  DECLARE_SERIAL(CLayerMoveCommand)

public:
  bool Start() override;
  QString GetTitle() const override;
  QString GetPrompt() const override;
  bool OnTextInput(const QString& text) override;
  void OnFinish() override;
  void OnCancel() override;

protected:
  bool m_move = true;

private:
  void TakeSources(const QString& text);
  void TakeDestination(const QString& text);
  // With "MoveLayerNameWithData": every named source loses its name; the
  // first source's name goes to an unnamed destination.
  void MoveLayerNames();

  CDrawObjectPtrArray m_objects;
  std::vector<int> m_sources;
  int m_destination = -1;
};

class CLayerCopyCommand : public CLayerMoveCommand {
  DECLARE_SERIAL(CLayerCopyCommand)

public:
  bool Start() override {
    m_move = false;
    return CLayerMoveCommand::Start();
  }
};
