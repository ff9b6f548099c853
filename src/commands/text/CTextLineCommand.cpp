// The text line commands: the typed text lives on the command line and in the
// text line being typed, which is drawn in exclusive-or after every key and
// handed to the drawing when the command ends (TL, TA) or at once (TP).
#include "commands/text/CTextLineCommand.h"

#include "app/DrawingDocument.h"
#include "app/DrawingTransaction.h"
#include "commands/CommandView.h"
#include "config/AngleTexts.h"
#include "config/Settings.h"
#include "config/DimSettings.h"
#include "config/LengthUnits.h"
#include "config/Palette.h"
#include "config/ValueText.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "drawing/CUndoManager.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "entities/CTextLine.h"
#include "entities/DimensionCapable.h"
#include "geometry/CFTransform.h"
#include "geometry/GeomConstants.h"
#include "commands/CMacroProcessor.h"
#include "platform/MessageBoxService.h"
#include "util/EntityTypeCodes.h"

#include <cmath>

// Lets the user type text directly at a point in the drawing. A point fixes the start of the line,
// keys run through OnChar and TakeRawKey to UpdateDisplay, which shows the result, and CommitText
// turns it into drawing objects. m_typedText holds the lines joined by breaks, while m_currentLine
// and the input field hold the last one, so code that changes one must bring the others along.
// Append and place are the same machine with flags set in their constructors. Caret and text image
// are exclusive-or drawings, so each must be erased before what it shows changes.
IMPLEMENT_SERIAL(CTextLineCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextAppendCommand, CTextLineCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CTextPlaceCommand, CTextLineCommand, 1, ClassCategory::plain);

namespace {

constexpr unsigned kTextKeyBackspace = 8;
constexpr unsigned kTextKeyDeleted = 7;  // the Delete key's stand-in
constexpr unsigned kTextKeyEnter = 13;
constexpr unsigned kTextKeyEscape = 27;
constexpr unsigned kTextKeyEnd = 35;
constexpr unsigned kTextKeyUp = 38;
constexpr unsigned kTextKeyDown = 40;
constexpr QChar kTextLineBreak(u'\r');

// The angle is in radians: from (0, 0) with pi/2 and length 2 the result is (0, 2).
CFPoint TextStep(const CFPoint& from, double angle, double length) {
  return CFPoint(from.x + std::cos(angle) * length, from.y + std::sin(angle) * length);
}

QString TextAfterLastBreak(const QString& text) {
  // Without a break lastIndexOf gives -1, so the whole text is returned. "A\rB" gives "B", and
  // "A\r" gives an empty string.
  return text.mid(text.lastIndexOf(kTextLineBreak) + 1);
}

QString TextUpToLastBreak(const QString& text) {
  // The counterpart of TextAfterLastBreak: "A\rB" gives "A\r", and a text without a break gives an
  // empty string. The two results together are the full text.
  return text.left(text.lastIndexOf(kTextLineBreak) + 1);
}

// A typed line with "$" is a value or a macro string; quotes keep it literal.
QString ExpandTypedLine(const QString& line) {
  // The size test keeps a lone quote from serving as both the opening and the closing one. '$5' in
  // quotes becomes $5 and is not evaluated.
  if (line.size() >= 2 && line.startsWith(QLatin1Char('\'')) && line.endsWith(QLatin1Char('\'')))
    return line.mid(1, line.size() - 2);
  if (!line.contains(QLatin1Char('$')))
    return line;
  // Works on an upper-case copy, so that a line which cannot be evaluated is returned with the
  // letters as typed.
  QString text = line.toUpper();
  if (text.contains(QLatin1String("$STR")) || text.contains(QLatin1String("$S(")) ||
      text.contains(QLatin1String("$GS("))) {
    GetMacroProcessor().SubstituteVariables(text);
  } else {
    double value = 0.0;
    if (!EvaluateValueText(text, value))
      return line;
  }
  return text.isEmpty() ? line : text;
}

}  // namespace

// ---- Construction and the end

CTextLineCommand::CTextLineCommand() {
  const Settings& settings = *GetSettingValues();
  m_savedTextAngle = settings.TextSettingsRecord.Angle;
  m_savedTextSize = settings.TextSettingsRecord.CharSize;
  m_savedLinetype = settings.LineType;
  m_savedWidth = settings.LineWidth;
  m_savedRubberbandColor = settings.RubberbandColor;
  m_savedTextSettings = settings.TextSettingsRecord;
}

CTextLineCommand::~CTextLineCommand() {
  Settings& settings = *GetSettingValues();
  settings.RubberbandColor = m_savedRubberbandColor;
  settings.LineType = m_savedLinetype;
  settings.LineWidth = m_savedWidth;
  // Angle and size are put back only if the wheel changed them during this command.
  if (m_wheelUsed != 0) {
    settings.TextSettingsRecord.Angle = m_savedTextAngle;
    settings.TextSettingsRecord.CharSize = m_savedTextSize;
  }
  // An appended text borrowed the picked text's settings for this run only.
  if (m_appending != 0)
    settings.TextSettingsRecord = m_savedTextSettings;
}

CTextAppendCommand::CTextAppendCommand() {
  // The first click picks an object instead of setting a point, and the arrow keys may move the
  // start until the first character is typed.
  m_appendPick = 1;
  m_arrowKeys = 1;
}

CTextPlaceCommand::CTextPlaceCommand() {
  m_place = 1;
}

bool CTextLineCommand::Start() {
  Settings& settings = *GetSettingValues();
  // Objects from this index on were added during the command; backspace in the place command must
  // not go below it.
  if (DrawingDocument* document = GetDocument())
    m_objectCountAtStart = document->GetObjectCount();
  m_savedRubberbandColor = settings.RubberbandColor;
  // Yellow on black shows better than white.
  if (settings.BackgroundColor == ColorIndexToRGB(0) && settings.RubberbandColor == ColorIndexToRGB(15))
    settings.RubberbandColor = ColorIndexToRGB(14);
  LoadCurrentProperties();
  m_textLine.reset();
  m_rubberBand = settings.RubberBand;
  // Saved before a pick can overwrite the current text settings, so the destructor can undo the
  // borrowing.
  m_savedTextSettings = settings.TextSettingsRecord;
  ReplayMouseMove();
  return false;
}

// ---- Prompts

QString CTextLineCommand::GetWheelSummary() const {
  const Settings& settings = *GetSettingValues();
  QString size = QString::asprintf("%.4f", settings.WheelIncTextSize);
  // 0.5000 becomes 0.5. For 10.0000 the decimal point stops the loop at "10.", so the zero of 10
  // survives, and the point is removed next.
  while (size.endsWith(QLatin1Char('0')))
    size.chop(1);
  if (size.endsWith(QLatin1Char('.')))
    size.chop(1);
  return QStringLiteral("Ctrl+Wheel Angle = [%1]  Alt+Wheel Scale = [%2]")
      .arg(RadiansToAngleText(WrapAngle(settings.WheelIncTextAngle), true), size);
}

QString CTextLineCommand::GetTitle() const {
  if (m_appendPick != 0)
    return QStringLiteral("Text Append");
  const QString title = m_place != 0 ? QStringLiteral("Text Place") : QStringLiteral("Text Line");
  return title + QStringLiteral("                 (%1)").arg(GetWheelSummary());
}

QString CTextLineCommand::GetPrompt() const {
  if (m_step == 1)
    return QStringLiteral("Enter Text> ") + m_currentLine;
  if (m_appendPick != 0)
    return QStringLiteral("Pick text>") + GetInputText();
  return QStringLiteral("Enter Placement point> ") + GetInputText();
}

QString CTextLineCommand::GetOptionLine() const {
  if (m_step != 1)
    return QStringLiteral("[Hint:] Use S2 to center text in a box");
  if (m_typedText.contains(kTextLineBreak))
    return QStringLiteral("[ESC]=complete");
  if (m_appending != 0 && m_typedText.isEmpty())
    return QStringLiteral("Use [Up/Down] arrows to move cursor");
  return {};
}

bool CTextLineCommand::GetLineCount(int& count) const {
  QString text = m_typedText;
  while (!text.isEmpty() && text.back().isSpace())
    text.chop(1);
  // Breaks inside the text separate lines, so "A\rB" gives 2, and empty text gives 1.
  count = int(text.count(kTextLineBreak)) + 1;
  return true;
}

// ---- The text line, the caret and the rubber band

void CTextLineCommand::BuildTextLine(const CFPoint& point) {
  // An existing text line keeps its text and only takes the current settings and the new point.
  // After CommitText there is none, and a new one is made.
  const Settings& settings = *GetSettingValues();
  CTextSettings record = settings.TextSettingsRecord;
  const double height = record.CharSize.cy;
  const double aspect = record.GetAspect();
  // The aspect is worked into the width and then set to 1, so it is not applied twice. Height 2
  // with aspect 0.5 gives width 1.
  record.CharSize = CFSize(height * aspect, height);
  record.Aspect = 1.0;
  record.Justification = char(QChar(record.Justification).toUpper().unicode());
  const int layer = GetTextLayer(*GetSettingValues());
  // The picked object's width counts only while m_appendPick is set, which is why OnPointInput
  // clears that flag after this call.
  const int width = m_appendPick != 0 ? int(m_pickedWidth) : GetWidth();
  const QString text = m_place != 0 ? QString() : QStringLiteral("  ");
  if (!m_textLine)
    m_textLine = std::make_unique<CTextLine>(text, record.GetFontName(), layer, record.ColorIndex,
                                             CFSize(height, height), record.Angle, point);
  record.Layer = layer;
  m_textLine->SetSettings(record);
  m_textLine->SetVertex(0, point);
  m_textLine->SetEditing(true);
  m_textLine->SetWidth(width);
  m_textLine->SetLineType(record.LineType);
  m_textLine->SetColorIndex(record.ColorIndex);
  m_textLine->SetLayer(layer);
  // The line counts as not drawn, so a caller must erase a visible image before coming here;
  // otherwise it would stay on the screen.
  m_rubberShown = false;
}

void CTextLineCommand::ShowCaret(const CFPoint& point) {
  CommandView* view = GetCommandView();
  const Settings& settings = *GetSettingValues();
  const double height = settings.TextSettingsRecord.CharSize.cy;
  const double up = settings.TextSettingsRecord.Angle + kPi / 2.0;
  // The old caret is erased with the place and height it was drawn with, not with the current
  // ones, since the text height may have changed in between.
  if (view && m_caretShown)
    view->XorLine(m_caretShownAt, TextStep(m_caretShownAt, up, m_caretShownHeight), settings.RubberbandColor);
  m_caretShown = false;
  m_caretPoint = point;
  // While a pick is awaited the point is remembered but no caret is drawn.
  if (m_appendPick != 0) {
    m_caretHidden = 1;
    return;
  }
  if (m_caretHidden != 0 || !view)
    return;
  view->XorLine(point, TextStep(point, up, height), settings.RubberbandColor);
  m_caretShown = true;
  m_caretShownAt = point;
  m_caretShownHeight = height;
}

// Besides erasing, this blocks the caret: ShowCaret then only records its point until someone sets
// m_caretHidden back to 0. That is why the callers clear the flag just before ShowCaret.
void CTextLineCommand::HideCaret() {
  if (m_caretShown) {
    if (CommandView* view = GetCommandView()) {
      const Settings& settings = *GetSettingValues();
      const double up = settings.TextSettingsRecord.Angle + kPi / 2.0;
      view->XorLine(m_caretShownAt, TextStep(m_caretShownAt, up, m_caretShownHeight),
                    settings.RubberbandColor);
    }
  }
  m_caretShown = false;
  m_caretHidden = 1;
}

void CTextLineCommand::DrawRubberBand() {
  // An image already shown must not be drawn again, since a second exclusive-or would remove it.
  if (m_rubberBand == 0 || m_rubberShown || !m_textLine)
    return;
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray objects;
    objects.Add(m_textLine.get());
    view->XorObjects(objects, GetIdentityMatrix(), false);
  }
  m_rubberShown = true;
}

void CTextLineCommand::EraseRubberBand() {
  if (m_rubberBand == 0 || !m_rubberShown)
    return;
  // While a text is being carried to a new place there is no caret to hide, so its flag stays as
  // it is.
  if (m_repositioning == 0)
    HideCaret();
  // Cleared even when the text line is gone, so that the next line starts as not drawn.
  m_rubberShown = false;
  if (!m_textLine)
    return;
  if (CommandView* view = GetCommandView()) {
    CDrawObjectPtrArray objects;
    objects.Add(m_textLine.get());
    view->XorObjects(objects, GetIdentityMatrix(), false);
  }
}

void CTextLineCommand::OnViewWillRepaint() {
  // Both images go before the picture is painted over and come back after it.
  const bool hidden = m_caretHidden != 0;
  // Both calls may set m_caretHidden. The value from before is put back afterwards, so OnViewPaint
  // can tell whether the caret should return.
  EraseRubberBand();
  HideCaret();
  m_caretHidden = hidden ? 1 : 0;
}

void CTextLineCommand::OnViewPaint(CWorldDC& dc) {
  CCommand::OnViewPaint(dc);
  // The placeholder blanks of an empty line are not drawn; the text image returns only if
  // something was typed or is being carried.
  if (m_textLine && (m_repositioning != 0 || (m_step == 1 && !m_typedText.isEmpty())))
    DrawRubberBand();
  if (m_caretHidden == 0 && (m_step == 1 || m_appending != 0))
    ShowCaret(m_caretPoint);
}

void CTextLineCommand::GetPreviewObjects(CDrawObjectPtrArray& objects) {
  if (m_textLine)
    objects.Add(m_textLine.get());
}

// ---- Points and the cursor

CCommandResult CTextLineCommand::OnPointInput(const CFPoint& point) {
  if (m_appendPick != 0) {
    if (NextStep() != 0)
      return {};
    CommandView* view = GetCommandView();
    CDrawObject* picked =
        view ? view->FindObject(point, {EntityType::kTextLine, EntityType::kLeader, EntityType::kLinearDimension,
                                        EntityType::kAngularDimension, EntityType::kRadialDimension,
                                        EntityType::kDiameterDimension})
             : nullptr;
    const IDimensionObject* dimension = picked ? picked->AsDimension() : nullptr;
    // A miss ends the command. Past this test an object that is not a text line has a dimension
    // interface, which the leader branch below relies on.
    if (picked == nullptr || (dimension == nullptr && picked->GetTypeCode() != EntityType::kTextLine)) {
      BeepUnlessExpert(0);
      return CCommandResult(CCommandResult::kDone);
    }
    // The picked settings have to be current before BuildTextLine reads them.
    TakePickedSettings(*picked);
    m_caretHidden = 0;
    BuildTextLine(CFPoint());
    m_appendPick = 0;
    const CFPoint start = dimension ? dimension->GetNextLinePoint()
                                    : static_cast<CTextLine*>(picked)->GetNextLinePoint();
    if (picked->GetTypeCode() == EntityType::kLeader)
      m_textLine->SetJustification(char(dimension->GetDimSettings().LeaderTextJust));
    // Typing starts where the picked object's next line would be. The picked object itself is not
    // extended; CommitText adds a separate text.
    m_textLine->SetVertex(0, start);
    m_lineStart = start;
    ShowCaret(start);
    m_appending = 1;
    return {};
  }
  if (m_step == 0) {
    if (m_repositioning != 0)
      EraseRubberBand();
    else
      HideCaret();
    if (CommandView* view = GetCommandView())
      view->HideCursorMarks();
    m_caretHidden = 0;
    BuildTextLine(point);
    m_lineStart = point;
    ShowCaret(point);
    NextStep();
    if (m_repositioning != 0) {
      m_repositioning = 0;
      // Tells UpdateDisplay that this text was only moved, so the place command does not commit it
      // as newly typed. The carried string becomes the typed text again before the display is
      // updated.
      m_carriedRestore = 1;
      m_typedText = m_carriedText;
      m_currentLine = TextAfterLastBreak(m_typedText);
      SetInputText(m_currentLine, true);
      UpdateDisplay();
    }
    return {};
  }
  // A click while typing: the finished lines stay, the unfinished one moves on.
  if (m_typedText.isEmpty())
    HideCaret();
  // The image goes while m_textLine still holds the text that was drawn, because CommitAndMove
  // gives that object away or changes it.
  EraseRubberBand();
  CommitAndMove(point);
  return {};
}

void CTextLineCommand::CommitAndMove(const CFPoint& point) {
  const qsizetype lastBreak = m_typedText.lastIndexOf(kTextLineBreak);
  // With "A\rB\rC" the lines "A" and "B" are committed and "C" is carried on. The rest is copied
  // first because CommitText clears m_typedText. Without a break nothing is committed and the
  // whole text is carried.
  if (lastBreak > 0) {
    const QString rest = m_typedText.mid(lastBreak + 1);
    m_typedText.truncate(lastBreak + 1);
    CommitText();
    m_typedText = rest;
  }
  m_caretHidden = 0;
  m_repositioning = 1;
  SetStep(0);
  BuildTextLine(point);
  // During the move the string lives in m_carriedText only and m_typedText stays empty, until the
  // next point brings it back.
  m_carriedText = m_typedText;
  m_typedText.clear();
  m_textLine->SetText(m_carriedText.isEmpty() ? QStringLiteral("  ") : m_carriedText);
  SetInputText(QString(), true);
  m_currentLine.clear();
  DrawRubberBand();
}

void CTextLineCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (m_repositioning != 0 && m_textLine) {
    EraseRubberBand();
    CTextSettings record = GetSettingValues()->TextSettingsRecord;
    // The current settings are applied at each move, so changes made meanwhile show up, but the
    // layer remains the one BuildTextLine chose.
    record.Layer = m_textLine->GetSettings().Layer;
    m_textLine->SetSettings(record);
    m_textLine->SetVertex(0, point);
    DrawRubberBand();
  } else if (m_step == 0) {
    ShowCaret(point);
  }
}

// ---- Keys

bool CTextLineCommand::OnKeyDown(unsigned key) {
  if (m_step == 1 && m_repositioning == 0 && IsNavigationKeyConsumed(key))
    return true;
  return CCommand::OnKeyDown(key);
}

bool CTextLineCommand::IsNavigationKeyConsumed(unsigned key) {
  // Keys 35 to 40 are swallowed as long as arrow keys are allowed, though only up and down do
  // anything, and only before text exists.
  if (m_arrowKeys == 0 || !m_textLine || key < kTextKeyEnd || key > kTextKeyDown)
    return false;
  if ((key == kTextKeyUp || key == kTextKeyDown) && m_typedText.isEmpty()) {
    const CTextSettings& record = GetSettingValues()->TextSettingsRecord;
    const double step = record.CharSize.cy * record.LineSpacing;
    HideCaret();
    // With character height 2 and line spacing 1.5 the start moves by 3.
    const CFPoint moved = TextStep(m_textLine->Vertex(0), key == kTextKeyUp ? kPi / 2.0 : -kPi / 2.0, step);
    m_textLine->SetVertex(0, moved);
    m_lineStart = moved;
    m_caretHidden = 0;
    ShowCaret(moved);
  }
  return true;
}

bool CTextLineCommand::OnChar(unsigned character) {
  if (m_step == 0 || m_repositioning != 0)
    return false;
  return TakeRawKey(character);
}

bool CTextLineCommand::TakeRawKey(unsigned key) {
  // The first character ends the arrow key phase for good.
  m_arrowKeys = 0;
  if (m_appending != 0) {
    HideCaret();
  }
  bool escape = key == kTextKeyEscape;
  bool enter = key == kTextKeyEnter;
  if (key == kTextKeyBackspace || key == kTextKeyDeleted) {
    OnBackspace();
    QString input = GetInputText();
    if (key == kTextKeyBackspace)
      input.chop(1);
    SetInputText(input, false);
    // Tested before the fields are rebuilt, so m_currentLine is still the line before this key.
    // Deleting the only letter of a line therefore just empties it; the next backspace joins it to
    // the line above.
    const bool atLineStart = GetInputText().isEmpty() && m_typedText.endsWith(kTextLineBreak) &&
                             m_currentLine.isEmpty() && key == kTextKeyBackspace && m_place == 0;
    m_typedText = TextUpToLastBreak(m_typedText) + input;
    m_currentLine = input;
    if (atLineStart) {
      JoinLastLines();
      return true;
    }
    m_backspaceFlag = 1;
    UpdateDisplay();
    return true;
  }
  if (escape) {
    // Escape gives up the unfinished line and keeps the finished ones: "A\rB" becomes "A\r", and a
    // lone "B" becomes empty, so nothing of it is committed.
    if (!m_typedText.endsWith(kTextLineBreak))
      m_typedText = TextUpToLastBreak(m_typedText);
    EndAfterInput(QString(), 1);
    return true;
  }
  if (enter) {
    // ExpandLines also appends the break that this Enter stands for, so it must run before the
    // display is updated.
    ExpandLines();
    m_currentLine.clear();
    SetInputText(QString(), true);
    m_enterFlag = 1;
    UpdateDisplay();
    DrawRubberBand();
    return true;
  }
  // Control characters other than tab are consumed without entering the text.
  if (key < 32 && key != 9)
    return true;
  const QString input = GetInputText() + QChar(char16_t(key));
  SetInputText(input, false);
  m_typedText = TextUpToLastBreak(m_typedText) + input;
  m_currentLine = input;
  OnTextInput(m_typedText);
  return true;
}

void CTextLineCommand::JoinLastLines() {
  // Backspace at the start of a line joins it to the line above.
  EraseRubberBand();
  // "A\rB\r" becomes "A\rB", and "B" returns to the input field to be edited further.
  m_typedText.chop(1);
  m_currentLine = TextAfterLastBreak(m_typedText);
  SetInputText(m_currentLine, true);
  if (m_textLine) {
    m_textLine->SetText(m_typedText.isEmpty() ? QStringLiteral("  ") : m_typedText);
    m_textLine->ResetLayout();
  }
  DrawRubberBand();
}

void CTextLineCommand::ExpandLines() {
  const QStringList lines = m_typedText.split(kTextLineBreak);
  QString rebuilt;
  for (qsizetype i = 0; i < lines.size(); ++i) {
    rebuilt += ExpandTypedLine(lines[i]);
    // The last line gets a break too, which opens the new line: "A\rB" becomes "A\rB\r". The place
    // command moves its start point instead and stores no breaks.
    if (m_place == 0)
      rebuilt += kTextLineBreak;
  }
  if (!rebuilt.isEmpty())
    m_typedText = rebuilt;
}

bool CTextLineCommand::OnTextInput(const QString& input) {
  if (m_step == 0 && m_repositioning == 0)
    return CCommand::OnTextInput(input);
  if (m_step == 0)
    return false;
  // TakeRawKey has already put its character into m_typedText and passes that same string, so it
  // is not added twice. Other input is appended here.
  if (input != m_typedText) {
    m_typedText += input;
    m_currentLine += input;
  }
  UpdateDisplay();
  if (m_waitingForUser == 0)
    EndTextInput(input, 1);
  return true;
}

void CTextLineCommand::UpdateDisplay() {
  // Normally the whole text is redrawn as one image. The place command instead commits what was
  // typed at once and moves the caret on, so each character becomes its own object.
  if (m_place == 0) {
    HideCaret();
    EraseRubberBand();
    if (!m_textLine)
      BuildTextLine(CFPoint());
    m_textLine->SetText(m_typedText.isEmpty() ? QStringLiteral("  ") : m_typedText);
    m_textLine->ResetLayout();
    DrawRubberBand();
  } else {
    HideCaret();
    const Settings& settings = *GetSettingValues();
    const double angle = settings.TextSettingsRecord.Angle;
    CFPoint point = m_caretPoint;
    if (m_enterFlag != 0) {
      // Down is at a right angle to the text direction. At angle 0 with height 2 and spacing 1.5,
      // a start of (0, 0) becomes (0, -3).
      m_lineStart =
          TextStep(m_lineStart, angle - kPi / 2.0,
                   settings.TextSettingsRecord.CharSize.cy * settings.TextSettingsRecord.LineSpacing);
      point = m_lineStart;
      if (m_textLine)
        m_textLine->SetVertex(0, point);
      m_typedText.clear();
    } else if (m_carriedRestore == 0 || m_backspaceFlag != 0) {
      if (m_textLine)
        m_textLine->SetVertex(0, m_caretPoint);
      // This gives the text line away, so the next position is worked out from the copied point
      // and BuildTextLine makes a new line there.
      CommitText();
      const double width = settings.TextSettingsRecord.CharSize.cx;
      point = TextStep(point, angle, m_backspaceFlag != 0 ? -width : width);
      BuildTextLine(point);
    } else if (m_textLine) {
      point = m_textLine->Vertex(0);
    }
    m_caretHidden = 0;
    ShowCaret(point);
  }
  // The flags describe a single key or click and must not carry over to the next update.
  m_backspaceFlag = 0;
  m_enterFlag = 0;
  m_carriedRestore = 0;
}

void CTextPlaceCommand::OnBackspace() {
  DrawingDocument* document = GetDocument();
  if (!document)
    return;
  const CDrawObjectArray& objects = document->GetObjects();
  // Runs from the newest object back to the first one not erased. If that one was there before the
  // command started, nothing typed is left to take back.
  for (int i = int(objects.GetSize()) - 1; i >= 0; --i) {
    CDrawObject* object = objects[i];
    if (object->IsErased())
      continue;
    if (i < m_objectCountAtStart)
      return;
    HideCaret();
    // Set one character width past the removed character, because UpdateDisplay then steps back by
    // that width. A character at (3, 0) with width 1 puts the caret at (4, 0), and it ends at (3,
    // 0). The position is read before the undo, while the object still exists.
    m_caretPoint = TextStep(object->Vertex(0), GetSettingValues()->TextSettingsRecord.Angle,
                            GetSettingValues()->TextSettingsRecord.CharSize.cx);
    if (CommandView* view = GetCommandView())
      view->OnUndo(false);
    m_caretHidden = 0;
    ShowCaret(m_caretPoint);
    return;
  }
}

// ---- The wheel

double CTextLineCommand::GetWheelSizeStep() const {
  return GetWheelIncTextSize(*GetSettingValues());
}

bool CTextLineCommand::OnWheelModifier(const WheelInput& wheel) {
  Settings& settings = *GetSettingValues();
  CTextSettings& record = settings.TextSettingsRecord;
  if (wheel.shift && wheel.ctrl) {
    record.Angle = 0.0;
    // Changes the step, not the text: one degree per notch, converted to radians.
    settings.WheelIncTextAngle += (wheel.delta > 0 ? 1.0 : -1.0) / kDegPerRad;
    return true;
  }
  if (wheel.shift && wheel.alt) {
    if (wheel.delta > 0)
      settings.WheelIncTextSize += 1.0;
    else if (settings.WheelIncTextSize - 1.0 > 0.0)
      settings.WheelIncTextSize -= 1.0;
    return true;
  }
  if (!wheel.ctrl && !wheel.alt)
    return false;
  if (wheel.ctrl && wheel.alt)
    return true;
  // From here on angle or size may change, so the destructor is told to restore them.
  m_wheelUsed = 1;
  if (m_typedText.isEmpty())
    HideCaret();
  // The old image must go before the size or angle of the text line changes.
  EraseRubberBand();
  if (wheel.alt) {
    const double step = GetWheelSizeStep();
    const double aspect = record.GetAspect();
    double height = record.CharSize.cy + (wheel.delta > 0 ? step : -step);
    // The height never falls below one step: with height 0.5 and step 0.5, turning down leaves
    // 0.5. The width follows by the aspect read beforehand.
    if (height < step)
      height = step;
    record.CharSize = CFSize(height * aspect, height);
    if (m_textLine && (m_repositioning != 0 || m_step != 0))
      m_textLine->SetTextSize(record.CharSize);
    ShowPromptMessage(QStringLiteral("Text Height = [%1]").arg(DistanceToText(height, true)));
  } else {
    record.Angle = WrapAngle(record.Angle +
                             (wheel.delta > 0 ? settings.WheelIncTextAngle : -settings.WheelIncTextAngle));
    if (m_textLine)
      m_textLine->SetAngle(record.Angle);
    ShowPromptMessage(QStringLiteral("Text Angle = [%1]").arg(RadiansToAngleText(record.Angle, true)));
  }
  // A text being typed is redrawn in place; otherwise the carried text or the caret is brought
  // back at the cursor.
  if (m_repositioning == 0 && m_step != 0 && !m_typedText.isEmpty()) {
    DrawRubberBand();
  } else {
    m_caretHidden = 0;
    ReplayMouseMove();
    if (m_step != 0)
      ShowCaret(m_caretPoint);
  }
  return true;
}

// ---- Committing

void CTextLineCommand::TakePickedSettings(CDrawObject& object) {
  // Kept apart from the text settings, for BuildTextLine to use as the pen width of the appended
  // text.
  m_pickedWidth = object.GetWidth();
  const IDimensionObject* dimension = object.AsDimension();
  if (dimension == nullptr) {
    object.MakeCurrent();
    return;
  }
  // A dimension's lettering becomes the current text's.
  const DimSettings& lettering = dimension->GetDimSettings();
  CTextSettings& text = GetSettingValues()->TextSettingsRecord;
  text.ColorIndex = lettering.DimColor;
  int layer = lettering.DimLayer;
  // New text must not land on a locked layer, so an unlocked one is used instead, and the user is
  // told if layer zero had to be unlocked for that.
  if (CLayerTable* layers = GetLayerTable(); layers && layers->IsLocked(layer)) {
    bool unlockedZero = false;
    layer = layers->FirstUnlockedLayer(&unlockedZero);
    if (unlockedZero)
      ShowMessageBox(LayerZeroUnlockedMessage(), MB_OK);
  }
  text.Layer = layer;
  if (lettering.DimTextBold != 0)
    text.Bold = CTextLine::kBoldPenWidth;
  text.Slant = lettering.DimTextSlant;
  // Size 3 with aspect 0.8 gives characters 2.4 wide and 3 high.
  text.CharSize = CFSize(lettering.DimTextAspect * lettering.DimTextSize, lettering.DimTextSize);
  text.SetFontName(lettering.GetFontName());
  text.Filled = lettering.DimTextFilled;
  text.BlotOut = lettering.DimBlotOut;
  text.BlotOutColor = lettering.DimAuxiliary;
  const IDimensionObject::LetteringText stance = dimension->GetLetteringText();
  if (stance.appendJustified)
    text.Justification = GetSettingValues()->TextAppendDimJustification;
  text.Angle = stance.angle;
  // Written to the saved copy, which the destructor puts back, so this value outlasts the command.
  if (stance.takesLineSpacing)
    m_savedTextSettings.LineSpacing = lettering.DimTextLineSpacing;
}

bool CTextLineCommand::CommitText() {
  if (!m_textLine)
    return false;
  // Returns true only when an object was added. An insertion point that is infinite or not a
  // number would put an unusable object into the drawing, so the text is dropped with a message.
  const CFPoint insertion = m_textLine->Vertex(0);
  if (!std::isfinite(insertion.x) || !std::isfinite(insertion.y)) {
    m_textLine.reset();
    ShowMessageBox(QStringLiteral("Sorry, bogus text line was created, but not added to the drawing.\n\n"
                                  "Please tell the Trelvar support how it happened."),
                   MB_OK);
    m_typedText.clear();
    return false;
  }
  QString text = m_typedText;
  bool added = false;
  // Without typed text the line is discarded and no undo level is opened.
  if (text.isEmpty()) {
    m_textLine.reset();
    GetMacroProcessor().SetEntryStatus(0);
  } else {
    // Removes only the one break left by the last Enter: "A\r" becomes "A", while "A\r\r" keeps an
    // empty second line.
    if (text.endsWith(kTextLineBreak))
      text.chop(1);
    m_textLine->SetText(text);
    m_textLine->SetEditing(false);
    std::unique_ptr<CTextLine> typed = std::move(m_textLine);
    DrawingTransaction change = BeginChange(kUndoAdd);
    if (GetSettingValues()->TextExplode2 <= 0) {
      change.Add(std::move(typed));
    } else {
      QStringList lines;
      std::vector<CFPoint> anchors;
      typed->GetLinesInWorld(lines, anchors);
      for (qsizetype i = 0; i < lines.size(); ++i) {
        // In explode mode each line with text becomes a clone at its own anchor; empty lines yield
        // no object. All of them share one change and are undone together.
        if (lines[i].isEmpty())
          continue;
        std::unique_ptr<CDrawObject> copy = typed->Clone();
        auto* piece = static_cast<CTextLine*>(copy.get());
        piece->SetText(lines[i]);
        piece->SetVertex(0, anchors[size_t(i)]);
        change.Add(std::move(copy));
      }
    }
    change.Commit();
    CloseEditScope();
    added = true;
    SetMacroLastString(text);
    GetMacroProcessor().SetEntryStatus(0);
  }
  // Everything about the typed text is reset, so a caller that goes on typing has to build a new
  // text line.
  m_textLine.reset();
  m_rubberShown = false;
  m_typedText.clear();
  m_currentLine.clear();
  SetInputText(QString(), false);
  return added;
}

void CTextLineCommand::OnFinish() {
  // Both images are erased before CommitText takes the text line, since erasing needs the object
  // that was drawn.
  HideCaret();
  EraseRubberBand();
  CommitText();
  CCommand::OnFinish();
}

void CTextLineCommand::OnCancel() {
  // The guard keeps a second call from going through the commit again.
  if (m_cancelled != 0)
    return;
  m_cancelled = 1;
  HideCaret();
  // Cancelling still keeps typed text. During a move m_typedText is empty, so the carried line is
  // dropped, while the finished lines were already added by CommitAndMove.
  if (m_step == 1 || m_repositioning != 0) {
    EraseRubberBand();
    CommitText();
  }
  CCommand::OnCancel();
}
