// "Text Table Options" (the table's line colour, grid lines on or off, and
// the column template's load and save) and "BOM Table Setup" (asked while a
// CSV file loads: keep the column widths, strip blank lines).
#pragma once

#include "controls/CDialogEx.h"

#include <vector>

class QCheckBox;
class QLineEdit;
class CColourPicker;

class CBOMOptionsDlg : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 575;

  CBOMOptionsDlg(int lineColor, const std::vector<int>& widths, const std::vector<double>& maxWidths,
                 QWidget* parent = nullptr);

  // On OK: the palette index in the edit (the old colour when it is empty or no index).
  [[nodiscard]] int GetLineColor() const { return m_lineColor; }
  [[nodiscard]] const std::vector<int>& Widths() const { return m_widths; }
  [[nodiscard]] const std::vector<double>& MaxWidths() const { return m_maxWidths; }
  [[nodiscard]] QLineEdit* ColorEdit() const { return m_colorEdit; }
  [[nodiscard]] QCheckBox* GridLinesBox() const { return m_gridLines; }

  // False (the message shown) when the file could not be written or read.
  bool SaveTemplate(const QString& path);
  bool LoadTemplate(const QString& path);

  void accept() override;

private:
  void OnSaveTemplate();
  void OnLoadTemplate();

  int m_lineColor;
  std::vector<int> m_widths;
  std::vector<double> m_maxWidths;
  QLineEdit* m_colorEdit = nullptr;
  CColourPicker* m_picker = nullptr;
  QCheckBox* m_gridLines = nullptr;
};

class CBOMTableSetup : public CDialogEx {
  Q_OBJECT
public:
  static constexpr int kTemplateId = 574;

  CBOMTableSetup(bool keepWidths, bool stripBlanks, QWidget* parent = nullptr);
  [[nodiscard]] QCheckBox* KeepWidthsBox() const { return m_keep; }
  [[nodiscard]] QCheckBox* StripBlanksBox() const { return m_strip; }

private:
  QCheckBox* m_keep = nullptr;
  QCheckBox* m_strip = nullptr;
};

// The folder of the text table files ("TextTablePath", else "Text Table
// Files/" of the data folder), made when missing.
QString TextTableFolder();
// The chosen file's folder becomes "TextTablePath".
void RememberTextTableFolder(const QString& path);
// A text table file asked for in the text table folder (to save: after the
// replace question for an existing file); its folder is remembered. Empty
// when the user gives none.
QString ChooseTextTableFile(bool save, const QString& title, const QString& filter,
                            const QString& fileName = QString());
