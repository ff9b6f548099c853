// CFontPlacement: one character definition of a native font placed, scaled
// and turned, for the tools that adjust the spacing of a font's characters.
// It only measures; it draws nothing and is never stored in a drawing.
// CKernGroup holds those tools' per-character records (CFontData) and stores
// nothing; CKernException is what the tools raise. Both objects are created
// by class name only, never from an object list.
#pragma once

#include "entities/CDrawObject.h"
#include "platform/Exceptions.h"

#include <QString>

#include <cstddef>
#include <memory>
#include <vector>

class CFontPlacement : public CDrawObject {
  DECLARE_SERIAL(CFontPlacement)

public:
  CFontPlacement() = default;
  // definitionName is a font name and a three-digit character code ("MAIN065").
  CFontPlacement(const CFPoint& position, float angle, const QString& definitionName, const CFSize& scale);

  CFPoint GetPosition() const { return m_position; }
  float GetPlacementAngle() const { return m_angle; }
  const QString& GetDefinitionName() const { return m_definitionName; }
  CFSize GetScale() const { return m_scale; }

  // The definition's box (with fullCell, from 0 to 1 high: the whole
  // character cell) scaled, turned, moved and then mapped by t; empty when
  // no loaded font has the definition.
  CFRect GetCellExtentsXf(const CFTransform& t, bool fullCell) const;

  // --- CDrawObject protocol
  std::unique_ptr<CDrawObject> Clone() const override;
  void DrawIt(CWorldDC* /*dc*/, const CFTransform& /*t*/, int /*drawOption*/, int /*markOption*/) override {}
  void GetDevicePoints(CWorldDC* /*dc*/, const CFTransform& /*t*/, std::vector<CFPoint>& /*points*/,
                       int& /*count*/) const override {}
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override { r = GetCellExtentsXf(t, false); }
  bool UsesLineType() const override { return false; }

private:
  CFPoint m_position;
  float m_angle = 0.0f;
  QString m_definitionName;
  CFSize m_scale{1.0, 1.0};
};

// One character's record of the kerning tools, with the work buffer they
// fill while measuring (owned from construction to destruction).
class CFontData {
public:
  static constexpr std::size_t kWorkBufferSize = 262144;

  CFontData() : m_work(std::make_unique<std::byte[]>(kWorkBufferSize)) {}

  QString m_name;
  int m_value = 0;
  QString m_text1;
  QString m_text2;

  [[nodiscard]] std::byte* WorkBuffer() const { return m_work.get(); }

private:
  std::unique_ptr<std::byte[]> m_work;
};

// The kerning tools' group of character records: no geometry, no stored
// form, no copy, and no edit moves it.
class CKernGroup : public CDrawObject {
  DECLARE_SERIAL(CKernGroup)

public:
  CKernGroup() = default;

  std::vector<CFontData>& Records() { return m_records; }
  [[nodiscard]] const std::vector<CFontData>& Records() const { return m_records; }

  // --- CDrawObject protocol
  void Serialize(CArchive& /*ar*/) override {}
  std::unique_ptr<CDrawObject> Clone() const override { return nullptr; }
  void DrawIt(CWorldDC* /*dc*/, const CFTransform& /*t*/, int /*drawOption*/, int /*markOption*/) override {}
  void GetDevicePoints(CWorldDC* /*dc*/, const CFTransform& /*t*/, std::vector<CFPoint>& /*points*/,
                       int& /*count*/) const override {}
  void GetExtentsXf(CFRect& r, const CFTransform& /*t*/) const override { r = CFRect(); }
  void Transform(const CFTransform& /*t*/) override {}
  void StretchInRect(const CFTransform& /*t*/, const CFRect& /*r*/) override {}
  bool UsesLineType() const override { return false; }

private:
  std::vector<CFontData> m_records;
};

class CKernException : public CException {
public:
  explicit CKernException(QString message) : m_message(std::move(message)) {}
  QString GetErrorMessage() const override { return m_message; }

private:
  QString m_message;
};
