// "Set Image Page": the pages of a multi-page picture as "Page 1" ...; a
// chosen line shows that page of the dialog's copy of the image in the view.
#pragma once

#include "controls/CDialogEx.h"

#include <functional>

class CBitmapObject;
class QListWidget;

class CSetImagePageDlg : public CDialogEx {
public:
  static constexpr int kTemplate = 412;

  // The copy is the dialog's to show pages of (not owned); preview, when
  // given, is called after a page was set on it.
  CSetImagePageDlg(CBitmapObject& copy, std::function<void(CBitmapObject&)> preview, QWidget* parent = nullptr);

  // Shows the dialog; true on OK.
  bool Ask();
  // The line's page (0-based) set on the copy; the reason in message when
  // that page cannot be read (the page then stays).
  bool ChoosePage(int page, QString& message);
  [[nodiscard]] int ChosenPage() const { return m_chosenPage; }
  [[nodiscard]] int PageCount() const { return m_pageCount; }
  QListWidget& PageList() { return *m_list; }

private:
  CBitmapObject& m_copy;
  std::function<void(CBitmapObject&)> m_preview;
  QListWidget* m_list = nullptr;
  int m_chosenPage = 0;
  int m_pageCount = 1;
};
