// The modal linetype and line-width pickers the "..." buttons of settings
// dialogs open: the preset entry is selected, and selecting an entry (one
// click) ends the picker with "OK" and that entry as the choice.
#pragma once

#include <QDialog>
#include <QString>

class CLinetypeMgr;
class QListWidget;
class QShowEvent;

class CLinePickerBase : public QDialog {
  Q_OBJECT
public:
  [[nodiscard]] QListWidget& List() const { return *m_list; }
  // "OK": the selected position becomes the choice (the preset stays when
  // nothing is selected).
  void OnOK();

protected:
  CLinePickerBase(QListWidget* list, QWidget* parent);
  void showEvent(QShowEvent* event) override;
  // Fills the list and places the dialog, once, as it is first shown.
  virtual void Open() = 0;
  // Selects the preset without that counting as a pick.
  void SelectPreset(int row);
  int* m_choice = nullptr;

private:
  QListWidget* m_list;
  bool m_opened = false;
};

class CLineTypesDialog : public CLinePickerBase {
  Q_OBJECT
public:
  static constexpr int kTemplate = 296;
  explicit CLineTypesDialog(QWidget* parent = nullptr);
  // "%-3d   %-12s     %-24s": index, name and the label less its last character.
  [[nodiscard]] static QString LinetypeEntry(const CLinetypeMgr& linetypes, int index);

  // In: the preset; out: the choice.
  int m_lineType = 0;

protected:
  // Every linetype of the manager in index order; the dialog's corner goes
  // to that of the parent's control 1313 when it has one.
  void Open() override;
};

class CLineWidthDialog : public CLinePickerBase {
  Q_OBJECT
public:
  static constexpr int kTemplate = 297;
  static constexpr int kWidthCount = 16;
  explicit CLineWidthDialog(QWidget* parent = nullptr);

  // In: the preset; out: the choice.
  int m_width = 0;

protected:
  // The widths "0" to "15"; the dialog's corner goes to the mouse.
  void Open() override;
};
