// The image context menu's commands on the processor's current object:
// ".CONREP" replaces an image's picture with another file in the same frame,
// ".CONRWC" with the clipboard's picture, written beside the image's file,
// ".CONUPD" reloads it from its linked file (a web address is fetched then,
// https only, into the cache folder, and linked there), ".CONTEXTEXTIMG" writes its
// picture to a file. They do nothing unless the current object is an image,
// and each change is one undo level.
#pragma once

#include "commands/CCommand.h"

#include <memory>

class CBitmapObject;
class WebImageFetcher;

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
  CUpdateImageCommand();
  ~CUpdateImageCommand() override;
  [[nodiscard]] bool Start() override;
  void OnCancel() override;
  // The fetch of a web address under way, else null.
  [[nodiscard]] WebImageFetcher* GetFetcher() const { return m_fetcher.get(); }

private:
  // Reloads the image from the file now linked, as one undo level.
  void Reload(CBitmapObject& image, const QString& linkedFile);
  void OnFetched(bool ok);

  CBitmapObject* m_image = nullptr;
  std::unique_ptr<WebImageFetcher> m_fetcher;
};

class CExtractImageCommand : public CCommand {
  DECLARE_SERIAL(CExtractImageCommand)

public:
  [[nodiscard]] bool Start() override;
};
