// COLEObject, the OLE object entity (type 21): another program's object in a
// rectangle of the drawing. This system has no OLE, so the object keeps its
// stored client item as bytes, writes them back unchanged, draws a frame with
// a note in place of the item's picture and is never activated.
#pragma once

#include "entities/CDrawObject.h"

#include <QByteArray>

class COLEObject : public CDrawObject {
  DECLARE_SERIAL(COLEObject)

public:
  // The text drawn inside the frame.
  static const QString& UnavailableText();

  // No item; corners (0, 0) and (10, 10).
  COLEObject();
  ~COLEObject() override;

  // The base record, the tag and the item's bytes. The item is the rest of
  // the object's record as it was read; a list without record sizes (files
  // before the framed lists) cannot tell where it ends and is refused.
  void Serialize(CArchive& ar) override;
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points, int& count) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  bool IsPlainGeometry() const override { return false; }
  std::unique_ptr<CDrawObject> Clone() const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  int GetTypeCode() const override;

  // The extents hold the point, borders included.
  [[nodiscard]] bool IsPointInside(const CFPoint& p) const;
  void CopyFrom(const COLEObject& other);

  // The stored client item, as read; empty when none is attached.
  [[nodiscard]] const QByteArray& GetItemData() const { return m_itemData; }
  void SetItemData(const QByteArray& data) { m_itemData = data; }
  [[nodiscard]] bool HasItem() const { return m_hasItem; }
  void SetHasItem(bool has) { m_hasItem = has; }
  // The tag the record was read with (not compared).
  [[nodiscard]] const QString& GetRecordTag() const { return m_tag; }
  // The record tag of an object whose bytes are a foreign drawing's OLE
  // frame data rather than a client item: kept and written back as they are.
  static const QString& ForeignFrameTag();
  void SetForeignFrameData(const QByteArray& data);
  [[nodiscard]] bool HoldsForeignFrame() const { return m_hasItem && m_tag == ForeignFrameTag(); }

  // Fits the rectangle to an item extent's proportions from its lower-left
  // corner: a wider extent keeps the width, a taller one the height. An
  // extent with no size changes nothing. This system's items report none, so
  // FitToItemExtent leaves the rectangle as it is.
  void FitToExtent(double cx, double cy);
  void FitToItemExtent() {}

private:
  QByteArray m_itemData;
  QString m_tag;
  bool m_hasItem = false;
};
