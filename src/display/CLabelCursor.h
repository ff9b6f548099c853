// The label cursor: a short text turned into a mouse cursor that shows the
// text in green on a dark band 16 pixels right of and 20 pixels below the
// pointer. The cache keeps one cursor per distinct text.
#pragma once

#include "platform/ColorRef.h"

#include <QCursor>
#include <QFont>
#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class CColorCursor {
public:
  // Where the label lies from the pointer.
  static constexpr int kOffsetX = 16;
  static constexpr int kOffsetY = 20;

  CColorCursor();

  // RenderLabel, then MakeCursor with the background colour as transparent.
  const QCursor* GetLabelCursor(const QString& text);
  // The text on the background colour, (characters x 5.6) by 16 pixels
  // (x 6 under large fonts); the last label when the builder is disabled.
  const QImage& RenderLabel(const QString& text);
  const QCursor* MakeCursor(const QImage& label, COLORREF transparent);
  // Pixels of the transparent colour: white in the mask and black in the
  // colour image; any other pixel black in the mask and itself in colour.
  static void MakeMaskAndColor(const QImage& label, COLORREF transparent, QImage& mask, QImage& color);
  // The cursor picture: the label at its offset, transparent where the mask
  // is white, the hot spot at the top left.
  static QImage CursorImage(const QImage& mask, const QImage& color);

  static int LabelWidth(int characters, bool largeFonts);

  [[nodiscard]] const QString& GetLabel() const { return m_label; }
  [[nodiscard]] const QCursor* GetCurrentCursor() const {
    return m_cursor ? &*m_cursor : nullptr;
  }
  void SetCurrentCursor(const QCursor& cursor) { m_cursor = cursor; }
  void SetEnabled(bool on) { m_enabled = on; }

private:
  QFont m_font;
  QString m_label;
  bool m_enabled = true;
  QImage m_labelImage;
  QImage m_mask;
  QImage m_color;
  std::optional<QCursor> m_cursor;
};

class CLabelCursorCache {
public:
  CLabelCursorCache() : m_builder(std::make_unique<CColorCursor>()) {}

  // The cached cursor of exactly that text, else a new one; null without a builder.
  const QCursor* GetCursor(const QString& text);
  [[nodiscard]] bool NeedsCursor(const QString& text) const;
  void Clear() { m_lookup.clear(); }
  [[nodiscard]] int GetCount() const { return int(m_lookup.size()); }
  [[nodiscard]] CColorCursor* GetBuilder() const { return m_builder.get(); }

private:
  struct CursorLookup {
    QString text;
    QCursor cursor;
  };
  std::unique_ptr<CColorCursor> m_builder;
  std::vector<CursorLookup> m_lookup;
};
