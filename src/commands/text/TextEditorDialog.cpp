// The text editor dialog: fields between the record and the controls, the
// two text boxes (wrapping and not), the preview, the status bar, setting
// sets and the replace panel of selection mode.
#include "commands/text/TextEditorDialog.h"

#include "commands/text/TextLayerCombo.h"
#include "commands/text/TextSearch.h"
#include "commands/text/TextWrapWidth.h"
#include "config/CConfiguration.h"
#include "config/LengthUnits.h"
#include "controls/FileDialogService.h"
#include "controls/InsertCharMenu.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "config/ValueText.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectContext.h"
#include "entities/CTextLine.h"
#include "entities/FontServices.h"
#include "entities/CFontsList.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/DeviceContext.h"
#include "platform/MessageBoxService.h"
#include "util/CommandIds.h"
#include "util/FileHelpers.h"
#include "util/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Timer ids for StartTimer and OnTimer. The first four form the opening sequence, started in
// OnInitDialog; kStatusTimer is restarted by edits and cursor moves for as long as the dialog is
// open. Each handler in OnTimer stops its timer first, so they all act as one-shot timers.
constexpr int kPaintedTimer = 1;
constexpr int kPreviewTimer = 2;
constexpr int kLayoutTimer = 4;
constexpr int kUnchangedTimer = 5;
constexpr int kStatusTimer = 10;
constexpr double kNotSet = CTextSettings::kDiffersNumber;
constexpr int kSampleWidth = 120;
constexpr int kSampleHeight = 40;

// An exact comparison is enough here, because the marker is copied between record and fields and
// not computed, and -99999 is a whole number that single precision holds exactly. Test a field
// with this before scaling it: a marker multiplied by 100 or turned into degrees is no longer
// recognised.
bool IsSet(double value) {
  return value != kNotSet;
}

// Numbers in the C locale, to six places: the text record keeps single
// precision, whose 0.2 would show as 20.0000003 percent.
QString NumberText(double value) {
  // Rounding to six places drops the tail that single precision leaves. A spacing of 0.2 comes
  // back as about 0.200000003, is multiplied by 100 to 20.0000003, and is shown as 20.
  return QString::number(std::round(value * 1e6) / 1e6, 'g', 12);
}

// Leaves value untouched when the text does not parse, so a caller that tests the result keeps the
// number it had before.
bool ParseNumber(const QString& text, double& value) {
  bool ok = false;
  const double parsed = ParseCNumber(text.trimmed(), &ok);
  if (ok && std::isfinite(parsed))
    value = parsed;
  return ok;
}

// CR alone (the object form) becomes CR LF; CR LF stays.
QString ToDialogLineEnds(const QString& text) {
  // A CR is given an LF when the next character is not one, or when it ends the text: "A\rB"
  // becomes "A\r\nB" and "A\r" becomes "A\r\n". Text already in CR LF form passes unchanged, so
  // converting twice does no harm.
  QString out;
  out.reserve(text.size() + 8);
  for (qsizetype i = 0; i < text.size(); ++i) {
    out += text[i];
    if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n'))
      out += u'\n';
  }
  return out;
}


// Both boxes share one fixed-pitch font and take plain text, so pasted formatting is dropped, and
// Tab types a tab character and does not move the focus. The wrapping box breaks lines at a pixel
// width that SetWordWrap and OnSliderMoved set; the other box breaks only at real line ends.
QTextEdit* MakeTextBox(QWidget* parent, bool wrapping) {
  auto* box = new QTextEdit(parent);
  box->setAcceptRichText(false);
  box->setTabChangesFocus(false);
  box->setLineWrapMode(wrapping ? QTextEdit::FixedPixelWidth : QTextEdit::NoWrap);
  QFont font(QStringLiteral("Lucida Console"));
  font.setStyleHint(QFont::Monospace);
  font.setPixelSize(14);
  box->setFont(font);
  return box;
}

}  // namespace

// The dialog's values as the controls show them; -99999 (numbers) and -1
// (flags) stand for "not set" in a record that summarises several texts.
struct CTextEditorDialog::Fields {
  // Working copy between the record m_settings and the controls. FieldsFromRecord and
  // FieldsToRecord move it to and from the record, ControlsFromFields and FieldsFromControls to
  // and from the controls. Angles are held in radians and spacings as fractions, while the
  // controls show degrees and percent.
  QString font;
  double height = 1.0;
  double angle = 0.0;  // radians
  double aspect = 1.0;
  double slant = 0.0;  // radians
  double charSpacing = 0.2;
  double lineSpacing = 1.5;
  int tabWidth = 8;
  char justification = 'L';
  // Besides 0, 1 and the mixed value, this can hold kBoldSwitchedOff, which the bold button stores
  // when it is released while an object is being edited. Test for 1 or for greater than 0, as the
  // preview and the button state do.
  int bold = 0;
  int blotOut = 0;
  int proportional = 1;
  int filled = 0;
  int wordWrap = 0;
  int color = 0;
  int linetype = 0;
  int layer = 0;
};

// Starts from the program-wide text settings, so the dialog has usable values even if SetSettings
// is not called. Regular expressions are switched off for each new dialog; ReplaceNow sets the
// flag again from the wildcard box. The fields get the rest of the record later, in OnInitDialog
// or RunMacroPrePass.
CTextEditorDialog::CTextEditorDialog(QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_fields(std::make_unique<Fields>()) {
  Settings& settings = *GetSettingValues();
  settings.UseRegularExpression = 0;
  m_useCurrentLayer = settings.UseCurrentLayerForText;
  m_settings = settings.TextSettingsRecord;
  m_wrapWidth = WrapWidthOf(settings.TextSettingsRecord);
  m_fields->wordWrap = settings.TextSettingsRecord.WordWrap > 0 ? 1 : 0;
  SuspendDigitizer();
  setWindowTitle(QStringLiteral("Text Edit/Change"));
  setSizeGripEnabled(true);
  // Before the window exists: a flag changed on a shown window hides it.
  EnableContextHelp(int(CommandIds::kTE));
  BuildControls();
}

CTextEditorDialog::~CTextEditorDialog() = default;

// ---- Controls

void CTextEditorDialog::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  auto* group = new QGroupBox(QStringLiteral("&Text Settings"), this);
  SetItemId(group, kSettingsGroup);
  layout->addWidget(group);
  auto* grid = new QGridLayout(group);
  int column = 0;
  // The lambda captures column by reference, so the assignment before each call decides where the
  // caption and its edit go; the edit sits one grid row below the caption. textEdited reports
  // typing and not setText, so text set by the program does not restart the status timer through
  // this connection.
  const auto addEdit = [&](int id, const QString& label, int row) {
    auto* caption = new QLabel(label, group);
    auto* edit = new QLineEdit(group);
    SetItemId(edit, id);
    caption->setBuddy(edit);
    grid->addWidget(caption, row, column);
    grid->addWidget(edit, row + 1, column);
    connect(edit, &QLineEdit::textEdited, this, [this] { RestartStatusTimer(); });
    return edit;
  };
  const auto addCheck = [&](int id, const QString& text, int row, int col) {
    auto* box = new QCheckBox(text, group);
    SetItemId(box, id);
    grid->addWidget(box, row, col);
    return box;
  };
  const auto addToggle = [&](int id, const QString& text, QHBoxLayout* row) {
    auto* button = new QToolButton(group);
    button->setText(text);
    button->setCheckable(true);
    SetItemId(button, id);
    row->addWidget(button);
    return button;
  };

  m_fontCombo = new QComboBox(group);
  m_fontCombo->setEditable(false);
  SetItemId(m_fontCombo, kFont);
  grid->addWidget(new QLabel(QStringLiteral("&Font:"), group), 0, 0);
  grid->addWidget(m_fontCombo, 1, 0, 1, 2);
  column = 2;
  addEdit(kSize, QStringLiteral("Si&ze:"), 0);
  column = 3;
  addEdit(kAngle, QStringLiteral("Angle"), 0);
  column = 4;
  addEdit(kAspect, QStringLiteral("&Aspect:"), 0);
  column = 5;
  addEdit(kSlant, QStringLiteral("&Slant:"), 0);
  column = 6;
  addEdit(kColor, QStringLiteral("&Color:"), 0);
  column = 7;
  addEdit(kLinetype, QStringLiteral("Ltype:"), 0);

  m_layerCombo = new QComboBox(group);
  m_layerCombo->setEditable(true);
  SetItemId(m_layerCombo, kLayer);
  grid->addWidget(new QLabel(QStringLiteral("&Layer:"), group), 2, 0);
  grid->addWidget(m_layerCombo, 3, 0, 1, 2);
  QCheckBox* useCurrent = addCheck(kUseCurrentLayer, QStringLiteral("Use Current Layer"), 4, 0);
  column = 2;
  addEdit(kCharSpacing, QStringLiteral("&Btwn Char Sp:"), 2);
  column = 3;
  addEdit(kLineSpacing, QStringLiteral("Bt&wn Ln Sp:"), 2);
  column = 4;
  addEdit(kTabWidth, QStringLiteral("Tab Width:"), 2);
  QCheckBox* proportional = addCheck(kProportional, QStringLiteral("Proportional Char Sp"), 4, 2);
  QCheckBox* fill = addCheck(kFill, QStringLiteral("Fill"), 4, 3);

  auto* toggles = new QHBoxLayout;
  grid->addLayout(toggles, 5, 0, 1, 8);
  QToolButton* left = addToggle(kJustifyLeft, QStringLiteral("L"), toggles);
  QToolButton* centre = addToggle(kJustifyCenter, QStringLiteral("C"), toggles);
  QToolButton* right = addToggle(kJustifyRight, QStringLiteral("R"), toggles);
  QToolButton* bold = addToggle(kBold, QStringLiteral("B"), toggles);
  QToolButton* blot = addToggle(kBlotOut, QStringLiteral("Blot"), toggles);
  QToolButton* wrap = addToggle(kWordWrap, QStringLiteral("Word Wrap"), toggles);
  auto* lock = new QCheckBox(QStringLiteral("Lock Width"), group);
  SetItemId(lock, kLockWidth);
  toggles->addWidget(lock);
  toggles->addWidget(new QLabel(QStringLiteral("Explode to:"), group));
  auto* single = new QCheckBox(QStringLiteral("Single Lines"), group);
  SetItemId(single, kExplodeSingle);
  toggles->addWidget(single);
  auto* breaks = new QCheckBox(QStringLiteral("Ln Breaks"), group);
  SetItemId(breaks, kExplodeBreaks);
  toggles->addWidget(breaks);
  m_preview = new QLabel(group);
  m_preview->setFixedSize(kSampleWidth, kSampleHeight);
  m_preview->setFrameShape(QFrame::Box);
  SetItemId(m_preview, kPreview);
  toggles->addWidget(m_preview);

  auto* replaceGroup = new QGroupBox(QStringLiteral("Change Text String"), this);
  SetItemId(replaceGroup, kReplaceGroup);
  auto* replaceGrid = new QGridLayout(replaceGroup);
  replaceGrid->addWidget(new QLabel(QStringLiteral("Replace:"), replaceGroup), 0, 0);
  auto* replace = new QLineEdit(replaceGroup);
  SetItemId(replace, kReplaceText);
  replaceGrid->addWidget(replace, 0, 1);
  replaceGrid->addWidget(new QLabel(QStringLiteral("With:"), replaceGroup), 1, 0);
  auto* with = new QLineEdit(replaceGroup);
  SetItemId(with, kWithText);
  replaceGrid->addWidget(with, 1, 1);
  auto* replaceNow = new QPushButton(QStringLiteral("Replace Now"), replaceGroup);
  SetItemId(replaceNow, kReplaceNow);
  replaceGrid->addWidget(replaceNow, 0, 2);
  auto* undo = new QPushButton(QStringLiteral("Undo"), replaceGroup);
  SetItemId(undo, kUndo);
  replaceGrid->addWidget(undo, 1, 2);
  auto* wildcard = new QCheckBox(QStringLiteral("Use Wildcard (*=any, or ?= 1 char)"), replaceGroup);
  SetItemId(wildcard, kWildcard);
  replaceGrid->addWidget(wildcard, 2, 1);
  // The panel stays hidden until OnInitDialog finds selection mode and shows it.
  replaceGroup->hide();
  layout->addWidget(replaceGroup);

  m_slider = new QSlider(Qt::Horizontal, this);
  SetItemId(m_slider, kWrapSlider);
  layout->addWidget(m_slider);
  // Both boxes sit in the layout with the same stretch, and UpdateWordWrapControls shows one of
  // them at a time, so the visible box takes the whole space.
  m_wrapBox = MakeTextBox(this, true);
  SetItemId(m_wrapBox, kWrapText);
  layout->addWidget(m_wrapBox, 1);
  m_plainBox = MakeTextBox(this, false);
  SetItemId(m_plainBox, kPlainText);
  layout->addWidget(m_plainBox, 1);

  auto* buttons = new QHBoxLayout;
  layout->addLayout(buttons);
  const auto addButton = [&](int id, const QString& text) {
    auto* button = new QPushButton(text, this);
    // Without this, Qt would make each of these buttons the dialog's default button when it gets
    // the focus, and Enter would press it.
    button->setAutoDefault(false);
    SetItemId(button, id);
    buttons->addWidget(button);
    return button;
  };
  QPushButton* macroHelp = addButton(kMacroHelp, QStringLiteral("Macro Help"));
  QPushButton* loadEnv = addButton(kLoadEnv, QStringLiteral("Load Env"));
  QPushButton* saveEnv = addButton(kSaveEnv, QStringLiteral("Save Env"));
  QPushButton* insertChar = addButton(kInsertChar, QStringLiteral("Insert Char \u00BB"));
  buttons->addStretch(1);
  QPushButton* ok = addButton(1, QStringLiteral("OK"));
  QPushButton* mtext = addButton(kMText, QStringLiteral("MText"));
  QPushButton* match = addButton(kMatch, QStringLiteral("Match"));
  QPushButton* apply = addButton(kApply, QStringLiteral("Apply"));
  QPushButton* cancel = addButton(2, QStringLiteral("Cancel"));
  m_statusBar = new QStatusBar(this);
  SetItemId(m_statusBar, kStatusBar);
  m_statusBar->setSizeGripEnabled(false);
  for (QLabel*& pane : m_statusPanes) {
    pane = new QLabel(m_statusBar);
    m_statusBar->addWidget(pane, 1);
  }
  layout->addWidget(m_statusBar);

  // From here on the toggles and check boxes use clicked and not toggled. Qt emits clicked for the
  // user's press but not for setChecked, so setting a button's state from the fields does not run
  // its handler.
  connect(left, &QToolButton::clicked, this, [this] { SetJustification('L'); });
  connect(centre, &QToolButton::clicked, this, [this] { SetJustification('C'); });
  connect(right, &QToolButton::clicked, this, [this] { SetJustification('R'); });
  connect(bold, &QToolButton::clicked, this, [this](bool on) {
    // Releasing the button on an existing object stores kBoldSwitchedOff instead of 0, which keeps
    // "the user turned bold off" apart from "was not bold". Without an object there is nothing to
    // switch off, and 0 is enough.
    m_fields->bold = on ? 1 : (m_hasObject != 0 ? kBoldSwitchedOff : 0);
    RefreshPreview();
  });
  connect(blot, &QToolButton::clicked, this, [this](bool on) {
    m_fields->blotOut = on ? 1 : 0;
    RefreshPreview();
  });
  connect(fill, &QCheckBox::clicked, this, [this](bool on) {
    // Turning fill on also turns on the program-wide display of filled fonts; turning it off
    // leaves that display setting as it is, since it is not a property of this one text.
    m_fields->filled = on ? 1 : 0;
    if (on)
      GetSettingValues()->FilledFontDisplay = 1;
    RefreshPreview();
  });
  connect(proportional, &QCheckBox::clicked, this, [this](bool on) {
    m_fields->proportional = on ? 1 : 0;
    RefreshPreview();
  });
  connect(wrap, &QToolButton::clicked, this, [this](bool on) { SetWordWrap(on); });
  connect(lock, &QCheckBox::clicked, this, [this](bool on) { OnLockWidth(on); });
  connect(single, &QCheckBox::clicked, this, [this] { OnExplodeClicked(1); });
  connect(breaks, &QCheckBox::clicked, this, [this] { OnExplodeClicked(2); });
  connect(m_slider, &QSlider::valueChanged, this, [this](int position) { OnSliderMoved(position); });
  // activated is emitted for the user's choice and not for setCurrentIndex, so filling the combo
  // does not clear the "use current layer" state, while picking a layer by hand does.
  connect(m_layerCombo, &QComboBox::activated, this, [this] {
    m_useCurrentLayer = 0;
    CheckButton(kUseCurrentLayer, 0);
  });
  connect(useCurrent, &QCheckBox::clicked, this, [this](bool on) {
    m_useCurrentLayer = on ? 1 : 0;
    if (on) {
      // The index is remembered before the edit text is replaced by the current layer, so clearing
      // the box brings back the earlier choice. An index of -1 means that no list entry was
      // chosen, and then the edit text stays as it is.
      m_savedLayerIndex = m_layerCombo->currentIndex();
      m_layerCombo->setEditText(LayerLabelText(TextDialogCurrentLayer()));
    } else if (m_savedLayerIndex >= 0) {
      m_layerCombo->setCurrentIndex(m_savedLayerIndex);
    }
  });
  connect(m_fontCombo, &QComboBox::activated, this, [this] { RefreshPreview(); });
  for (QTextEdit* box : {m_wrapBox, m_plainBox}) {
    connect(box, &QTextEdit::textChanged, this, [this] { RestartStatusTimer(); });
    connect(box, &QTextEdit::cursorPositionChanged, this, [this] { RestartStatusTimer(); });
  }
  connect(with, &QLineEdit::textEdited, this, [this] {
    m_replacePending = true;
    DisableItem(kReplaceNow, 0);
    const qsizetype marks = GetItemText(kReplaceText).count(u'?');
    static_cast<QLineEdit*>(Item(kWithText))->setMaxLength(marks > 0 ? int(marks) : 1000);
  });
  connect(replaceNow, &QPushButton::clicked, this, [this] { ReplaceNow(); });
  connect(undo, &QPushButton::clicked, this, [this] {
    if (tv::MessageBox(QStringLiteral("Undo changes and revert back to the original text?"), MB_YESNO) ==
        IDYES)
      UndoReplace();
  });
  connect(macroHelp, &QPushButton::clicked, this, [this] { ShowMacroHelp(); });
  connect(loadEnv, &QPushButton::clicked, this, [this] { LoadEnvButton(); });
  connect(saveEnv, &QPushButton::clicked, this, [this] { SaveEnvButton(); });
  connect(insertChar, &QPushButton::clicked, this, [this] { ShowInsertCharMenu(ActiveBox()); });
  connect(apply, &QPushButton::clicked, this, [this] { ApplyEdits(); });
  connect(match, &QPushButton::clicked, this, [this] { PressMatch(); });
  connect(mtext, &QPushButton::clicked, this, [this] { ConvertToMText(); });
  connect(ok, &QPushButton::clicked, this, [this] { accept(); });
  connect(cancel, &QPushButton::clicked, this, [this] { reject(); });
}

// Returns false with text untouched for a control that has no tip here. The Apply tip depends on
// m_hasObject, so SetCommand has to run before the tip is asked for.
bool CTextEditorDialog::GetToolTipText(int id, QString& text) {
  switch (id) {
    case kWordWrap:
      text = QStringLiteral("Word Wrap text");
      return true;
    case kJustifyLeft:
      text = QStringLiteral("Left");
      return true;
    case kJustifyCenter:
      text = QStringLiteral("Center");
      return true;
    case kJustifyRight:
      text = QStringLiteral("Right");
      return true;
    case kBold:
      text = QStringLiteral("Bold");
      return true;
    case kBlotOut:
      text = QStringLiteral("Blot Out Text Boundary");
      return true;
    case kPreview:
      text = QStringLiteral("Click here to toggle full preview");
      return true;
    case kLoadEnv:
      text = QStringLiteral("Load text settings");
      return true;
    case kSaveEnv:
      text = QStringLiteral("Save current text settings");
      return true;
    case kMacroHelp:
      text = QStringLiteral("Help with TQ macro commands");
      return true;
    case kInsertChar:
      text = QStringLiteral("Insert special characters");
      return true;
    case kApply:
      text = m_hasObject != 0 ? QStringLiteral("Apply to selected text") : QStringLiteral("Apply");
      return true;
    case kMText:
      text = QStringLiteral("Convert to MText entity");
      return true;
    case kMatch:
      text = QStringLiteral("Match text for settings");
      return true;
    default:
      return false;
  }
}

// ---- What the commands hand in and read back

void CTextEditorDialog::SetSettings(const CTextSettings& settings) {
  // Changes the record and not the fields or controls. They follow when FieldsFromRecord runs,
  // which OnInitDialog does on opening, so call this before the dialog is shown.
  m_settings.CopyFrom(settings);
}

// Keeps the text in the CR LF form that m_text has throughout the dialog; GetText turns it back
// into the CR form. The boxes are filled from m_text in OnInitDialog, so a call made after that
// does not show in them.
void CTextEditorDialog::SetText(const QString& objectText) {
  m_text = ToDialogLineEnds(objectText);
}

// Both values steer what OnInitDialog and accept do. The command decides whether the text may be
// edited and wrapped; hasObject is 0 for a new text, and a negative value keeps accept from
// reading the text back from the box outside selection mode.
void CTextEditorDialog::SetCommand(int commandId, int hasObject) {
  m_commandId = commandId;
  m_hasObject = hasObject;
}

// With word wrap the lines come from the box as it is laid out, so each wrapped line becomes a
// line of its own in the object; otherwise m_text is used. The box must therefore still have its
// final width and contents when the wrapped text is read.
QString CTextEditorDialog::GetText() const {
  QString result;
  if (m_fields->wordWrap != 0 && !IsSelectionMode() && m_textEditing) {
    QStringList lines = m_text.isEmpty() ? QStringList() : DisplayLines();
    for (QString& line : lines) {
      while (line.endsWith(u'\r') || line.endsWith(u'\n'))
        line.chop(1);
    }
    result = lines.join(u'\r');
  } else {
    result = m_text;
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
  }
  if (result.endsWith(u'\r')) {
    // Several closing line ends are reduced to one: "A\r\r\r" gives "A\r", while "A" without a
    // line end stays "A".
    while (result.endsWith(u'\r'))
      result.chop(1);
    result += u'\r';
  }
  return result;
}

// The lines as the active box shows them: with wrapping, each wrapped line apart.
QStringList CTextEditorDialog::DisplayLines() const {
  QStringList lines;
  QTextEdit* box = ActiveBox();
  QTextDocument* document = box->document();
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
    const QString text = block.text();
    QTextLayout* layout = block.layout();
    // A block that has not been laid out yet reports no lines and falls to the other branch, where
    // its text is taken whole. For a wrapped block the pieces are trimmed, since the blank at
    // which a line was broken belongs to the piece before it: "one two three" broken after "two"
    // gives "one two" and "three".
    if (box == m_wrapBox && layout && layout->lineCount() > 1) {
      for (int i = 0; i < layout->lineCount(); ++i) {
        const QTextLine line = layout->lineAt(i);
        lines.append(text.mid(line.textStart(), line.textLength()).trimmed());
      }
    } else {
      lines.append(text);
    }
  }
  return lines;
}

// The one place that decides which box holds the text being edited. Selection mode and commands
// that do not edit text use the plain box even if the record asks for word wrap. The answer
// changes with m_fields->wordWrap, so read the old box before changing that flag.
QTextEdit* CTextEditorDialog::ActiveBox() const {
  return m_fields->wordWrap != 0 && !IsSelectionMode() && m_textEditing ? m_wrapBox : m_plainBox;
}

// ---- Fields

void CTextEditorDialog::FieldsFromRecord() {
  Fields& f = *m_fields;
  const CTextSettings& r = m_settings;
  f.font = r.GetFontName();
  f.height = r.CharSize.cy;
  f.angle = r.Angle;
  // The raw member is tested before GetAspect is called, so that "not set" reaches the field as
  // the marker itself and IsSet recognises it.
  f.aspect = r.Aspect == kNotSet ? kNotSet : r.GetAspect();
  f.slant = r.Slant;
  f.justification = r.Justification;
  f.charSpacing = r.CharSpacing;
  f.lineSpacing = r.LineSpacing;
  f.proportional = r.Proportional;
  f.filled = r.Filled;
  f.bold = r.Bold;
  f.blotOut = r.BlotOut;
  f.color = r.ColorIndex;
  f.layer = r.Layer;
  f.linetype = r.LineType;
  f.wordWrap = r.WordWrap > 0 ? 1 : 0;
  m_wrapWidth = WrapWidthOf(r);
  // The tab width is not part of the text record. It is read from the program-wide settings here
  // and written back there by FieldsToRecord.
  f.tabWidth = GetSettingValues()->TabWidth;
}

// Fills a record from the fields, without reading the controls; call FieldsFromControls first if
// typed values have to count. With foldAspect the aspect is applied through SetAspect and the
// member then gets the marker kAspectFolded. The tab width goes to the program-wide settings on
// each call, also when r is a scratch record for the preview or the status bar.
void CTextEditorDialog::FieldsToRecord(CTextSettings& r, bool foldAspect) const {
  const Fields& f = *m_fields;
  r.SetFontName(f.font);
  r.CharSize = CFSize(f.height, f.height);
  r.Angle = f.angle;
  if (IsSet(f.aspect)) {
    // When the height is mixed there is no size to apply the aspect to, so the number goes into
    // the record as it stands.
    if (!IsSet(f.height)) {
      r.Aspect = f.aspect;
    } else {
      r.SetAspect(f.aspect);
      if (foldAspect)
        r.Aspect = kAspectFolded;
    }
  } else {
    r.Aspect = kNotSet;
  }
  r.Justification = f.justification;
  r.Bold = f.bold;
  r.Slant = f.slant;
  r.Proportional = f.proportional;
  r.CharSpacing = f.charSpacing;
  r.LineSpacing = f.lineSpacing;
  r.ColorIndex = f.color;
  r.LineType = f.linetype;
  r.Filled = f.filled;
  r.BlotOut = f.blotOut;
  // One record field carries both the wrap switch and the locked width; FieldsFromRecord takes
  // them apart again with the sign test and WrapWidthOf.
  r.WordWrap = WordWrapField(f.wordWrap > 0, m_wrapWidth);
  r.Layer = f.layer;
  GetSettingValues()->TabWidth = f.tabWidth;
}

// True moves the controls into the fields, false the fields into the controls. The result is true
// in both directions, because an entry that cannot be read keeps its old value and does not stop
// the dialog.
bool CTextEditorDialog::UpdateData(bool saveAndValidate) {
  if (saveAndValidate)
    FieldsFromControls();
  else
    ControlsFromFields();
  return true;
}

void CTextEditorDialog::ControlsFromFields() {
  const Fields& f = *m_fields;
  const Settings& settings = *GetSettingValues();
  // Existing texts keep the layer they are on, so "use current layer" is dropped for them before
  // the check box and the layer combo are filled.
  if (m_hasObject != 0 || IsSelectionMode())
    m_useCurrentLayer = 0;
  SetItemText(kSize, IsSet(f.height) ? DistanceToText(f.height, false) : QString());
  SetItemText(kAngle, IsSet(f.angle) ? NumberText(f.angle * kDegPerRad) : QString());
  SetItemText(kAspect, IsSet(f.aspect) && f.aspect != 0.0 ? NumberText(f.aspect) : QString());
  SetItemText(kSlant, IsSet(f.slant) ? NumberText(f.slant * kDegPerRad) : QString());
  SetItemText(kColor, f.color >= 0 ? QString::number(f.color) : QString());
  SetItemText(kLinetype, f.linetype >= 0 ? QString::number(f.linetype) : QString());
  SetItemText(kCharSpacing, IsSet(f.charSpacing) ? NumberText(f.charSpacing * 100.0) : QString());
  SetItemText(kLineSpacing, IsSet(f.lineSpacing) ? NumberText(f.lineSpacing * 100.0) : QString());
  SetItemText(kTabWidth, QString::number(f.tabWidth));
  // The third state is allowed only while the value is mixed. For a value of 0 or 1 the box is an
  // ordinary two-state one, so the user cannot click it into "mixed".
  const auto setTriState = [this](int id, int value) {
    auto* box = static_cast<QCheckBox*>(Item(id));
    box->setTristate(value < 0);
    box->setCheckState(value < 0 ? Qt::PartiallyChecked : (value != 0 ? Qt::Checked : Qt::Unchecked));
  };
  setTriState(kProportional, f.proportional);
  setTriState(kFill, f.filled);
  setTriState(kUseCurrentLayer, m_useCurrentLayer);
  CheckButton(kExplodeSingle, settings.TextExplode2 == 1 ? 1 : 0);
  CheckButton(kExplodeBreaks, settings.TextExplode2 == 2 ? 1 : 0);
  CheckButton(kLockWidth, m_wrapWidth > 0 ? 1 : 0);
  CheckButton(kBold, f.bold > 0 ? 1 : 0);
  CheckButton(kBlotOut, f.blotOut > 0 ? 1 : 0);
  CheckButton(kWordWrap, f.wordWrap != 0 ? 1 : 0);
  SetJustification(f.justification);

  // Layers: the record's, the current one and every named layer.
  FillTextLayerCombo(*m_layerCombo, f.layer, m_useCurrentLayer != 0 ? TextDialogCurrentLayer() : f.layer);

  // Fonts: the drawing's list, the record's font added when missing.
  m_fontCombo->clear();
  // The record's font is added to the list when the drawing does not have it; otherwise the combo
  // could not show it. If no entry matches, index -1 leaves the combo blank, and ReadFontAndLayer
  // then keeps the font in the field.
  QStringList fonts = GetFontsList().GetNames();
  if (!f.font.isEmpty() && !fonts.contains(f.font, Qt::CaseInsensitive))
    fonts.append(f.font);
  fonts.sort(Qt::CaseInsensitive);
  m_fontCombo->addItems(fonts);
  const int fontIndex = m_fontCombo->findText(f.font, Qt::MatchFixedString);
  m_fontCombo->setCurrentIndex(fontIndex);

  m_slider->setVisible(m_textEditing && f.wordWrap != 0);
  UpdateWordWrapControls();
  StyleExplodeColour();
}

// Reads the edits back with one rule for numbers: an empty box means "not set", text that does not
// parse keeps the field's old value. Tab width differs, as an empty box keeps the old width. Bold,
// blot out, justification and word wrap are not read here, because their click handlers write the
// fields at once.
void CTextEditorDialog::FieldsFromControls() {
  Fields& f = *m_fields;
  const CConfiguration& configuration = *GetConfiguration();
  const QString size = GetItemText(kSize).trimmed();
  if (size.isEmpty()) {
    f.height = kNotSet;
  } else {
    const double height = configuration.ParseDistance(size);
    if (std::isfinite(height) && height > 0.0)
      f.height = height;
  }
  // The scale turns the shown unit into the stored one: 20 percent times 0.01 gives 0.2, and 45
  // degrees divided by kDegPerRad gives about 0.785 radians.
  const auto readDouble = [this](int id, double& value, double scale) {
    const QString text = GetItemText(id).trimmed();
    double parsed = 0.0;
    if (text.isEmpty())
      value = kNotSet;
    else if (ParseNumber(text, parsed))
      value = parsed * scale;
  };
  readDouble(kAngle, f.angle, 1.0 / kDegPerRad);
  readDouble(kAspect, f.aspect, 1.0);
  // An aspect of 0 would give characters without width, so it counts as not set;
  // ControlsFromFields likewise shows it as an empty box.
  if (f.aspect == 0.0)
    f.aspect = kNotSet;
  readDouble(kSlant, f.slant, 1.0 / kDegPerRad);
  // The limit of 45 degrees either way is applied after the test for "not set", because clamping
  // the marker would turn it into a real slant of -45 degrees.
  if (IsSet(f.slant))
    f.slant = std::clamp(f.slant, -45.0 / kDegPerRad, 45.0 / kDegPerRad);
  readDouble(kCharSpacing, f.charSpacing, 0.01);
  readDouble(kLineSpacing, f.lineSpacing, 0.01);
  // Numbers outside the range are pulled to its nearer end, so a color of 300 becomes 255. The
  // blank argument is what an empty box stands for.
  const auto readInt = [this](int id, int& value, int low, int high, int blank) {
    const QString text = GetItemText(id).trimmed();
    bool ok = false;
    const int parsed = ParseCInteger(text, &ok);
    if (text.isEmpty())
      value = blank;
    else if (ok)
      value = std::clamp(parsed, low, high);
  };
  readInt(kColor, f.color, 0, 255, CTextSettings::kDiffersInt);
  readInt(kLinetype, f.linetype, 0, 255, CTextSettings::kDiffersInt);
  readInt(kTabWidth, f.tabWidth, 0, 24, f.tabWidth);
  const auto readTriState = [this](int id) {
    const Qt::CheckState state = static_cast<QCheckBox*>(Item(id))->checkState();
    return state == Qt::PartiallyChecked ? -1 : (state == Qt::Checked ? 1 : 0);
  };
  f.proportional = readTriState(kProportional);
  f.filled = readTriState(kFill);
  ReadFontAndLayer();
}

// Layer in order of priority: the current layer when its check box is on, "differs" when the combo
// is empty, otherwise the layer the combo names. A name that gives no layer, a negative result,
// leaves the field unchanged, and so does a font combo with no entry selected.
void CTextEditorDialog::ReadFontAndLayer() {
  Fields& f = *m_fields;
  if (m_fontCombo->currentIndex() >= 0)
    f.font = m_fontCombo->currentText();
  if (m_useCurrentLayer > 0) {
    f.layer = TextDialogCurrentLayer();
    return;
  }
  if (m_layerCombo->currentText().trimmed().isEmpty()) {
    f.layer = CTextSettings::kDiffersInt;
    return;
  }
  const int layer = TextLayerComboLayer(*m_layerCombo);
  if (layer >= 0)
    f.layer = layer;
}

void CTextEditorDialog::SetJustification(char letter) {
  // Letters are taken in either case, and anything other than C, R or the marker for mixed
  // justification falls back to L. With the marker none of the three buttons is pressed, and the
  // boxes show the text left-aligned.
  const char upper = char(QChar(letter).toUpper().unicode());
  if (letter == CTextSettings::kDiffersLetter)
    m_fields->justification = letter;  // mixed in a selection: no button pressed
  else
    m_fields->justification = upper == 'C' || upper == 'R' ? upper : 'L';
  CheckButton(kJustifyLeft, m_fields->justification == 'L' ? 1 : 0);
  CheckButton(kJustifyCenter, m_fields->justification == 'C' ? 1 : 0);
  CheckButton(kJustifyRight, m_fields->justification == 'R' ? 1 : 0);
  const Qt::Alignment alignment = m_fields->justification == 'C'   ? Qt::AlignHCenter
                                  : m_fields->justification == 'R' ? Qt::AlignRight
                                                                   : Qt::AlignLeft;
  // Alignment in Qt belongs to each text block, so it is merged into all blocks of both boxes.
  // Text put in later with setPlainText starts without it.
  for (QTextEdit* box : {m_wrapBox, m_plainBox}) {
    QTextCursor cursor(box->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    cursor.mergeBlockFormat(format);
  }
  RefreshPreview();
}

// ---- Word wrap

void CTextEditorDialog::UpdateWordWrapControls() {
  // Brings visibility, enabling and colour in line with the active box. Call it after any change
  // of word wrap, of m_textEditing or of the locked width. DisableItem takes 1 to disable and 0 to
  // enable, so Lock Width can be used only while the wrapping box is active.
  const bool wrapping = ActiveBox() == m_wrapBox;
  m_wrapBox->setVisible(wrapping);
  m_plainBox->setVisible(!wrapping);
  DisableItem(kLockWidth, wrapping ? 0 : 1);
  DisableItem(kWordWrap, m_textEditing ? 0 : 1);
  m_slider->setVisible(m_textEditing && wrapping);
  // The handle is red while a width is locked and blue while it is free.
  m_slider->setStyleSheet(m_wrapWidth > 0
                              ? QStringLiteral("QSlider::handle { background: rgb(255,43,43); }")
                              : QStringLiteral("QSlider::handle { background: rgb(43,43,255); }"));
}

void CTextEditorDialog::SetWordWrap(bool on) {
  // The lines have to be taken before the flag changes, because DisplayLines reads the box that
  // ActiveBox chooses by it. When wrapping is turned off, the wrapped lines are thereby kept as
  // separate lines in the plain box.
  const QString joined = DisplayLines().join(QStringLiteral("\r\n"));
  m_fields->wordWrap = on ? 1 : 0;
  CheckButton(kWordWrap, on ? 1 : 0);
  if (!on) {
    m_plainBox->setPlainText(joined);
  } else {
    // Reflow: paragraph breaks stay, single line ends become blanks.
    QString text = joined;
    // Paragraph breaks are parked as control characters so that the later steps cannot turn them
    // into blanks. Three line ends go before two, since the shorter pattern also matches inside
    // the longer. "A\r\nB\r\n\r\nC" becomes "A\r\nB\x02C", then "A B\x02C", and at last "A
    // B\n\nC".
    text.replace(QStringLiteral("\r\n\r\n\r\n"), QStringLiteral("\x01"));
    text.replace(QStringLiteral("\r\n\r\n"), QStringLiteral("\x02"));
    // Line ends that already have a blank beside them are handled before the bare ones, so "A\r\n
    // B" gives "A B" with one blank and not two.
    text.replace(QStringLiteral("\r\n "), QStringLiteral(" "));
    text.replace(QStringLiteral(" \r\n"), QStringLiteral(" "));
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QChar(2), QStringLiteral("\n\n"));
    text.replace(QChar(1), QStringLiteral("\n\n\n"));
    // A locked width is used as it is. Without one, the widest line in pixels is taken, so the
    // reflowed text starts about as wide as the lines were before.
    int width = m_wrapWidth;
    if (width <= 0) {
      const QFontMetrics metrics(m_plainBox->font());
      for (const QString& line : joined.split(QStringLiteral("\r\n")))
        width = std::max(width, metrics.horizontalAdvance(line));
    }
    // The wrapping box takes the place of the plain one, which has been laid out.
    m_slider->setRange(0, std::max({1, m_wrapBox->viewport()->width(), m_plainBox->viewport()->width()}));
    // The range has to be set first, because a slider clamps its value to the range. A text with
    // no measurable width starts in the middle.
    m_slider->setValue(width > 0 ? width : m_slider->maximum() / 2);
    // Set directly as well as through OnSliderMoved, because valueChanged is not emitted when the
    // slider already stands at this value.
    m_wrapBox->setLineWrapColumnOrWidth(std::max(1, m_slider->value()));
    m_wrapBox->setPlainText(text);
  }
  // setPlainText has made new blocks without alignment, so it is applied again here.
  SetJustification(m_fields->justification);
  UpdateWordWrapControls();
  RestartStatusTimer();
}

// Runs for the user's drags and also when setValue or setRange changes the slider's value. While
// wrapping with Lock Width checked, the locked width follows the slider; without wrapping there is
// no width to keep, and it goes back to 0.
void CTextEditorDialog::OnSliderMoved(int position) {
  if (m_fields->wordWrap != 0) {
    m_wrapBox->setLineWrapColumnOrWidth(std::max(1, position));
    if (IsButtonChecked(kLockWidth))
      m_wrapWidth = ClampWrapWidth(position);
  } else {
    m_wrapWidth = 0;
  }
  RestartStatusTimer();
}

// A width of 0 means "not locked". Locking takes the width the slider shows at that moment, and
// the update afterwards recolours the handle.
void CTextEditorDialog::OnLockWidth(bool on) {
  m_wrapWidth = on ? ClampWrapWidth(m_slider->value()) : 0;
  UpdateWordWrapControls();
}

// The two boxes behave as one choice that can also be empty: clicking the mode in force sets 0,
// clicking the other one switches to it, and both boxes are then set to match. The click counts as
// the user's confirmation, so accept does not ask about exploding again.
void CTextEditorDialog::OnExplodeClicked(int mode) {
  Settings& settings = *GetSettingValues();
  settings.TextExplode2 = settings.TextExplode2 != mode ? mode : 0;
  m_explodeConfirmed = true;
  CheckButton(kExplodeSingle, settings.TextExplode2 == 1 ? 1 : 0);
  CheckButton(kExplodeBreaks, settings.TextExplode2 == 2 ? 1 : 0);
  // With Shift held, the mode is kept for later dialogs; otherwise OnInitDialog sets it back to 0
  // for most commands.
  if (settings.TextExplode2 > 0 && (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier))
    settings.TextExplodeMethodMakePersistent = 1;
  StyleExplodeColour();
}

void CTextEditorDialog::StyleExplodeColour() {
  // While an explode mode is on, the text in both boxes is dark red as a reminder; an empty style
  // sheet brings back the normal colour.
  const QString style =
      GetSettingValues()->TextExplode2 > 0 ? QStringLiteral("QTextEdit { color: rgb(128,0,0); }") : QString();
  m_wrapBox->setStyleSheet(style);
  m_plainBox->setStyleSheet(style);
}

// ---- Initialisation and the timers

void CTextEditorDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  FieldsFromRecord();
  InitToolTips();
  RestorePlacement(QStringLiteral("TextEditor"), 1);
  const Settings& settings = *GetSettingValues();
  using namespace CommandIds;
  const quint32 id = quint32(m_commandId);
  // These commands edit one text, so its wrapping and slider are available. Selection mode clears
  // the flag again just below, because there the box holds several texts between marker lines, and
  // wrapping would mix up lines and texts.
  m_textEditing = id == kTE || id == kDotCONTEX || id == kGroupTextEditor || id == kDotTEOL ||
                  id == kDotLOADASCII || id == kSlashPLACECLIPBOARDTEXT;
  if (IsSelectionMode()) {
    m_textEditing = false;
    // Three lists start out equal: m_workingTexts takes the replacements, m_baselineTexts stays as
    // it is for UndoReplace, and m_outputTexts is what the caller gets. Undo and Replace Now stay
    // disabled until there is something to undo or to replace.
    m_text = BuildMarkedText(m_workingTexts);
    m_baselineTexts = m_workingTexts;
    m_outputTexts = m_workingTexts;
    DisableItem(kUndo, 1);
    DisableItem(kReplaceNow, 1);
    CheckButton(kWildcard, settings.UseRegularExpression != 0 ? 1 : 0);
    UnhideItem(kReplaceGroup);
  }
  // Only the group text and the text change of a selection convert their result yet.
  if (!IsSelectionMode() && id != kGroupTextEditor)
    DisableItem(kMText, 1);
  // TQ sets the text settings without a text, so both boxes are disabled, and accept does not read
  // the box back for this command.
  if (id == kTQ) {
    m_wrapBox->setEnabled(false);
    m_plainBox->setEnabled(false);
  }
  if (id == kGroupTextEditor) {
    DisableItem(kExplodeSingle, 1);
    DisableItem(kExplodeBreaks, 1);
  }
  // An explode mode that was not made persistent ends here. This comes before ControlsFromFields,
  // which shows the mode in the check boxes and in the text colour.
  if (IsSelectionMode() || id == kGroupTextEditor || id == kTE || id == kDotCONTEX) {
    Settings& writable = *GetSettingValues();
    if (writable.TextExplodeMethodMakePersistent == 0)
      writable.TextExplode2 = 0;
  }
  ControlsFromFields();
  m_wrapBox->setPlainText(m_text);
  m_plainBox->setPlainText(m_text);
  SetJustification(m_fields->justification);
  // Kept for reject, which compares the box with it to decide whether to ask, and restores it on
  // cancel.
  m_textAtOpen = m_text;
  // Set only after the boxes are filled. Until then RestartStatusTimer starts no timer, and the
  // preview and the status bar return at once, so the signals from filling the controls cause no
  // work on half-set fields.
  m_initialised = true;
  if (m_fields->wordWrap != 0 && m_textEditing)
    SetWordWrap(true);
  UpdateWordWrapControls();
  ActiveBox()->setFocus();
  ActiveBox()->moveCursor(QTextCursor::End);
  // The status timer runs out after about 100 ms and its handler clears m_unchangedSinceOpen; the
  // layout timer at 50 ms starts another of 100 ms that sets the flag at about 150 ms. The first
  // status update therefore does not count as a change, while later ones clear the flag.
  StartTimer(kPaintedTimer, 15);
  StartTimer(kPreviewTimer, 25);
  StartTimer(kLayoutTimer, 50);
  RestartStatusTimer();
}

void CTextEditorDialog::OnTimer(int id) {
  switch (id) {
    case kPaintedTimer:
      StopTimer(id);
      update();
      return;
    case kPreviewTimer:
      StopTimer(id);
      RefreshPreview();
      // Opening with word wrap may have reflowed the text, so m_text is read again from the box.
      // Qt returns line breaks as LF, which are turned back into the CR LF form of m_text.
      if (m_textEditing)
        m_text = ActiveBox()->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
      return;
    case kLayoutTimer:
      StopTimer(id);
      StartTimer(kUnchangedTimer, 100);
      return;
    case kUnchangedTimer:
      StopTimer(id);
      m_unchangedSinceOpen = true;
      return;
    case kStatusTimer:
      StopTimer(id);
      UpdateStatusBar();
      return;
    default:
      CDialogEx::OnTimer(id);
  }
}

// Drops the cached measuring line, so the next status update builds it with the current fields,
// and starts the 100 ms wait anew. Fast typing thus leads to one update after the last key and not
// to one for each key.
void CTextEditorDialog::RestartStatusTimer() {
  m_statusLine.reset();
  if (!m_initialised)
    return;
  StopTimer(kStatusTimer);
  StartTimer(kStatusTimer, 100);
}

void CTextEditorDialog::resizeEvent(QResizeEvent* event) {
  CDialogEx::resizeEvent(event);
  // A resize event can arrive before the slider is built, hence the null test. Lowering the
  // maximum also pulls the value down and so rewraps the text: with the slider at 500 and a
  // viewport narrowed to 400, OnSliderMoved is called with 400.
  if (m_slider && m_fields->wordWrap != 0)
    m_slider->setRange(0, std::max(1, m_wrapBox->viewport()->width()));
}

// ---- Preview and the status bar

CTextLine& CTextEditorDialog::StatusTextLine() {
  // Builds the line on first use and keeps it until RestartStatusTimer drops it. If the size box
  // is empty, the size of the record is used, since a line cannot be measured with the "not set"
  // marker as its height.
  if (!m_statusLine) {
    CTextSettings record = m_settings;
    FieldsToRecord(record, false);
    if (!IsSet(record.CharSize.cy))
      record.CharSize = m_settings.CharSize;
    m_statusLine = CTextLine::CreateFromSettings(QString(), record);
  }
  return *m_statusLine;
}

void CTextEditorDialog::UpdateStatusBar() {
  if (!m_initialised)
    return;
  // The controls are read first, because StatusTextLine builds its line from the fields; a size
  // typed just before would otherwise not count in the measured width.
  FieldsFromControls();
  m_unchangedSinceOpen = false;
  QTextEdit* box = ActiveBox();
  const QString text = box->toPlainText();
  const QTextCursor cursor = box->textCursor();
  int count = box->document()->blockCount();
  if (text.endsWith(u'\n'))
    --count;
  // The cursor may stand on the empty line after a closing line break.
  m_statusPanes[0]->setText(
      QStringLiteral("Line %1 of %2").arg(cursor.blockNumber() + 1).arg(std::max(count, cursor.blockNumber() + 1)));
  if (IsSelectionMode()) {
    m_statusPanes[1]->clear();
    m_statusPanes[2]->clear();
    return;
  }
  CTextLine& line = StatusTextLine();
  // Width and height are those of the block that holds the cursor, not of the whole text. The
  // cached line is reused with a new text, so its layout is reset before it is measured.
  line.SetText(cursor.block().text());
  line.ResetLayout();
  CFRect extents;
  line.GetExtentsXf(extents, CFTransform());
  const CConfiguration& configuration = *GetConfiguration();
  const QString width =
      QStringLiteral("Block Width: %1").arg(configuration.FormatDistance(extents.Width(), 2, false, false));
  m_statusPanes[1]->setText(width);
  m_slider->setToolTip(width);
  if (text.isEmpty())
    m_statusPanes[2]->clear();
  else
    m_statusPanes[2]->setText(QStringLiteral("Block Height: %1")
                                  .arg(configuration.FormatDistance(extents.Height(), 2, false, false)));
}

// A pane number outside 0 to 2 gives an empty string.
QString CTextEditorDialog::GetStatusPane(int pane) const {
  return pane >= 0 && pane < 3 ? m_statusPanes[pane]->text() : QString();
}

QImage CTextEditorDialog::GetPreviewImage() const {
  const QPixmap pixmap = m_preview->pixmap();
  return pixmap.isNull() ? QImage() : pixmap.toImage();
}

void CTextEditorDialog::RefreshPreview() {
  // Does nothing before the controls are filled, or when called again while a preview is being
  // drawn. The sample shows the fields as they stand: numbers just typed appear here after
  // FieldsFromControls has read them, as the status timer and Apply do.
  if (m_inPreview || !m_initialised)
    return;
  m_inPreview = true;
  CTextSettings record = m_settings;
  FieldsToRecord(record, false);
  const Fields& f = *m_fields;
  // The sample is scaled to fill the picture, so the real height plays no part and is replaced by
  // 1; an aspect of 0.75 gives a size of 0.75 by 1. Mixed values are replaced by neutral ones, so
  // the "not set" markers do not reach the drawing code as real numbers.
  record.CharSize = CFSize(IsSet(f.aspect) ? f.aspect : 1.0, 1.0);
  record.Angle = IsSet(f.angle) ? f.angle : 0.0;
  record.Justification = char(QChar(f.justification).toUpper().unicode());
  record.Bold = f.bold == 1 ? 1 : 0;
  record.ColorIndex = f.color >= 0 ? f.color : 0;
  std::unique_ptr<CTextLine> sample = CTextLine::CreateFromSettings(QStringLiteral("Abc"), record);
  QImage image(kSampleWidth, kSampleHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  CFRect extents;
  sample->GetExtentsXf(extents, CFTransform());
  // A sample without extents cannot be fitted to the picture, and the preview then stays white.
  // The drawing objects live in this block, so they are gone before the image is turned into a
  // pixmap.
  if (extents.Width() > 0.0 && extents.Height() > 0.0) {
    PainterDeviceContext output(image);
    CViewWorld world;
    world.SetDeviceRect(RECT{0, 0, kSampleWidth, kSampleHeight});
    world.SetMargin(1);
    world.SetWorldRect(extents);
    world.Fit();
    CWorldDC dc(output, world);
    sample->DrawIt(&dc, CFTransform(), 0, 0);
  }
  m_preview->setPixmap(QPixmap::fromImage(image));
  m_inPreview = false;
}

// ---- Buttons

void CTextEditorDialog::ApplyEdits() {
  // Takes text and settings over while the dialog stays open. The hidden box gets the same text,
  // so both agree from here on, and the status timer is restarted to drop the line built from the
  // older settings.
  m_text = ActiveBox()->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  QTextEdit* other = ActiveBox() == m_wrapBox ? m_plainBox : m_wrapBox;
  other->setPlainText(ActiveBox()->toPlainText());
  FieldsFromControls();
  FieldsToRecord(m_settings, true);
  RestartStatusTimer();
  RefreshPreview();
}

void CTextEditorDialog::ShowMacroHelp() {
  tv::MessageBox(
      QStringLiteral(
          "Commands:\nTF\t= Font\nTZ\t= Size\nTR\t= Rotation\nTA\t= Aspect\nTS\t= Slant\nTC\t= Color\nTL\t= "
          "Layer\nLT\t= LineType\t\t\nTJ,L\t= Justify Left\nTJ,C\t= Justify Center\nTJ,R\t= Justify "
          "Right\nTB\t= Bold\t\t\nCB\t= Between char space\nCW\t= Between line space\nCP\t= Proportional "
          "space\nTX\t= Explode to: 1=Single lines, 2=Line Breaks\t\t\nTU\t= Use Current Layer\nTO\t= Fill "
          "Font\nBO\t= Blotout Text\nT\t= Text string\t\t\nMH\t= Match existing text - "
          "MH,$X(1),$Y(1)\t\t\nLO\t= Load Text Cfg\nSA\t= Save Text Cfg\t\t\n\nExample use for TQ, TE, and "
          "TG:\t\t\nTQ,LO,Dims.cfg,!; Load text settings file\t\t\nTQ,SA,Dims.cfg,!; Save text settings file "
          "(TQ and TE only)\t\t\nTQ,TF,MAIN,TZ,6.0,TR,45,TA,0.75,TS,15,TC,4,TL,TEXT,LT,9,TJ,C,TX,1,!;\t\t\n"
          "TQ,TF,MAIN,TZ,6.0,TR,45,TA,0.75,TS,15,TC,4,TL,TEXT,LT,9,TJ,C,TX,1,!;\t\t\nTG,O,@,!,TF,MAIN,TZ,6.0,"
          "TR,45,TA,0.75,TS,15,TC,4,TL,TEXT,TJ,C,!;\t\t\nskip dialog by ending with ,!;"),
      MB_OK, QStringLiteral("Text Dialog Commands"));
}

// Closes through the base class and not through this class's accept, so the questions about
// exploding and a pending replacement do not appear. Text and settings are stored first, and
// m_match records that the dialog was closed for a match.
void CTextEditorDialog::PressMatch() {
  m_match = true;
  ReadFontAndLayer();
  FieldsFromControls();
  FieldsToRecord(m_settings, true);
  m_text = ActiveBox()->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  CDialogEx::accept();
}

// After the confirmation this goes through accept, so its questions still come and the text and
// settings are stored as with OK.
void CTextEditorDialog::ConvertToMText() {
  if (tv::MessageBox(QStringLiteral("Are you sure you want text converted to MText?"), MB_YESNO) != IDYES)
    return;
  m_convertToMText = true;
  accept();
}

void CTextEditorDialog::accept() {
  Settings& settings = *GetSettingValues();
  // This question comes before anything is stored, so answering No leaves the dialog open and
  // unchanged. It is left out when the mode was clicked in this dialog or has been made
  // persistent.
  if (!m_explodeConfirmed && settings.TextExplode2 != 0 && settings.TextExplodeMethodMakePersistent == 0 &&
      tv::MessageBox(QStringLiteral("Text Explode is set TRUE, continue?"), MB_YESNO) != IDYES)
    return;
  SavePlacement(QStringLiteral("TextEditor"));
  // A waiting replacement has to run before the text is read below, as ReplaceNow rewrites the
  // box. Answering No leaves it out and still closes the dialog.
  if (m_replacePending && !GetWithText().isEmpty() &&
      tv::MessageBox(QStringLiteral("You have a Replace/With pending. Do it now?"), MB_YESNO) == IDYES)
    ReplaceNow();
  FieldsFromControls();
  // The choice is remembered as the default only for a new text; for existing texts
  // ControlsFromFields has switched it off, and storing that would lose the user's preference.
  if (m_hasObject == 0 && !IsSelectionMode())
    settings.UseCurrentLayerForText = m_useCurrentLayer;
  if (IsSelectionMode()) {
    m_text = ActiveBox()->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    // One entry for each line of the box, with the marker lines included.
    m_outputTexts = DisplayLines();
  } else if (m_initialised && m_hasObject >= 0 && quint32(m_commandId) != CommandIds::kTQ) {
    m_text = ActiveBox()->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  }
  FieldsToRecord(m_settings, true);
  CDialogEx::accept();
}

void CTextEditorDialog::reject() {
  SavePlacement(QStringLiteral("TextEditor"));
  // Only the text is compared, so changed settings alone raise no question. On cancel m_text goes
  // back to the opening text, which also takes back text stored by Apply.
  const QString now = ActiveBox()->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
  if (m_initialised && now != m_textAtOpen &&
      tv::MessageBox(QStringLiteral("Are you sure you want to exit and lose any changes?"), MB_YESNO) !=
          IDYES)
    return;
  m_text = m_textAtOpen;
  CDialogEx::reject();
}

// ---- Selection mode

QString CTextEditorDialog::BuildMarkedText(const QStringList& texts) {
  QString marked;
  const QString open(2, QChar(187));
  const QString close(2, QChar(171));
  for (qsizetype i = 0; i < texts.size(); ++i) {
    // The strings are passed to one arg call, which replaces all places in a single pass; with
    // chained calls, a "%1" inside a drawing text would itself be replaced. Numbers have at least
    // two digits, so the first marker contains "#01" and also carries the note.
    const QString note = i == 0 ? QStringLiteral("  (do not delete or alter these text markers)") : QString();
    marked += QStringLiteral("%1 ----- #%2 ----- %3%4\r\n%5\r\n")
                  .arg(open, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')), close, note,
                       ToDialogLineEnds(texts[i]));
  }
  return marked;
}

QString CTextEditorDialog::GetReplaceText() const {
  return GetItemText(kReplaceText);
}

QString CTextEditorDialog::GetWithText() const {
  return GetItemText(kWithText);
}

// Works on m_workingTexts and rebuilds the box from them, not on what has been typed into the box.
// Repeated replacements build on each other, since each starts from the result of the one before.
// An empty pattern leaves the texts alone but still clears the pending state.
void CTextEditorDialog::ReplaceNow() {
  FieldsFromControls();
  Settings& settings = *GetSettingValues();
  settings.UseRegularExpression = IsButtonChecked(kWildcard) ? 1 : 0;
  const QString pattern = GetReplaceText();
  if (!pattern.isEmpty()) {
    TextSearchEngine engine;
    const bool wildcards = settings.UseRegularExpression != 0;
    for (QString& text : m_workingTexts) {
      if (engine.Find(text, pattern, wildcards))
        engine.Replace(text, pattern, GetWithText(), wildcards);
    }
  }
  m_text = BuildMarkedText(m_workingTexts);
  ActiveBox()->setPlainText(m_text);
  m_outputTexts = m_workingTexts;
  m_replacePending = false;
  // Replace Now stays disabled until the With text is edited again, while Undo becomes available.
  DisableItem(kReplaceNow, 1);
  DisableItem(kUndo, 0);
}

void CTextEditorDialog::UndoReplace() {
  // Goes back to the texts as they were at opening, however many replacements were made, because
  // the baseline is not moved forward by ReplaceNow.
  m_workingTexts = m_baselineTexts;
  m_outputTexts = m_workingTexts;
  m_text = BuildMarkedText(m_workingTexts);
  ActiveBox()->setPlainText(m_text);
  DisableItem(kUndo, 1);
  SetItemText(kWithText, QString());
}

// ---- Setting sets

QString CTextEditorDialog::SettingSetFolder() {
  // The parts are joined without a separator, so the path from GetCfgPath has to end with one.
  return GetConfiguration()->GetCfgPath() + QStringLiteral("Text/");
}

// Gives an empty string for a refused name, which LoadSettingSet and SaveSettingSet test for.
// "Dims" becomes "Dims.cfg" in the sets folder, a name with a suffix keeps it, and "../Dims" is
// refused.
QString CTextEditorDialog::SettingSetPath(const QString& name) {
  const QString bare = name.trimmed();
  // A set lives in the sets folder: no folder parts, no way out of it.
  if (bare.isEmpty() || bare.contains(u'/') || bare.contains(u'\\') || bare.contains(QStringLiteral("..")) ||
      bare.contains(u':'))
    return {};
  QString path = SettingSetFolder() + bare;
  if (QFileInfo(bare).suffix().isEmpty())
    path += QStringLiteral(".cfg");
  return path;
}

// Copies only the text settings of the file into m_settings. Pass reloadFields as false only if
// the caller runs FieldsFromRecord itself; otherwise the next FieldsToRecord would overwrite the
// loaded record with the old fields. On false the record is unchanged.
bool CTextEditorDialog::LoadSettingSet(const QString& name, bool reloadFields) {
  const QString path = SettingSetPath(name);
  if (path.isEmpty()) {
    tv::MessageBox(QStringLiteral("Not a setting set name: %1").arg(name));
    return false;
  }
  if (!QFileInfo::exists(path)) {
    tv::MessageBox(QStringLiteral("File not found: %1").arg(path));
    return false;
  }
  std::unique_ptr<CConfiguration> set = OpenConfigurationFile(path);
  m_settings.CopyFrom(set->TextSettingsRecord);
  if (reloadFields)
    FieldsFromRecord();
  m_setName = QFileInfo(path).fileName();
  return true;
}

bool CTextEditorDialog::SaveSettingSet(const QString& name) {
  const QString path = SettingSetPath(name);
  if (path.isEmpty()) {
    tv::MessageBox(QStringLiteral("Not a setting set name: %1").arg(name));
    return false;
  }
  CreateFolderPath(SettingSetFolder());
  std::unique_ptr<CConfiguration> set = OpenConfigurationFile(path);
  // A macro can save a set before the dialog has filled its controls; the fields then hold the
  // values, and reading the controls would replace them.
  if (m_initialised)
    FieldsFromControls();
  FieldsToRecord(m_settings, true);
  set->TextSettingsRecord.CopyFrom(m_settings);
  // The folded marker belongs to the record in memory, which keeps it; the record written to the
  // file gets an aspect of 1.0 in its place.
  if (set->TextSettingsRecord.Aspect == kAspectFolded)
    set->TextSettingsRecord.Aspect = 1.0;
  if (!CConfiguration::SaveTextSettingsFile(path, *set)) {
    tv::MessageBox(QStringLiteral("The text settings could not be saved to %1").arg(path));
    return false;
  }
  m_setName = QFileInfo(path).fileName();
  return true;
}

void CTextEditorDialog::LoadEnvButton() {
  FileDialogRequest request;
  request.open = true;
  request.title = QStringLiteral("Load Text Settings");
  request.filter = QStringLiteral("CFG files (*.cfg)|*.cfg||");
  request.defaultExtension = QStringLiteral("cfg");
  // The folder is created first so that the file dialog can open in it.
  CreateFolderPath(SettingSetFolder());
  request.initialFolder = SettingSetFolder();
  request.initialFileName = m_setName.isEmpty() ? QStringLiteral("Text.cfg") : m_setName;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return;
  // Only the file name of the answer is used, so the set is read from the sets folder whichever
  // folder was shown. The fields are reloaded below, together with the controls.
  if (!LoadSettingSet(QFileInfo(answer.paths.front()).fileName(), false))
    return;
  FieldsFromRecord();
  ControlsFromFields();
  SetWordWrap(m_fields->wordWrap != 0);
  RefreshPreview();
}

void CTextEditorDialog::SaveEnvButton() {
  FileDialogRequest request;
  request.open = false;
  request.title = QStringLiteral("Save Text Settings");
  request.filter = QStringLiteral("CFG files (*.cfg)|*.cfg||");
  request.defaultExtension = QStringLiteral("cfg");
  CreateFolderPath(SettingSetFolder());
  request.initialFolder = SettingSetFolder();
  request.initialFileName = m_setName.isEmpty() ? QStringLiteral("Text.cfg") : m_setName;
  const FileDialogAnswer answer = CurrentFileDialogService().Run(request);
  if (!answer.accepted || answer.paths.isEmpty())
    return;
  const QString bare = QFileInfo(answer.paths.front()).fileName();
  // The question about replacing is asked for the path in the sets folder, where SaveSettingSet
  // will write, and not for the folder chosen in the file dialog.
  if (QFileInfo::exists(SettingSetPath(bare)) &&
      tv::MessageBox(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(bare), MB_YESNO) !=
          IDYES)
    return;
  SaveSettingSet(bare);
}

// ---- The macro pre-pass

bool CTextEditorDialog::RunMacroPrePass() {
  FieldsFromRecord();
  // The dialog commands of a macro line reach RunMacroCommands once the macro
  // engine hands out its line's tokens; until then the dialog is shown.
  FieldsToRecord(m_settings, false);
  return false;
}

// Reads the tokens from left to right, each command taking its own parameters, and returns true if
// the dialog is to be skipped. "TZ", "6.0", "TR", "45", "!" sets the height to what ParseDistance
// gives for 6.0, the angle to about 0.785 radians, and returns true. The values are collected in
// the fields and reach the record at the end.
bool CTextEditorDialog::RunMacroCommands(const QStringList& tokens, const QString& line) {
  Fields& f = *m_fields;
  Settings& settings = *GetSettingValues();
  const CConfiguration& configuration = *GetConfiguration();
  bool skip = false;
  qsizetype next = 0;
  // Past the last token this gives an empty string, so a command at the end of the line without
  // its parameter does not read beyond the list.
  const auto parameter = [&] { return next < tokens.size() ? tokens[next++].trimmed() : QString(); };
  const auto number = [&](double& value) { return ParseNumber(parameter(), value); };
  const auto integer = [&](int& value) {
    bool ok = false;
    const int parsed = ParseCInteger(parameter(), &ok);
    if (ok)
      value = parsed;
    return ok;
  };
  // "++" on, "--" off, a number sets; "??" answers the flag as the macro value.
  const auto flag = [&](int& value) {
    const QString text = parameter();
    if (text == QLatin1String("++"))
      value = 1;
    else if (text == QLatin1String("--"))
      value = 0;
    else if (text == QLatin1String("??"))
      GetMacroProcessor().SetValueInt(value);
    else if (bool ok = false; ParseCInteger(text, &ok), ok)
      value = ParseCInteger(text, nullptr);
  };
  while (next < tokens.size()) {
    const QString token = tokens[next++].trimmed().toUpper();
    double value = 0.0;
    if (token == QLatin1String("LO")) {
      // Loading replaces all fields, so values set earlier in the line are lost and those after it
      // change the loaded set.
      LoadSettingSet(parameter(), true);
    } else if (token == QLatin1String("SA")) {
      // Saves what the line has set so far: "TZ", "6.0", "SA", "Dims" writes the new height to the
      // set, while a TZ after SA would not be in it.
      FieldsToRecord(m_settings, false);
      SaveSettingSet(parameter());
    } else if (token == QLatin1String("TF")) {
      const QString font = parameter().toUpper();
      if (GetFontsList().Contains(font))
        f.font = font;
      else
        tv::MessageBox(QStringLiteral("Font not found: %1").arg(font));
    } else if (token == QLatin1String("TZ")) {
      const double height = configuration.ParseDistance(parameter());
      if (std::isfinite(height) && height > 0.0)
        f.height = height;
    } else if (token == QLatin1String("TR")) {
      if (number(value))
        f.angle = value / kDegPerRad;
    } else if (token == QLatin1String("TA")) {
      if (number(value) && value != 0.0)
        f.aspect = value;
    } else if (token == QLatin1String("TS")) {
      if (number(value))
        f.slant = std::clamp(value, -45.0, 45.0) / kDegPerRad;
    } else if (token == QLatin1String("TC")) {
      integer(f.color);
    } else if (token == QLatin1String("TL")) {
      const QString text = parameter();
      const CLayerTable* layers = TextDialogLayers();
      // Without a layer table the parameter can only be a number; with one, the table resolves it.
      // A negative result keeps the old layer.
      const int layer = layers ? layers->LayerFromText(text) : ParseCInteger(text, nullptr);
      if (layer >= 0)
        f.layer = layer;
    } else if (token == QLatin1String("LT")) {
      integer(f.linetype);
    } else if (token == QLatin1String("TJ")) {
      const QString letter = parameter().toUpper();
      if (!letter.isEmpty())
        f.justification = char(letter[0].unicode());
    } else if (token == QLatin1String("TB")) {
      flag(f.bold);
    } else if (token == QLatin1String("BO")) {
      flag(f.blotOut);
    } else if (token == QLatin1String("CB")) {
      if (number(value))
        f.charSpacing = value / 100.0;
    } else if (token == QLatin1String("CW")) {
      if (number(value))
        f.lineSpacing = value / 100.0;
    } else if (token == QLatin1String("CP")) {
      flag(f.proportional);
    } else if (token == QLatin1String("TX")) {
      integer(settings.TextExplode2);
    } else if (token == QLatin1String("TU")) {
      flag(settings.UseCurrentLayerForText);
    } else if (token == QLatin1String("TO")) {
      flag(f.filled);
      if (f.filled > 0)
        settings.FilledFontDisplay = f.filled;
    } else if (token == QLatin1String("MH")) {
      // The whole record of the text line at the point.
      const double x = configuration.ParseDistance(parameter());
      // y is read in a statement after the one for x, because each call of parameter takes the
      // next token, and C++ does not fix the order in which two arguments of one call are
      // evaluated.
      const CFPoint at(x, configuration.ParseDistance(parameter()));
      // The finder is optional, and without one, with a coordinate that is not finite, or with no
      // text at the point, the settings stay as they are. A text that is found replaces all
      // fields, including those set earlier in the line.
      const CTextLine* text = m_textFinder && std::isfinite(at.x) && std::isfinite(at.y) ? m_textFinder(at) : nullptr;
      if (text != nullptr) {
        m_settings.CopyFrom(text->GetSettings());
        FieldsFromRecord();
      }
    } else if (token == QLatin1String("T")) {
      m_text = ToDialogLineEnds(parameter());
    } else if (token == QLatin1String("!")) {
      // The later of "!" and "#" in the line decides whether the dialog is skipped.
      skip = true;
    } else if (token == QLatin1String("#")) {
      skip = false;
    } else {
      tv::MessageBox(QStringLiteral("Unrecognized command in macro:\n%1\n\n").arg(line));
    }
  }
  // The aspect is folded only when the dialog is skipped and this record is the result. If the
  // dialog still opens, OnInitDialog reads the record into the fields again, and accept folds it
  // at the end.
  FieldsToRecord(m_settings, skip);
  return skip;
}
