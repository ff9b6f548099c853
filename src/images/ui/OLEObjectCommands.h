// The OLE object commands on a system without OLE: ".OLERESIZE" gives a
// stored OLE object a new rectangle (two corners, one undo level), while
// "IO" (insert), "KO" (paste an OLE object), ".OLEOPEN" and ".OLEUPDATE" say
// that OLE objects cannot be created or edited here and change nothing.
// Moving and erasing stored OLE objects are the ordinary editing commands.
#pragma once

#include "commands/CCommand.h"
#include "geometry/CFPoint.h"

#include <QString>

class COLEObject;

// The message of every command that would need an OLE server.
[[nodiscard]] const QString& OLEUnavailableMessage();

class CInsertOLEObjectCommand : public CCommand {
  DECLARE_SERIAL(CInsertOLEObjectCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Insert OLE Object"); }
  bool Start() override;
};

class CPasteOLEObjectCommand : public CInsertOLEObjectCommand {
  DECLARE_SERIAL(CPasteOLEObjectCommand)
};

class CResizeOLEObjectCommand : public CInsertOLEObjectCommand {
  DECLARE_SERIAL(CResizeOLEObjectCommand)

public:
  [[nodiscard]] QString GetTitle() const override { return QStringLiteral("Resize OLE Object"); }
  [[nodiscard]] QString GetPrompt() const override;
  bool Start() override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void OnCancel() override;

private:
  COLEObject* m_object = nullptr;
  CFPoint m_firstCorner;
  CFPoint m_cursor;
  bool m_rectangleShown = false;
};

class COpenOLEObjectCommand : public CCommand {
  DECLARE_SERIAL(COpenOLEObjectCommand)

public:
  bool Start() override;
};

class CUpdateOLEObjectCommand : public CCommand {
  DECLARE_SERIAL(CUpdateOLEObjectCommand)

public:
  bool Start() override;
};
