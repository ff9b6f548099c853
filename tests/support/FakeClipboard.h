// A clipboard of the test's own in place of the desktop's: it keeps what the
// program offers, or refuses it when told to, and holds data the test puts in.
#pragma once

#include "images/ClipboardDrawings.h"

#include <QMimeData>

#include <memory>

class FakeClipboard final : public ClipboardAccess {
public:
  FakeClipboard() : m_scope(*this) {}

  bool Publish(std::unique_ptr<QMimeData> data) override {
    ++m_offers;
    if (m_refusing)
      return false;
    m_data = std::move(data);
    return true;
  }
  [[nodiscard]] const QMimeData* Contents() const override { return m_data.get(); }

  // Every later offer is refused; what the clipboard holds stays.
  void SetRefusing(bool on) { m_refusing = on; }
  void Hold(std::unique_ptr<QMimeData> data) { m_data = std::move(data); }
  void HoldText(const QString& text) {
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    m_data = std::move(data);
  }
  void Clear() { m_data.reset(); }
  [[nodiscard]] int Offers() const { return m_offers; }

private:
  ClipboardAccessScope m_scope;
  std::unique_ptr<QMimeData> m_data;
  bool m_refusing = false;
  int m_offers = 0;
};
