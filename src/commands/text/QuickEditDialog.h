// CQuickEditDialog: the small borderless, resizable editor that floats over
// the drawing while quick edit changes one text in place, updating the
// drawing as the user types; and CQEOptionsDlg, its options.
#pragma once

#include "controls/CDialogEx.h"

#include <QString>
#include <QStringList>

#include <functional>

class CButtonEx;
class QSlider;
class QTextEdit;

class CQuickEditDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 315;
  enum ItemId {
    kWrapText = 1221,
    kPlainText = 1222,
    kClose = 1511,
    kMoveHandle = 1426,
    kOptions = 33164,
    kInsertChar = 1006,
    kFullEdit = 1007,
    kWordWrap = 1583,
    kLockWidth = 1008,
    kSlider = 1579,
    kJustifyLeft = 1616,
    kJustifyCenter = 1617,
    kJustifyRight = 1618,
  };
  static constexpr int kDelayTimer = 1;
  // Texts this long wait for the delay before the drawing shows them.
  static constexpr int kDelayedLength = 32;

  explicit CQuickEditDialog(QWidget* parent = nullptr);
  ~CQuickEditDialog() override;

  // Before the dialog opens: the text's justification, word wrap and wrap width
  // (pixels, 0 = not locked), its text in object form, whether the saved
  // placement is skipped, and what shows the text in the drawing as it changes.
  void SetTextSettings(char justification, bool wordWrap, int wrapWidth);
  void SetText(const QString& objectText);
  void SetKeepTemplatePosition(bool keep) { m_keepTemplatePosition = keep; }
  void SetLiveUpdate(std::function<void(const QString&, char)> update) { m_liveUpdate = std::move(update); }

  // The text in object form: lines joined by one CR (with word wrap, one line
  // per displayed line), trailing line ends reduced to one.
  [[nodiscard]] QString GetText() const;
  [[nodiscard]] char GetJustification() const { return m_justification; }
  [[nodiscard]] bool IsWordWrap() const { return m_wordWrap; }
  [[nodiscard]] int GetWrapWidth() const { return m_wrapWidth; }
  [[nodiscard]] bool IsFullEdit() const { return m_fullEdit; }
  [[nodiscard]] bool IsChanged() const { return m_changed; }
  // A change waits for the delay timer.
  [[nodiscard]] bool IsUpdatePending() const { return m_updatePending; }
  [[nodiscard]] QTextEdit* ActiveBox() const;

  // The object's text into the dialog's lines and back (word wrap off).
  static QString ToDialogText(const QString& objectText);
  static QString FromDialogText(const QString& dialogText);
  // Separate lines run together for word wrap: single line breaks become
  // blanks, an empty line between paragraphs stays.
  static QString ReflowForWrap(const QString& dialogText);

  void SetWordWrap(bool on);
  void SetJustification(char letter);
  void PressFullEdit();
  void accept() override;
  void reject() override;

protected:
  void OnInitDialog() override;
  void OnTimer(int id) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  void BuildControls();
  void OnTextChanged();
  void ApplyNow();
  void OnSliderMoved(int position);
  void OnLockWidth(bool on);
  void RunOptions();
  [[nodiscard]] QStringList VisualLines() const;
  void ShowActiveBox();
  void UpdateButtons();

  QString m_textAtOpen;
  char m_justification = 'L';
  bool m_wordWrap = false;
  int m_wrapWidth = 0;
  bool m_changed = false;
  bool m_fullEdit = false;
  bool m_updatePending = false;
  bool m_keepTemplatePosition = false;
  bool m_filling = false;
  bool m_inSlider = false;
  QPoint m_dragOffset;
  std::function<void(const QString&, char)> m_liveUpdate;
  QTextEdit* m_wrapBox = nullptr;
  QTextEdit* m_plainBox = nullptr;
  QSlider* m_slider = nullptr;
  CButtonEx* m_wordWrapButton = nullptr;
  CButtonEx* m_lockButton = nullptr;
  CButtonEx* m_justifyButtons[3] = {};
};

class CQEOptionsDlg : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 443;
  enum ItemId {
    kEscOk = 1272,
    kTabOk = 1273,
    kCtrlEnterOk = 1274,
    kStartText = 1284,
    kShowIBeam = 1299,
    kDelayUpdate = 1286,
    kDelaySeconds = 1221,
    kSaveEnv = 1313,
  };

  explicit CQEOptionsDlg(QWidget* parent = nullptr);
  ~CQEOptionsDlg() override;
  // Stores the seven settings; false (nothing stored, message shown) for a
  // delay that is no number of seconds from 0.
  bool StoreSettings();
  void accept() override;
};
