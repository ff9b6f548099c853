// CFontChar: one character of a native font, the strokes of its unit cell
// (baseline 0, height 1) with their box, and its record in the font file.
#pragma once

#include "entities/CDefinition.h"

#include <memory>

class CFontChar final : public CDefinition {
  DECLARE_SERIAL(CFontChar)

public:
  explicit CFontChar(const QString& name = QString());
  // Copies the cached box and clones every member.
  CFontChar(const CFontChar& other);
  ~CFontChar() override;

  // Same name, filled and code page and clones of the members; the box is
  // computed on first request.
  [[nodiscard]] std::unique_ptr<CFontChar> Clone() const;

  // The font file's record: a component definition's record at version 1
  // (extents, members, name, filled, code page, version and reserved).
  void Serialize(CArchive& ar) override;
};
