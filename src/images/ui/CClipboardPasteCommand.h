// "KP" ("/PASTE"): what the clipboard holds, chosen from its formats when it
// offers several, follows the cursor and joins the drawing at the picked
// point: text as one text object, a picture as an image fitted into two
// picked corners; a native clipboard drawing is handed to the matrix paste. Text marked as a
// macro is pasted as text too; it runs as a macro only when the user asks
// for that ("R") and agrees once shown the text. "/PASTECMDLN" puts the
// clipboard's text on the command line.
#pragma once

#include "commands/CCommand.h"
#include "entities/DrawObjectArray.h"
#include "geometry/CFPoint.h"
#include "geometry/CFRect.h"

#include <QString>

#include <memory>

class CTextLine;
class QImage;

class CClipboardPasteCommand : public CCommand {
  DECLARE_SERIAL(CClipboardPasteCommand)

public:
  CClipboardPasteCommand();
  ~CClipboardPasteCommand() override;

  [[nodiscard]] QString GetTitle() const override {
    return m_pictureMode ? QStringLiteral("Paste Bitmap") : QStringLiteral("Paste");
  }
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] QString GetOptionLine() const override;
  bool Start() override;
  [[nodiscard]] bool IsPointStep() const override { return !m_layerEntry; }
  [[nodiscard]] bool IsWaitingForValue() const override { return m_layerEntry; }
  [[nodiscard]] bool WantsCursorTracking() const override { return false; }
  CCommandResult OnPointInput(const CFPoint& point) override;
  bool OnChar(unsigned character) override;
  bool OnTextInput(const QString& text) override;
  void OnMouseMove(unsigned flags, const CFPoint& point) override;
  void EraseRubberBand() override;
  void GetPreviewObjects(CDrawObjectPtrArray& objects) override;
  void OnCancel() override;

  // The kind to paste: 0 when the clipboard offers nothing the program
  // reads, -1 when the user cancelled the choice.
  static int ChooseClipboardFormat();
  // The text as one text object with the current text settings, at the origin.
  static std::unique_ptr<CTextLine> BuildTextObject(const QString& text, int width);

  [[nodiscard]] int GetLayerOverride() const { return m_layerOverride; }

private:
  // Reads the clipboard's data of the kind into the pending objects; false
  // (with the message shown) when it took nothing.
  bool TakeText();
  bool TakePicture();
  void PlaceBitmap(const CFPoint& a, const CFPoint& b);
  void PlaceObjects(const CFPoint& point);
  // The pending macro text run once the user saw it and agreed; the paste ends.
  void RunAsMacro();

  CDrawObjectArray m_pending;
  QString m_macroText;  // the pasted text, when it is marked as a macro
  bool m_pictureMode = false;
  std::unique_ptr<QImage> m_picture;
  CFPoint m_firstCorner;
  CFPoint m_cursor;
  bool m_rectangleShown = false;
  bool m_layerEntry = false;
  int m_layerOverride = -1;
};

// "/PASTECMDLN": the clipboard's text on the command line.
class CPasteCommandLineCommand : public CCommand {
  DECLARE_SERIAL(CPasteCommandLineCommand)

public:
  [[nodiscard]] bool IsTransparent() const override { return true; }
  bool Start() override;
};
