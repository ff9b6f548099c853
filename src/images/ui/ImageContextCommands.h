// The image context menu's commands on the processor's current object:
// ".CONREP" replaces an image's picture with another file in the same frame,
// ".CONRWC" with the clipboard's picture, written beside the image's file,
// ".CONUPD" reloads it from its linked file, ".CONTEXTEXTIMG" writes its
// picture to a file. They do nothing unless the current object is an image,
// and each change is one undo level.
#pragma once

#include "commands/CCommand.h"

class CBitmapObject;

class CReplaceWithCommand : public CCommand {
  DECLARE_SERIAL(CReplaceWithCommand)

public:
  [[nodiscard]] bool Start() override;
  // The new image from the file fitted into the old one's frame, replacing
  // it in one undo level; false (nothing changed) when the file cannot be
  // read.
  bool ReplaceImage(CBitmapObject& old, const QString& path);
  // The clipboard's picture written as "<name>-Clipboard<extension>" and
  // read back from there; false with the message shown when there is none
  // or it cannot be written.
  bool ReplaceFromClipboard(CBitmapObject& old);
  // "plan.jpg" -> "plan-Clipboard.jpg"; a name without an extension gets ".png".
  static QString ClipboardFileName(const QString& imageFileName);
};

class CUpdateImageCommand : public CCommand {
  DECLARE_SERIAL(CUpdateImageCommand)

public:
  [[nodiscard]] bool Start() override;
};

class CExtractImageCommand : public CCommand {
  DECLARE_SERIAL(CExtractImageCommand)

public:
  [[nodiscard]] bool Start() override;
};
