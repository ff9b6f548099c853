// What the three pages of the dimension settings tab control share: their own
// copy of the record, the preview frame, and controls bound to record fields.
// A bound edit is read only when its text differs from the text of the
// record's value, so a value shown rounded keeps its full precision; a text that does
// not read leaves its field and is listed among the refusals.
#pragma once

#include "config/DimSettings.h"
#include "controls/CDialogEx.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

class CDimSettingsTabCtrlEx;
class CEditEx;
class CPreviewWindow;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGridLayout;
class QLineEdit;

class CDimTabPage : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kPreviewFrame = 1302;
  static constexpr int kPreviewTimer = 2;
  // A number field of a change record that the selection does not share.
  static constexpr double kUnset = -99999.0;

  // Sample kinds of the preview.
  static constexpr int kSampleLinear = 0;
  static constexpr int kSampleLeader = 1;
  static constexpr int kSampleAngular = 2;

  CDimTabPage(int templateId, CDimSettingsTabCtrlEx& tabs);

  // The page's copy; FillControls shows it.
  void SetRecord(const DimSettings& record) { m_record.CopyFrom(record); }
  [[nodiscard]] const DimSettings& Record() const { return m_record; }
  virtual void FillControls() = 0;
  // Every control into the copy; answers it.
  virtual const DimSettings& ReadControls() = 0;
  // The working record becomes the page's values and the sample is drawn.
  virtual void UpdatePreview(int kind);
  // The sample the page draws when nothing asks for another.
  [[nodiscard]] virtual int DefaultSample() const { return kSampleLinear; }
  // The labels of the bound fields whose text did not read at the last read.
  [[nodiscard]] const QStringList& Refusals() const { return m_refusals; }
  [[nodiscard]] CPreviewWindow* PreviewFrame() const { return m_preview; }
  // What is typed in the bound edits into the copy (before a wheel step).
  void ReadTypedValues();
  // The text size steps by the text-size increment, the aspect by 0.05.
  static constexpr int kWheelAltLength = 1365;
  static constexpr int kWheelSmallStep = 1408;

protected:
  // ToleranceLength: a length shown with TextTolDecimalValue places.
  // SignedAngle: degrees as they stand (a slant); Angle: within 0 to 360.
  enum class Bound { Length, ToleranceLength, Angle, SignedAngle, Number, NonZeroNumber, Percent, Colour, Width, Text };
  using RealField = std::function<double*(DimSettings&)>;
  using IntField = std::function<int*(DimSettings&)>;

  // Controls added to a grid at (row, column); the label goes left of the edit.
  QLineEdit* AddBoundEdit(QGridLayout& grid, int row, int column, int id, const QString& label, Bound kind,
                          RealField real, IntField integer = {});
  QCheckBox* AddCheck(QGridLayout& grid, int row, int column, int id, const QString& text);
  QComboBox* AddCombo(QGridLayout& grid, int row, int column, int id, const QString& label,
                      const QStringList& items);
  // Radio buttons, one per id, in a group of their own.
  QButtonGroup* AddRadios(QGridLayout& grid, int row, int column, const std::vector<int>& ids,
                          const QStringList& texts, bool vertical);
  // A caption in the dialog font, two points larger and semibold.
  void AddCaption(QGridLayout& grid, int row, const QString& text, int id);
  void AddPreviewFrame(QGridLayout& grid, int row, int column, int rowSpan);
  // Tight spacing on every layout of the page: the dialog fits a small screen.
  void CompactLayouts();
  // The multi-line dimension text: "\r" shown as a line break, read back as "\r".
  void ShowText(int id, const QString& text);
  [[nodiscard]] QString ReadText(int id) const;
  // Three-state boxes: -1 shows the indeterminate state and reads back as -1.
  void ShowFlag(int id, int value);
  [[nodiscard]] int ReadFlag(int id, int old) const;
  // The radio button of the value checked, none when no id has it.
  void ShowRadio(const std::vector<int>& ids, const std::vector<int>& values, int value);
  // The value of the checked radio button, else old.
  [[nodiscard]] int ReadRadio(const std::vector<int>& ids, const std::vector<int>& values, int old) const;
  [[nodiscard]] QComboBox* Combo(int id) const;

  // The bound edits from and into the page's copy.
  void ShowBoundValues();
  void ReadBoundValues();
  void ShowBoundValue(int id);
  // A wheel notch stepped the bound value of the edit id: the values are
  // shown again and the sample redrawn.
  virtual void OnWheelStepped(int id);

  void OnTimer(int id) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

  CDimSettingsTabCtrlEx& m_tabs;
  DimSettings m_record;
  bool m_changeMode = false;

private:
  struct Binding {
    int id;
    QString label;
    Bound kind;
    RealField real;
    IntField integer;
  };
  void BindWheel(CEditEx& edit, int id, Bound kind, const RealField& real);
  // The colour and width edits step the field of the part shown now, so
  // they are bound again at every exchange.
  void BindWheelInts();
  [[nodiscard]] QString TextOf(const Binding& binding) const;
  bool ReadBinding(const Binding& binding, const QString& text);

  std::vector<Binding> m_bindings;
  QStringList m_refusals;
  CPreviewWindow* m_preview = nullptr;
};
