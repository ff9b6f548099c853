// CTextEditorDialog, "Text Edit/Change": a text line's text and every one of
// its attributes, with a preview, word wrap at a chosen width, a status bar
// of the caret line and the block size, named setting sets, and in selection
// mode the texts of a selection as one marked-up text with Replace Now.
#pragma once

#include "commands/text/TextWrapWidth.h"
#include "config/CTextSettings.h"
#include "controls/CDialogEx.h"
#include "util/CommandIds.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QComboBox;
class QImage;
class QLabel;
class QTextEdit;
class QSlider;
class QStatusBar;
class CTextLine;

class CTextEditorDialog : public CDialogEx {
  Q_OBJECT

public:
  static constexpr int kTemplateId = 295;
  enum ItemId {
    kSettingsGroup = 1347,
    kFont = 1331,
    kSize = 1332,
    kAngle = 1333,
    kAspect = 1406,
    kSlant = 1407,
    kColor = 1199,
    kLinetype = 1408,
    kLayer = 1344,
    kUseCurrentLayer = 1396,
    kCharSpacing = 1334,
    kLineSpacing = 1335,
    kTabWidth = 1455,
    kProportional = 1336,
    kFill = 1341,
    kJustifyLeft = 1337,
    kJustifyCenter = 1338,
    kJustifyRight = 1339,
    kBold = 1399,
    kBlotOut = 1400,
    kWordWrap = 1313,
    kLockWidth = 1284,
    kExplodeSingle = 1404,
    kExplodeBreaks = 1405,
    kPreview = 1302,
    kWrapSlider = 1579,
    kWrapText = 1221,
    kPlainText = 1222,
    kReplaceGroup = 1348,
    kReplaceText = 1224,
    kWithText = 1225,
    kReplaceNow = 1314,
    kWildcard = 1272,
    kUndo = 1290,
    kMacroHelp = 1315,
    kLoadEnv = 1640,
    kSaveEnv = 1641,
    kInsertChar = 1006,
    kApply = 1005,
    kMatch = 3,
    kMText = 4,
    kStatusBar = 1000,
  };
  // The text change of a selection opens the dialog in selection mode.
  static constexpr int kSelectionCommandId = int(CommandIds::kDotX13);
  static constexpr int kMaxWrapWidth = ::kMaxWrapWidth;
  // Aspect already folded into the character width; bold switched off on an existing text.
  static constexpr double kAspectFolded = -88888.0;
  static constexpr int kBoldSwitchedOff = -2;

  explicit CTextEditorDialog(QWidget* parent = nullptr);
  ~CTextEditorDialog() override;

  // ---- What the commands hand in and read back.
  void SetSettings(const CTextSettings& settings);
  const CTextSettings& GetSettings() const { return m_settings; }
  // An object's text (lines separated by CR) into the dialog's CR LF form.
  void SetText(const QString& objectText);
  // The text in object form: lines joined by one CR (with word wrap, one line
  // per displayed line), trailing line ends reduced to one.
  QString GetText() const;
  void SetCommand(int commandId, int hasObject);
  // Fields from the record; a running macro's dialog commands; fields back.
  // True when the dialog is to be skipped.
  bool RunMacroPrePass();
  // The dialog-macro commands of one macro line ("TF", "MAIN", "TZ", "6", "!"),
  // applied to the fields and stored into the record (aspect folded when the
  // dialog is skipped); true when the dialog is to be skipped. The line is
  // quoted in the message about an unknown command.
  bool RunMacroCommands(const QStringList& tokens, const QString& line);
  // Where the dialog-macro command "MH" finds the text line at a point (the
  // running command's view); without one "MH" changes nothing.
  void SetTextFinder(std::function<const CTextLine*(const CFPoint&)> finder) { m_textFinder = std::move(finder); }
  [[nodiscard]] bool IsMatchPressed() const { return m_match; }
  [[nodiscard]] bool IsConvertToMText() const { return m_convertToMText; }

  // ---- Selection mode: the caller fills the working list before exec and
  // reads the output list after it.
  QStringList& WorkingTexts() { return m_workingTexts; }
  const QStringList& OutputTexts() const { return m_outputTexts; }
  QString GetReplaceText() const;
  QString GetWithText() const;
  void ReplaceNow();
  void UndoReplace();
  // The marked text of the working list (each text behind its marker line).
  static QString BuildMarkedText(const QStringList& texts);

  // ---- Setting sets: a bare file name in the sets folder ("Text.cfg").
  // Refuses names with a folder or ".." (false, and a message).
  bool LoadSettingSet(const QString& name, bool reloadFields);
  bool SaveSettingSet(const QString& name);
  [[nodiscard]] const QString& GetSetName() const { return m_setName; }
  // The folder sets are kept in (created on demand).
  static QString SettingSetFolder();
  // The full path of a bare set name ("" when the name is refused).
  static QString SettingSetPath(const QString& name);

  // ---- Fields and controls.
  void ApplyEdits();
  // The status bar panes as shown ("Line %d of %d", "Block Width: %s", ...).
  QString GetStatusPane(int pane) const;
  void UpdateStatusBar();
  // The preview picture of the small preview box ("Abc").
  [[nodiscard]] QImage GetPreviewImage() const;

  void accept() override;
  void reject() override;

protected:
  void OnInitDialog() override;
  bool UpdateData(bool saveAndValidate) override;
  bool GetToolTipText(int id, QString& text) override;
  void OnTimer(int id) override;
  void resizeEvent(QResizeEvent* event) override;

private:
  struct Fields;
  void BuildControls();
  void FieldsFromRecord();
  void FieldsToRecord(CTextSettings& record, bool foldAspect) const;
  void ControlsFromFields();
  void FieldsFromControls();
  void ReadFontAndLayer();
  void SetJustification(char letter);
  void SetWordWrap(bool on);
  void OnSliderMoved(int position);
  void OnLockWidth(bool on);
  void OnExplodeClicked(int mode);
  void RefreshPreview();
  void RestartStatusTimer();
  void ShowMacroHelp();
  void LoadEnvButton();
  void SaveEnvButton();
  void ConvertToMText();
  void PressMatch();
  [[nodiscard]] QTextEdit* ActiveBox() const;
  [[nodiscard]] QStringList DisplayLines() const;
  [[nodiscard]] bool IsSelectionMode() const { return m_commandId == kSelectionCommandId; }
  void UpdateWordWrapControls();
  void StyleExplodeColour();
  CTextLine& StatusTextLine();

  CTextSettings m_settings;
  std::unique_ptr<Fields> m_fields;
  QString m_text;        // CR LF line ends
  QString m_textAtOpen;  // for Cancel
  QStringList m_workingTexts;
  QStringList m_baselineTexts;
  QStringList m_outputTexts;
  QString m_setName;
  std::function<const CTextLine*(const CFPoint&)> m_textFinder;
  int m_commandId = 0;
  int m_hasObject = 0;
  bool m_textEditing = false;
  int m_useCurrentLayer = 0;
  bool m_match = false;
  bool m_convertToMText = false;
  bool m_explodeConfirmed = false;
  int m_wrapWidth = 0;
  bool m_initialised = false;
  bool m_unchangedSinceOpen = true;
  bool m_replacePending = false;
  bool m_inPreview = false;
  int m_savedLayerIndex = -1;
  std::unique_ptr<CTextLine> m_statusLine;
  QTextEdit* m_wrapBox = nullptr;
  QTextEdit* m_plainBox = nullptr;
  QSlider* m_slider = nullptr;
  QStatusBar* m_statusBar = nullptr;
  QLabel* m_statusPanes[3] = {};
  QLabel* m_preview = nullptr;
  QComboBox* m_fontCombo = nullptr;
  QComboBox* m_layerCombo = nullptr;
};
