// CDimensionBase, what every dimension kind and the leader share: a copy of
// the dimension settings kept in step with the entity's colour and layer,
// the three texts, and the list of ordinary pieces the dimension generates
// and owns, through which it draws, measures, hits and explodes.
#pragma once

#include "config/DimSettings.h"
#include "entities/CDrawObject.h"
#include "entities/DimensionCapable.h"
#include "entities/DrawObjectArray.h"

class CDimensionBase : public CDrawObject, public IDimensionObject {
public:
  ~CDimensionBase() override;

  // --- IDimensionObject
  IDimensionObject* AsDimension() override { return this; }
  const DimSettings& GetDimSettings() const override { return m_settings; }
  // Copies the record, applies the kind's own rules and takes DimColor as the colour.
  void SetDimSettings(const DimSettings& settings) override;
  void GetDimTexts(QString& override, QString& prefix, QString& suffix) const override;
  // An override of "#" alone stands for the measured value: it is emptied.
  void SetDimTexts(const QString& override, const QString& prefix, const QString& suffix) override;
  void SetDimTextFromEntry(const QString& entry) override;
  const CDrawObjectArray& GetPieceList() const override;
  // Upright, nothing else taken: what the angular dimension answers.
  [[nodiscard]] LetteringText GetLetteringText() const override { return {}; }

  const QString& GetPrefix() const { return m_prefix; }
  const QString& GetSuffix() const { return m_suffix; }
  const QString& GetOverride() const { return m_override; }
  // Deletes the pieces: they are generated again on first use.
  void ClearPieces() const { m_pieces.DeleteAll(); }

  // The blot-out mask behind the pieces: DimBlotOut and its palette colour
  // (outside 0..255 the drawing background).
  bool IsMaskOn() const { return m_settings.DimBlotOut != 0; }
  void SetMaskOn(bool on) { m_settings.DimBlotOut = on ? 1 : 0; }
  int GetMaskColor() const { return m_settings.DimAuxiliary; }
  void SetMaskColor(int color) { m_settings.DimAuxiliary = color; }

  // --- CDrawObject protocol answered by the pieces
  // Pieces made afresh for a drag image or an erase, kept otherwise.
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& count) const override;
  // Two vertices (from FirstExtentsVertex) and every piece.
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  // Some corner of the rectangle strictly inside the extents.
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  // Vertices 0 to 2 inside.
  bool AnyVertexInRect(const CFRect& r) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  // The vertices inside (all for an empty rectangle) go through the
  // transform; its scale scales the settings' lengths.
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  // Copies of the pieces on the layer DimLayer.
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  bool CanExplode() const override { return true; }
  bool IsPlainGeometry() const override { return false; }
  void CollectFontNames(QStringList& names) const override;
  void SetColor(COLORREF rgb) override;
  void SetColorIndex(int index) override;
  void SetLayer(int layer) override;
  void InvalidateExtents() override;

protected:
  // followsProperties: DimColor and DimLayer follow later colour and layer changes.
  explicit CDimensionBase(bool followsProperties = true);

  // Fills the list with the dimension's pieces.
  virtual void GeneratePieces(CDrawObjectArray& out) const = 0;
  // The kind's rules on a newly assigned settings record (and the entity).
  virtual void KeepSettingsRules() {}
  virtual int FirstExtentsVertex() const { return 0; }

  // The grip marks drawn on request: vertices 0 and 1.
  virtual void DrawMarks(CWorldDC* dc) const;

  void EnsurePieces() const;
  // Pieces made for one drag image go after each use.
  void DropDragPieces() const;
  // The smallest distance of any piece; onText tells whether that piece is a text line.
  double NearestPieceDistance(const CFPoint& p, CFPoint& nearest, bool* onText) const;
  // The entity's width and a full copy of its settings become the current
  // ones; DimLayer the current layer when dimensions follow it.
  void MakeSettingsCurrent();
  // The three texts and the settings copied without the kind's rules.
  void CopyTextsAndSettings(const CDimensionBase& other);

  // Stored form: a byte count, then the raw record. The reader checks the
  // count against the bytes left.
  void StoreSettingsBlock(CArchive& ar) const;
  void LoadSettingsBlock(CArchive& ar);
  // "/" before "#", "," and ";", which the batch reader treats as separators.
  static QString EscapeBatchText(const QString& text);

  mutable DimSettings m_settings;
  QString m_prefix;
  QString m_suffix;
  QString m_override;
  // 1 while drawn as an exclusive-or drag image.
  int m_drag = 0;
  mutable CDrawObjectArray m_pieces;

private:
  // Sets the drag flag for exclusive-or drawing on screen and clears the pieces then.
  void StartDrawing(CWorldDC* dc);
  // The mask under the pieces when blot-out is on, then every piece.
  void DrawPieces(CWorldDC* dc, const CFTransform& t, int drawOption);

  bool m_followsProperties;
};
