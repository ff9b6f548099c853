// Copy and cut of a selection to the desktop clipboard: ".X20" and ".X21"
// (run by "KC" and "KU" once the selection is made) ask for a reference point
// and put the objects, moved so that the point lies at the origin, on the
// clipboard as a native clipboard drawing with a text and a PNG picture of
// them beside it; ".X45" and ".X46" ("/OLECOPY", "/OLECUT") do the same at
// once with the objects where they stand. A cut erases the objects only
// after the clipboard took them.
#pragma once

#include "commands/CCommand.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"

#include <QString>

#include <vector>

class DrawingDocument;
class QMimeData;

// The outcome of one copy: false with the reason when the clipboard holds
// nothing of it.
struct ClipboardCopyResult {
  bool ok = false;
  QString message;
};

// Writes the objects, moved by minus the reference point, into the next
// clipboard drawing and offers its bytes, a text and a picture of the objects
// on the clipboard.
ClipboardCopyResult CopyObjectsToClipboard(DrawingDocument& document, const CDrawObjectPtrArray& objects,
                                           const CFPoint& reference);
// The text other programs paste for the objects: one line per object, its
// kind and its vertices.
[[nodiscard]] QString ClipboardObjectsText(const CDrawObjectPtrArray& objects);

// ".X20": the selection to the clipboard at a reference point.
class CSelectionClipboardCopyCommand : public CCommand {
  DECLARE_SERIAL(CSelectionClipboardCopyCommand)

public:
  ~CSelectionClipboardCopyCommand() override;
  [[nodiscard]] QString GetTitle() const override { return IsCut() ? QStringLiteral("Clipboard Cut") : QStringLiteral("Clipboard Copy"); }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override { return {}; }
  bool Start() override;
  [[nodiscard]] bool IsPointStep() const override { return true; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  void OnFinish() override;
  // The selection is let go, as after a copy.
  void OnCancel() override;

protected:
  [[nodiscard]] virtual bool IsCut() const { return false; }

private:
  // Only the names of the layers the objects use go with the clipboard
  // drawing; the table's own names come back when the command goes.
  void ReduceLayerNames();
  void RestoreLayerNames();

  CDrawObjectPtrArray m_objects;
  CFPoint m_reference;
  bool m_referenceTaken = false;
  bool m_namesReplaced = false;
  std::vector<CLayerName> m_savedNames;
};

// ".X21": copied as ".X20", then erased in one undo level.
class CSelectionClipboardCutCommand : public CSelectionClipboardCopyCommand {
  DECLARE_SERIAL(CSelectionClipboardCutCommand)

protected:
  [[nodiscard]] bool IsCut() const override { return true; }
};

// ".X46": the selection to the clipboard where it stands, then erased.
class CSelectionClipboardOLECutCommand : public CCommand {
  DECLARE_SERIAL(CSelectionClipboardOLECutCommand)

public:
  [[nodiscard]] QString GetTitle() const override {
    return IsCut() ? QStringLiteral("OLE Clipboard Cut") : QStringLiteral("OLE Clipboard Copy");
  }
  bool Start() override;

protected:
  [[nodiscard]] virtual bool IsCut() const { return true; }
};

// ".X45": the selection to the clipboard where it stands.
class CSelectionClipboardOLECopyCommand : public CSelectionClipboardOLECutCommand {
  DECLARE_SERIAL(CSelectionClipboardOLECopyCommand)

protected:
  [[nodiscard]] bool IsCut() const override { return false; }
};
