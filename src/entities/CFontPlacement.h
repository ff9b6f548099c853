// CFontPlacement: one character definition of a native font placed, scaled
// and turned, for the tools that adjust the spacing of a font's characters.
// It only measures; it draws nothing and is never stored in a drawing.
// CKernException is what those tools raise.
#pragma once

#include "entities/CDrawObject.h"
#include "platform/Exceptions.h"

#include <QString>

class CFontPlacement : public CDrawObject {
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

class CKernException : public CException {
public:
  explicit CKernException(QString message) : m_message(std::move(message)) {}
  QString GetErrorMessage() const override { return m_message; }

private:
  QString m_message;
};
