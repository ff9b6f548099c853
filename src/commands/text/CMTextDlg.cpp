// The multi-line text toolbar: its controls, the delayed typed values and the
// setting texts it hands to the command.
#include "commands/text/CMTextDlg.h"

#include "controls/SnapDialogSupport.h"
#include "commands/text/CMTextCommand.h"
#include "commands/text/TextLayerCombo.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "controls/CButtonEx.h"
#include "controls/CColourPicker.h"
#include "controls/DialogHost.h"
#include "entities/CLinetypeMgr.h"
#include "entities/DrawObjectContext.h"
#include "entities/CFontsList.h"
#include "entities/FontServices.h"
#include "geometry/GeomConstants.h"
#include "util/CommandIds.h"
#include "util/NumberText.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <cmath>
#include <functional>
#include <memory>

namespace {

// The function-local static owns the one toolbar, and a null pointer is what "none open" means.
// The static methods reach the toolbar through it, so emptying it is enough to make them all
// answer as closed.
std::unique_ptr<CMTextDlg>& OpenToolbar() {
  static std::unique_ptr<CMTextDlg> open;
  return open;
}

// Partial entries count as 0; anything else that is no number is refused.
bool ReadTypedNumber(const QString& text, double& value) {
  // The result must be tested before the value is used, since a refused entry also writes to it.
  // Blank and half-typed entries succeed with 0, so a caller for whom an empty field is not a zero
  // has to look at the text itself.
  const QString t = text.trimmed();
  if (t.isEmpty() || t == QLatin1String(".") || t == QLatin1String("-") || t == QLatin1String("-.")) {
    value = 0.0;
    return true;
  }
  bool ok = false;
  value = ParseCNumber(t, &ok);
  return ok;
}

QString Number(double value, int decimals) {
  QString text = QString::asprintf("%.*f", decimals, value);
  if (text.contains(QLatin1Char('.'))) {
    while (text.endsWith(QLatin1Char('0')))
      text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
      text.chop(1);
  }
  return text;
}

}  // namespace

// ---- The one open toolbar

void CMTextDlg::Open(CMTextCommand& command, const CTextSettings& settings) {
  // An open toolbar stays as it is, bound to the command it was made for; the arguments of a
  // second call are not looked at.
  if (OpenToolbar())
    return;
  OpenToolbar() = std::make_unique<CMTextDlg>(command, settings, SnapDialogs::DialogParent());
  // Has to be set before show(). The strip then appears without becoming the active window, so
  // typing goes on where it was.
  OpenToolbar()->setAttribute(Qt::WA_ShowWithoutActivating);
  OpenToolbar()->show();
}

CMTextDlg* CMTextDlg::GetOpen() {
  return OpenToolbar().get();
}

void CMTextDlg::RefreshFromSettings(const CTextSettings& settings) {
  // Replaces the whole record and refills the controls. The data flows one way here: nothing goes
  // back to the command, so the command can call this after a change of its own without getting an
  // echo.
  if (CMTextDlg* toolbar = GetOpen()) {
    toolbar->m_settings = settings;
    toolbar->ShowValues();
  }
}

// The angle is in radians, as in the record; the field shows degrees, so pi/2 appears as 90.
void CMTextDlg::SetAngleShown(double angle) {
  if (CMTextDlg* toolbar = GetOpen()) {
    toolbar->m_settings.Angle = angle;
    toolbar->ShowValues();
  }
}

bool CMTextDlg::CopySettingsToConfig() {
  CMTextDlg* toolbar = GetOpen();
  if (toolbar == nullptr)
    return false;
  // Hands over the record, not the fields. A typed number still waiting for the timer is not in
  // the record yet; ApplyPending puts it there.
  GetSettingValues()->TextSettingsRecord = toolbar->m_settings;
  return true;
}

void CMTextDlg::CloseAndSave() {
  // Ownership moves to a local first, so GetOpen already answers null while the toolbar closes and
  // a nested call returns at the test below. The toolbar itself is destroyed when this function
  // returns.
  std::unique_ptr<CMTextDlg> toolbar = std::move(OpenToolbar());
  if (!toolbar)
    return;
  // Lets closeEvent accept the close. Without it the event would be ignored and turned into a
  // cancel of the command.
  toolbar->m_closing = true;
  // The same key is read back in OnInitDialog, so the two must change together.
  toolbar->SavePlacement(QStringLiteral("Dialog\\MText"));
  toolbar->CloseDown();
}

// ---- Construction

CMTextDlg::CMTextDlg(CMTextCommand& command, const CTextSettings& settings, QWidget* parent)
    : CDialogEx(kTemplateId, parent),
      m_command(&command),
      m_settings(settings),
      m_useCurrentLayer(GetSettingValues()->UseCurrentLayerForText != 0) {
  setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  setModal(false);
  // The controls must exist with their ids set before ShowValues looks them up by id.
  BuildControls();
  ShowValues();
}

CMTextDlg::~CMTextDlg() = default;

void CMTextDlg::OnInitDialog() {
  CDialogEx::OnInitDialog();
  RestorePlacement(QStringLiteral("Dialog\\MText"), 0);
}

// Small helpers each create a control, give it its id, append it to the row and, for most kinds,
// connect it. The order of the calls below is therefore the order on the strip, and the id is what
// the handlers and ShowValues later find the control by.
void CMTextDlg::BuildControls() {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(4, 2, 4, 2);
  row->setSpacing(3);
  const auto addEdit = [&](int id, const QString& tip, int width) {
    auto* edit = new QLineEdit(this);
    SetItemId(edit, id);
    edit->setToolTip(tip);
    edit->setFixedWidth(width);
    row->addWidget(edit);
    // textEdited fires for the user's typing but not for setText, unlike textChanged, so filling a
    // field from code is not taken for an entry.
    connect(edit, &QLineEdit::textEdited, this, [this, id] { OnTypedNumber(id); });
    return edit;
  };
  const auto addToggle = [&](int id, const QString& text, const QString& tip) {
    auto* button = new QToolButton(this);
    SetItemId(button, id);
    button->setText(text);
    button->setToolTip(tip);
    button->setCheckable(true);
    row->addWidget(button);
    // clicked arrives after a checkable button has changed its state, so OnToggle can read the new
    // state straight from the button.
    connect(button, &QToolButton::clicked, this, [this, id] { OnToggle(id); });
    return button;
  };
  const auto addButton = [&](int id, const QString& text, const QString& tip, auto action) {
    auto* button = new QToolButton(this);
    SetItemId(button, id);
    button->setText(text);
    button->setToolTip(tip);
    row->addWidget(button);
    connect(button, &QToolButton::clicked, this, action);
  };
  // The program's bitmap buttons; a click does not take the focus, as the
  // strip's other buttons.
  const auto addOwnButton = [&](int id, const QString& caption, const QString& tip,
                                const std::function<void(CButtonEx&)>& setup) {
    auto* button = new CButtonEx(caption, this);
    SetItemId(button, id);
    button->setToolTip(tip);
    button->setFocusPolicy(Qt::TabFocus);
    setup(*button);
    ShowCaptionWithoutBitmap(*button);
    row->addWidget(button);
    return button;
  };
  // These two return the setup step that addOwnButton runs on the new button: one for icon
  // buttons, one for a bare bitmap without caption.
  const auto icon = [](int bitmap, bool flat) {
    return [bitmap, flat](CButtonEx& button) { SetupIconButton(button, bitmap, flat); };
  };
  const auto plainBitmap = [](int bitmap) {
    return [bitmap](CButtonEx& button) {
      button.SetBitmap(bitmap, CButtonEx::kDefaultTransparent);
      button.SetTextStyle(CButtonEx::kNoText);
    };
  };

  auto* font = new QComboBox(this);
  SetItemId(font, kFont);
  QStringList names;
  GetFontsList().GetFontNames(names);
  font->addItems(names);
  font->setToolTip(QStringLiteral("Font"));
  row->addWidget(font);
  // A chosen font is sent at once. textActivated reports choices by the user, so the
  // setCurrentIndex call in ShowValues sends nothing.
  connect(font, &QComboBox::textActivated, this,
          [this](const QString& name) { ApplyText(QStringLiteral("Font=%1").arg(name)); });

  addEdit(kSize, QStringLiteral("Size"), 60);
  addEdit(kAspect, QStringLiteral("Aspect"), 45);
  addEdit(kSlant, QStringLiteral("Slant"), 45);
  addEdit(kAngle, QStringLiteral("Angle"), 50);
  addEdit(kColor, QStringLiteral("Color"), 35);
  auto* colour = new CColourPicker(this);
  SetItemId(colour, kColourPicker);
  row->addWidget(colour);
  connect(colour, &CColourPicker::SelectionConfirmed, this, [this](int number) { OnColourChosen(number); });
  addEdit(kLineType, QStringLiteral("Ltype"), 35);
  addButton(kLineTypePick, QStringLiteral("..."), QStringLiteral("Line types"), [this] { ShowLineTypes(); });
  auto* layer = new QComboBox(this);
  layer->setEditable(true);
  layer->setToolTip(QStringLiteral("Layer"));
  layer->setMinimumContentsLength(8);
  SetItemId(layer, kLayer);
  row->addWidget(layer);
  // A layer can be picked from the list or typed and confirmed with Return; both ways end in
  // OnLayerChosen, which ignores an entry that gives no layer.
  connect(layer, &QComboBox::activated, this, [this] { OnLayerChosen(); });
  connect(layer->lineEdit(), &QLineEdit::returnPressed, this, [this] { OnLayerChosen(); });
  auto* useCurrent = new QCheckBox(QStringLiteral("Use Current Layer"), this);
  SetItemId(useCurrent, kUseCurrentLayer);
  row->addWidget(useCurrent);
  connect(useCurrent, &QCheckBox::clicked, this, [this](bool on) { OnUseCurrentLayer(on); });
  addEdit(kCharSpace, QStringLiteral("Between char space"), 40);
  addEdit(kLineSpace, QStringLiteral("Between line space"), 40);
  addToggle(kLeft, QStringLiteral("L"), QStringLiteral("Left"));
  addToggle(kCenter, QStringLiteral("C"), QStringLiteral("Center"));
  addToggle(kRight, QStringLiteral("R"), QStringLiteral("Right"));
  addToggle(kFull, QStringLiteral("F"), QStringLiteral("Full"));
  addToggle(kBold, QStringLiteral("B"), QStringLiteral("Bold"));
  addToggle(kUnderline, QStringLiteral("U"), QStringLiteral("Underline"));
  CButtonEx* blotOut = addOwnButton(kBlotOut, QStringLiteral("Bo"), QStringLiteral("Blot Out Text Boundary"),
                                    icon(1523, true));
  connect(blotOut, &QAbstractButton::clicked, this, [this] { OnToggle(kBlotOut); });
  addToggle(kFilled, QStringLiteral("Fi"), QStringLiteral("Fill Font"));
  addToggle(kProportional, QStringLiteral("P"), QStringLiteral("Proportional Spacing"));
  auto* explode = new QCheckBox(QStringLiteral("Explode to single text lines"), this);
  SetItemId(explode, kExplode);
  row->addWidget(explode);
  // Flips the program setting directly and sends no setting text, so the running command is not
  // told. ShowValues sets the box from the same value.
  connect(explode, &QCheckBox::clicked, this, [] {
    int& value = GetSettingValues()->TextExplode2;
    value = value == 0 ? 1 : 0;
  });
  const auto onClick = [this](CButtonEx* button, auto action) {
    connect(button, &QAbstractButton::clicked, this, action);
  };
  onClick(addOwnButton(kUndo, QStringLiteral("Undo"), QStringLiteral("Undo"), icon(26417, false)),
          [this] { m_command->EditorUndo(); });
  onClick(addOwnButton(kRedo, QStringLiteral("Redo"), QStringLiteral("Redo"), icon(26418, false)),
          [this] { m_command->EditorRedo(); });
  onClick(addOwnButton(kSelectAll, QStringLiteral("All"), QStringLiteral("Select All"), icon(522, false)),
          [this] { m_command->SelectAll(); });
  onClick(addOwnButton(kClearSelection, QStringLiteral("None"), QStringLiteral("Clear Selection"),
                       icon(526, false)),
          [this] { m_command->ClearSelection(); });
  // Kept as the template has it: hidden and disabled, with no action.
  CButtonEx* options = addOwnButton(kOptions, QStringLiteral("Options..."), QStringLiteral("MText Options"),
                                    [](CButtonEx& button) {
                                      button.SetBitmap(441, CButtonEx::kDefaultTransparent);
                                      button.SetTextStyle(CButtonEx::kCentred);
                                    });
  options->EnableButton(false);
  options->hide();
  onClick(addOwnButton(kFinish, QStringLiteral("OK"), QStringLiteral("Finish text"), plainBitmap(437)),
          [this] { ApplyText(m_pending); });
  onClick(addOwnButton(kHelp, QStringLiteral("?"), QStringLiteral("Help"), plainBitmap(26426)),
          [] { GetDialogHost().ShowContextHelp(CommandIds::kMText); });
  onClick(addOwnButton(kClose, QStringLiteral("X"), QStringLiteral("Close Dialog and MText command"),
                       plainBitmap(26405)),
          [this] { Close(); });
}

// ---- Values

void CMTextDlg::ShowValues() {
  // While this is set OnTypedNumber returns at once, so writing the fields cannot start a new
  // pending value.
  m_showing = true;
  const CTextSettings& s = m_settings;
  if (auto* font = qobject_cast<QComboBox*>(Item(kFont))) {
    // A font named in the record but absent from the list is added, so the box still shows what
    // the text really uses. Without this findText would give -1 and the box would go blank.
    const QString name = s.GetFontName();
    if (font->findText(name) < 0)
      font->addItem(name);
    font->setCurrentIndex(font->findText(name));
  }
  SetItemText(kSize, Number(s.CharSize.cy, 4));
  SetItemText(kAspect, Number(s.GetAspect(), 4));
  SetItemText(kSlant, Number(s.Slant * kDegPerRad, 4));
  SetItemText(kAngle, Number(s.Angle * kDegPerRad, 4));
  // A negative colour index has no number to show and leaves the field blank. OnTypedNumber in
  // turn ignores a blank colour field, so the blank is not read back as colour 0.
  SetItemText(kColor, s.ColorIndex < 0 ? QString() : QString::number(s.ColorIndex));
  SetItemText(kLineType, QString::number(s.LineType));
  if (auto* colour = qobject_cast<CColourPicker*>(Item(kColourPicker)))
    colour->SetupIndexPicker(s.ColorIndex);
  // With "Use Current Layer" on, the box selects the current layer while the record keeps its own
  // layer unchanged.
  if (auto* layer = qobject_cast<QComboBox*>(Item(kLayer)))
    FillTextLayerCombo(*layer, s.Layer, m_useCurrentLayer ? TextDialogCurrentLayer() : s.Layer);
  CheckButton(kUseCurrentLayer, m_useCurrentLayer);
  // Spacings are stored as factors and shown as percentages: 0.25 appears as 25. OnTypedNumber
  // divides by 100 on the way back.
  SetItemText(kCharSpace, Number(s.CharSpacing * 100.0, 2));
  SetItemText(kLineSpace, Number(s.LineSpacing * 100.0, 2));
  // The stored letter may be in either case. Full justification is stored as 'P', not 'F', here
  // and in OnToggle.
  const char just = char(QChar(s.Justification).toUpper().unicode());
  CheckButton(kLeft, just == 'L');
  CheckButton(kCenter, just == 'C');
  CheckButton(kRight, just == 'R');
  CheckButton(kFull, just == 'P');
  CheckButton(kBold, s.Bold != 0);
  CheckButton(kUnderline, s.Underline != 0);
  CheckButton(kBlotOut, s.BlotOut != 0);
  CheckButton(kFilled, s.Filled != 0);
  CheckButton(kProportional, s.Proportional != 0);
  CheckButton(kExplode, GetSettingValues()->TextExplode2 != 0);
  // The space between characters can be edited only while proportional spacing is on; OnToggle
  // keeps the same rule when the button is clicked.
  DisableItem(kCharSpace, s.Proportional == 0);
  m_showing = false;
}

void CMTextDlg::SetPending(const QString& text) {
  m_pending = text;
  // Restarting the timer makes the delay count from the last key. Typing 12 first stores
  // TextSize=1.0000 and then replaces it with TextSize=12.0000; if the second key comes within 500
  // ms, only the latter is sent.
  StopTimer(kApplyTimer);
  StartTimer(kApplyTimer, kApplyDelayMs);
}

// Runs after each keystroke, so it sees half-typed numbers. Sizes, angles and spacings wait for
// the timer; colour and line type go out at once, so typing 12 there sends 1 and then 12.
void CMTextDlg::OnTypedNumber(int id) {
  if (m_showing)
    return;
  const QString typed = GetItemText(id);
  double value = 0.0;
  if (!ReadTypedNumber(typed, value))
    return;
  switch (id) {
    case kSize:
      // A size near zero is not queued. On the way to 0.5 the entry passes through 0, which must
      // not reach the text. The aspect below has the same guard with a larger limit.
      if (std::fabs(value) > 0.0001)
        SetPending(QString::asprintf("%s=%1.4lf", "TextSize", value));
      break;
    case kAspect:
      if (std::fabs(value) > 0.01)
        SetPending(QString::asprintf("%s=%1.4lf", "TextAspect", value));
      break;
    case kSlant:
      SetPending(QString::asprintf("%s=%1.4lf", "TextSlant", value));
      break;
    case kAngle:
      // The angle goes out in radians with seven decimals, so 90 becomes TextAngle=1.5707963. The
      // slant above is sent as typed.
      SetPending(QString::asprintf("%s=%1.7lf", "TextAngle", value / kDegPerRad));
      break;
    case kCharSpace:
      // The field holds a percentage and the setting a factor: 25 is sent as TextBtwnSpace=0.2500.
      SetPending(QString::asprintf("%s=%1.4lf", "TextBtwnSpace", value / 100.0));
      break;
    case kLineSpace:
      SetPending(QString::asprintf("%s=%1.4lf", "TextLineSpace", value / 100.0));
      break;
    case kColor:
      // ReadTypedNumber reads a blank field as 0, which is a valid index here, so the blank is
      // excluded by name; clearing the field to type a new number would otherwise send 0.
      // Fractions are cut off: 7.9 gives 7.
      if (value >= 0.0 && value <= 255.0 && !typed.trimmed().isEmpty()) {
        if (auto* colour = qobject_cast<CColourPicker*>(Item(kColourPicker)))
          colour->SetupIndexPicker(int(value));
        ApplyText(QString::asprintf("%s=%d", "TextColor", int(value)));
      }
      break;
    case kLineType:
      if (value >= 0.0 && value <= 255.0 && !typed.trimmed().isEmpty())
        ApplyText(QString::asprintf("%s=%d", "TextLType", int(value)));
      break;
    default:
      break;
  }
}

void CMTextDlg::OnLayerChosen() {
  auto* combo = qobject_cast<QComboBox*>(Item(kLayer));
  // A negative answer covers both a missing box and an entry that names no layer; the switch and
  // the record then stay as they were.
  const int layer = combo ? TextLayerComboLayer(*combo) : -1;
  if (layer < 0)
    return;
  // A chosen layer is no longer the current one.
  m_useCurrentLayer = false;
  // The member and the program setting are two copies of one switch and are changed together, here
  // and in OnUseCurrentLayer.
  GetSettingValues()->UseCurrentLayerForText = 0;
  CheckButton(kUseCurrentLayer, 0);
  ApplyText(QString::asprintf("%s=%d", "TextLayer", layer));
}

void CMTextDlg::OnUseCurrentLayer(bool on) {
  auto* combo = qobject_cast<QComboBox*>(Item(kLayer));
  if (combo == nullptr)
    return;
  if (on) {
    // Keeps the layer the box shows now, so that switching off again can bring it back. If the
    // toolbar opened with the switch on, nothing was remembered and switching off leaves the box
    // alone. Neither way touches the record's layer or sends a setting text.
    m_rememberedLayer = TextLayerComboLayer(*combo);
    FillTextLayerCombo(*combo, m_settings.Layer, TextDialogCurrentLayer());
  } else if (m_rememberedLayer != kNoLayer) {
    FillTextLayerCombo(*combo, m_settings.Layer, m_rememberedLayer);
  }
  m_useCurrentLayer = on;
  // The commit takes the text layer through this switch.
  GetSettingValues()->UseCurrentLayerForText = on ? 1 : 0;
}

void CMTextDlg::OnColourChosen(int number) {
  SetItemText(kColor, QString::number(number));
  // Uses the same key as a typed colour, so the command need not know which control the number
  // came from.
  ApplyText(QString::asprintf("%s=%d", "TextColor", number));
}

void CMTextDlg::ShowLineTypes() {
  QMenu menu(this);
  const CLinetypeMgr& linetypes = GetDrawObjectContext().GetLinetypeMgr();
  for (int index = 0; index < linetypes.GetCount(); ++index) {
    QAction* action = menu.addAction(QStringLiteral("%1  %2").arg(index).arg(linetypes.GetName(index)));
    // The label mixes number and name, so the index travels in the action's data and is read from
    // there after the pick.
    action->setData(index);
    action->setCheckable(true);
    action->setChecked(index == m_settings.LineType);
  }
  QWidget* button = Item(kLineTypePick);
  // exec waits until the menu closes and returns null when it is dismissed, in which case nothing
  // changes. The menu opens under the button, or at the pointer if the button is not found.
  const QAction* chosen = menu.exec(button ? button->mapToGlobal(QPoint(0, button->height())) : QCursor::pos());
  if (chosen != nullptr)
    ChooseLineType(chosen->data().toInt());
}

void CMTextDlg::ChooseLineType(int index) {
  SetItemText(kLineType, QString::number(index));
  ApplyText(QString::asprintf("%s=%d", "TextLType", index));
}

void CMTextDlg::OnToggle(int id) {
  // The click has already flipped the button, so this is the wanted state, and flag() turns it
  // into text such as the key TextBold followed by "=" and the on or off word.
  const bool on = IsButtonChecked(id);
  const auto flag = [on](const char* key) {
    return QStringLiteral("%1=%2").arg(QLatin1String(key), OnOffText(on));
  };
  switch (id) {
    case kLeft:
    case kCenter:
    case kRight:
    case kFull: {
      const char letter = id == kLeft ? 'L' : id == kCenter ? 'C' : id == kRight ? 'R' : 'P';
      // The four buttons act as one group. A click on the one already down would release it, so
      // the clicked button is set again along with clearing the others.
      for (const int other : {kLeft, kCenter, kRight, kFull})
        CheckButton(other, other == id);
      ApplyText(QString::asprintf("%s=%c", "TextJust", letter));
      break;
    }
    case kBold:
      ApplyText(flag("TextBold"));
      break;
    case kUnderline:
      ApplyText(flag("TextUnderline"));
      break;
    case kBlotOut:
      ApplyText(flag("TextBlotOut"));
      break;
    case kFilled:
      // Filled characters are only seen with the filled display on.
      if (on)
        GetSettingValues()->FilledFontDisplay = 1;
      ApplyText(flag("TextFilled"));
      break;
    case kProportional:
      DisableItem(kCharSpace, !on);
      ApplyText(flag("TextProportional"));
      break;
    default:
      break;
  }
}

void CMTextDlg::ApplyText(const QString& text) {
  // An empty text means "take what the fields show". Only size, angle and slant are read, and the
  // command hears nothing.
  if (text.isEmpty()) {
    double value = 0.0;
    // A zero size is refused and the old one kept. The width follows from the aspect: size 2 with
    // aspect 0.8 gives 1.6 by 2. Angle and slant below accept 0, so a blank field there sets them
    // to 0.
    if (ReadTypedNumber(GetItemText(kSize), value) && value != 0.0)
      m_settings.CharSize = CFSize(value * m_settings.GetAspect(), value);
    if (ReadTypedNumber(GetItemText(kAngle), value))
      m_settings.Angle = value / kDegPerRad;
    if (ReadTypedNumber(GetItemText(kSlant), value))
      m_settings.Slant = value / kDegPerRad;
    return;
  }
  // The record is updated before the command is told, so a command that asks GetSettings while
  // handling the text already finds the new value.
  ReadTextSettingsLine(*GetSettingValues(), m_settings, text);
  m_command->OnSettingText(text);
}

// ---- Timers, keys and closing

void CMTextDlg::OnTimer(int id) {
  if (id != kApplyTimer) {
    CDialogEx::OnTimer(id);
    return;
  }
  ApplyPending();
}

void CMTextDlg::ApplyPending() {
  // The timer is stopped here too because ApplyPending may be called directly, before the timer
  // has run out.
  StopTimer(kApplyTimer);
  // The text is copied and the slot cleared before it is applied. Whatever the command does in
  // response then finds nothing waiting, and the value is not sent twice.
  const QString text = m_pending;
  m_pending.clear();
  if (!text.isEmpty())
    ApplyText(text);
}

void CMTextDlg::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // Enter hands the typed value on almost at once.
    StopTimer(kApplyTimer);
    // If no value is waiting, the tick finds an empty text and does nothing. The event is accepted
    // and not passed on, so the base class does not act on Enter as well.
    StartTimer(kApplyTimer, 10);
    event->accept();
    return;
  }
  CDialogEx::keyPressEvent(event);
}

void CMTextDlg::closeEvent(QCloseEvent* event) {
  // A close asked for from outside is refused and becomes a cancel of the command; the toolbar
  // goes away once CloseAndSave has set m_closing.
  if (!m_closing) {
    event->ignore();
    Close();
    return;
  }
  CDialogEx::closeEvent(event);
}

void CMTextDlg::Close() {
  // The command discards the text and closes the toolbar as it ends.
  m_command->OnNotifyText(QStringLiteral("Cancelled"));
  m_command->PostCancelCommand();
}
