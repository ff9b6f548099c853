// CMText, the multi-line text entity (type code 24): a paragraph inside a
// box, stored already laid out as one text line per character in the text's
// own unrotated frame, turned about the box centre by the text's angle when
// drawn, measured or transformed. The layout itself is MTextLayout's.
#pragma once

#include "config/CTextSettings.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "util/EntityTypeCodes.h"

#include <vector>

class CMText : public CDrawObject {
  DECLARE_SERIAL(CMText)

public:
  static constexpr int kTypeCode = EntityType::kMultiLineText;
  // The stored block from the edit mask switch to the reserved word.
  static constexpr int kBlockSize = 328;
  // The mask mode of a text drawn over a filled background.
  static constexpr int kMaskOn = 5;

  // An empty text: no box, no pieces, the record defaults, one vertex (0, 0).
  CMText();
  // Takes the pieces over and clears their highlight; the vertex becomes the
  // box's lower-left corner.
  CMText(CDrawObjectArray pieces, const CFRect& box);
  ~CMText() override;

  // --- Content
  // The pieces' texts in reading order; line ends stay as their characters.
  QString GetText() const;
  // The first piece in storage order; null for an empty text.
  CDrawObject* GetFirstPiece() const;
  // The pieces in storage order; they stay the entity's.
  std::vector<CDrawObject*> GetPieces() const;
  int GetPieceCount() const { return int(m_pieces.GetSize()); }
  CFRect GetBox() const { return m_box; }
  // Sets the box and moves the vertex to its lower-left corner.
  void SetBox(const CFRect& box);
  const CTextSettings& GetSettings() const { return m_settings; }
  char GetJustification() const { return m_settings.Justification; }
  void SetJustification(char justification) { m_settings.Justification = justification; }
  void SetCharSize(const CFPoint& size);
  // Gives every piece the text's record again and lays the paragraph out anew.
  void ApplySettingsToAll();
  // Negative arguments are left alone; weight above 2 makes the text bold.
  void SetPieceProperties(int colorIndex, int layer, int lineType, int weight);
  // The colour of every piece of one row; nothing for a row out of range.
  void SetRowColor(int row, COLORREF color);
  // Appends a copy of every piece, row by row, turned with the text and then t.
  void ClonePiecesXf(const CFTransform& t, CDrawObjectArray& out) const;
  // True when the font list holds every font a piece names.
  bool AllFontsPresent() const;
  // t after the turn by the text's angle about the box centre (none below 0.0001).
  CFTransform GetRotationTransform(const CFTransform& t) const;
  // Moves and turns the text without changing its size, keeping it upright.
  void TransformPlacement(const CFTransform& t);
  // The four corners (lower left, lower right, upper right, upper left) of
  // the box (the pieces' extents when there are pieces), grown by kind 1:
  // 0.1, kind 2: half a character height, turned with the text.
  void GetBoxCorners(CFPoint corners[4], int kind) const;

  // --- Background mask
  bool IsMaskOn() const { return m_maskMode != 0; }
  void SetMaskOn(bool on) { m_maskMode = on ? kMaskOn : 0; }
  int GetMaskMode() const { return m_maskMode; }
  int GetMaskColor() const { return m_maskColor; }
  void SetMaskColor(int color) { m_maskColor = color; }
  int GetEditMaskFlag() const { return m_editMaskFlag; }

  // --- CDrawObject protocol
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override { return kTypeCode; }
  std::unique_ptr<CDrawObject> Clone() const override;
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  // An invalid box takes the extents.
  void GetExtents(CFRect& r) const override;
  void InvalidateExtents() override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  bool ContainsPoint(const CFPoint& p) const override;
  // The anchor: the first piece's start, else the box's lower-left corner.
  bool AnyVertexInRect(const CFRect& r) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  // Box and characters scale about the box centre; the angle adds the turn.
  void Transform(const CFTransform& t) override;
  bool Move(const CFTransform& t) override;
  void Rotate(double angle) override;
  void ScaleXY(const CFPoint& factors) override;
  // The whole text when the rectangle is empty or holds the vertex.
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void SetVertex(int index, const CFPoint& p) override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  bool CanExplode() const override { return true; }
  bool UsesLineType() const override { return false; }
  void GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width, double& height,
                     QString& text1, QString& text2) const override;
  void MatchProperties(CDrawObject* source) override;
  void MakeCurrent() override;
  void ApplyCurrentSettings() override;
  void CollectFontNames(QStringList& names) const override;
  double GetAngle() const override { return m_settings.Angle; }
  void SetAngle(double angle) override;

private:
  void AssignText(const CMText& other);
  // The block as stored, and back.
  QByteArray ToBlock() const;
  void FromBlock(const QByteArray& block);
  std::vector<CDrawObject*> BorrowPieces() const;
  // The first piece's start (the box's lower-left corner without pieces) under t.
  CFPoint AnchorXf(const CFTransform& t) const;
  // The extents of the pieces in the text's own frame.
  CFRect LocalExtents() const;

  CFRect m_box;
  int m_editMaskFlag = 0;
  int m_maskColor = -1;
  CTextSettings m_settings;
  int m_maskMode = 0;
  int m_reserved = 0;
  CDrawObjectArray m_pieces;
  // Set by the first drawing, which lays a text with a missing font out again.
  int m_fontsChecked = 0;
};
