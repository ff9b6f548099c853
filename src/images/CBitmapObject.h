// CBitmapObject, the raster image entity (type 18): a picture placed as a
// rotated rectangle, keeping the whole bytes of its picture file in itself
// and in the drawing; the file name is only a link for reloading.
// CBitmapObject.cpp holds the data, record and geometry; BitmapDrawing.cpp
// the drawing and the cropping.
#pragma once

#include "entities/CDrawObject.h"
#include "geometry/CFSize.h"
#include "images/CISImageEx.h"
#include "images/ImagePyramid.h"

#include <QByteArray>
#include <QSize>

class CBitmapObject : public CDrawObject {
  DECLARE_SERIAL(CBitmapObject)

public:
  // Decoded pictures are reduced to at most this many pixels.
  static constexpr qint64 kMaxDecodedPixels = 17066666;

  CBitmapObject();
  // The insertion corner, the size (as a point), a layer and a file whose
  // bytes are read at once (the not-found picture when it cannot be read).
  CBitmapObject(const CFPoint& insertion, const CFPoint& size, int layer, const QString& fileName);
  ~CBitmapObject() override;

  void Serialize(CArchive& ar) override;
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points, int& count) const override;
  double DistanceToPoint(const CFPoint& p, CFPoint& nearest) const override;
  bool IsInsideWindow(const CFRect& r) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  void Transform(const CFTransform& t) override;
  bool ContainsPoint(const CFPoint& p) const override;
  int GetPolyline(std::vector<CFPoint>& points, int option) const override;
  int GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int segments) const override;
  std::unique_ptr<CDrawObject> Clone() const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  void GetExtents(CFRect& r) const override;
  void GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width, double& height,
                     QString& text1, QString& text2) const override;
  void InvalidateExtents() override;
  void MakeCurrent() override;
  void GetName(QString& name) const override { name = m_fileName; }
  void SetName(const QString& name) override { SetFileName(name); }
  int GetTypeCode() const override;
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  // Radians, normalised to 0 <= a < 2 pi.
  double GetAngle() const override { return m_rotation; }
  void SetAngle(double angle) override;

  // The extents box holds the point, borders included; the second form's
  // argument is not used.
  [[nodiscard]] bool IsPointInside(const CFPoint& p) const;
  [[nodiscard]] bool IsPointInside(const CFPoint& p, int unused) const;
  // Everything but the texture and the decoded pictures.
  void CopyFrom(const CBitmapObject& other);

  // --- Link and data
  void SetFileName(const QString& name) { m_fileName = name; }
  [[nodiscard]] const QString& GetFileName() const { return m_fileName; }
  // Rereads the file data from the linked file, or from the not-found
  // picture (written to the CFG folder) when the file cannot be opened.
  void ReadLinkedFile();
  // Reloads from the linked file; false, with "Original filename not found:
  // %s" in message, when it is missing, or with the reason when it no longer
  // decodes (the picture stays as it was either way).
  [[nodiscard]] bool UpdateImage(QString& message);
  [[nodiscard]] const QByteArray& GetFileData() const { return m_fileData; }
  void SetFileData(const QByteArray& data);
  void SetFrameRect(const CFRect& r) { m_frameRect = r; }
  // The frame rectangle, or the extents when none was set.
  [[nodiscard]] CFRect GetFrameRect() const;

  // --- Geometry and appearance
  void SetSize(const CFSize& size);
  [[nodiscard]] CFSize GetSize() const { return m_size; }
  // c0 the insertion corner, c1 along the width, c2 opposite, c3 along the height.
  void GetCorners(CFPoint& c0, CFPoint& c1, CFPoint& c2, CFPoint& c3) const;
  [[nodiscard]] double GetFade() const { return m_fade; }
  void SetFade(double fade) { m_fade = fade; }
  [[nodiscard]] int GetPage() const { return m_page; }
  // TIFF directories of the file data; 0 for data that is no TIFF.
  [[nodiscard]] int GetPageCount() const;
  // Ignored outside 0 to the page count - 1; otherwise the picture is
  // reloaded from the linked file at the page (false with UpdateImage's
  // message, the page unchanged, when that cannot be done).
  bool SetPage(int page, QString& message);
  // Drawn before the other objects: draw order 1 ("DRAW_ORDER"); off writes 0.
  [[nodiscard]] bool IsDrawnFirst() const { return GetDrawOrder() == 1; }
  void SetDrawnFirst(bool on) { SetDrawOrder(on ? 1 : 0); }
  // The reserved values, kept as read.
  [[nodiscard]] int GetReserved() const { return m_reserved; }

  // --- Decoded pixels
  // The picture decoded (the current page), reduced to kMaxDecodedPixels;
  // false when the data cannot be decoded.
  bool EnsureImage() const;
  // The decoding's result code of the last EnsureImage (0 when it decoded).
  [[nodiscard]] int GetDecodeError() const { return m_decodeError; }
  [[nodiscard]] int GetPixelWidth() const;
  [[nodiscard]] int GetPixelHeight() const;
  [[nodiscard]] const CISImageEx& GetImageSource() const { return m_imageSource; }
  [[nodiscard]] int GetTextureId() const { return m_textureId; }
  void SetTextureId(int id) { m_textureId = id; }
  // Writes the picture at the path with the extension of the file name: the
  // file data's own bytes (the extension keeps their kind), else the picture
  // decoded whole in the kind it was decoded from; the image code (0 when
  // written).
  int ExtractImage(const QString& path, QString& writtenPath) const;
  // Crops the picture to the world rectangle (inside the entity) and writes
  // it as "<file name>-Cropped.png", or into the data folder's "Images/"
  // when that cannot be written; the path written, empty on failure (with
  // the image code in error).
  QString SaveCroppedImage(const CFRect& world, int& error);
  // Writes the world file of the picture over the entity's corners (a turned
  // picture with its rotation terms), in
  // metres for a metric drawing, else feet (BitmapWorldFile.cpp), for a
  // picture of the pixel size given (an extracted file's), else of the
  // decoded one; false when there is no size or the file cannot be written.
  bool WriteWorldFile(const QString& worldFilePath, bool metric, QSize pixels = QSize()) const;

private:
  void Reset();
  bool ReloadPage(int page, QString& message);
  // Draws the picture under the view's transform (BitmapDrawing.cpp).
  void DrawImage(CWorldDC* dc, const CFPoint& insertion, const CFSize& size, double angle, bool highlighted);

  mutable CISImageEx m_imageSource;
  mutable ImagePyramid m_pyramid;
  mutable int m_decodeError = 0;
  int m_textureId = 0;
  QByteArray m_fileData;
  QString m_fileName;
  int m_reserved = 0;
  CFRect m_frameRect;
  double m_rotation = 0.0;
  CFSize m_size;
  double m_fade = 0.0;
  int m_page = 0;
  int m_reserved2 = 0;
};
