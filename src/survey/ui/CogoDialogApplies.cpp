// The COGO window's Applies: box texts to the window command, box refills
// for the next entry.
#include "survey/ui/CCogoDialog.h"

#include "app/DrawingDocument.h"
#include "commands/CCommandProcessor.h"
#include "commands/CommandHost.h"
#include "config/Settings.h"
#include "config/ValueText.h"
#include "geometry/CFRect.h"
#include "survey/PointNumbers.h"
#include "survey/ui/CCogoWindowCommand.h"
#include "util/CommandIds.h"
#include "util/DelimitedFields.h"
#include "util/UserFeedback.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// The numbers of a list such as "1-10" or "1,3,5"; a text that is no list gives itself, trimmed.
QStringList ExpandCogoNumbers(const QString& text) {
  // A list such as "1,3,5" comes back as the texts "1", "3" and "5", in the order the parser
  // stored them.
  std::vector<uint32_t> values;
  const QString trimmed = text.trimmed();
  QStringList numbers;
  if (ParseNumberList(values, trimmed)) {
    for (const uint32_t value : values)
      numbers << QString::number(value);
    return numbers;
  }
  // Text that does not parse as a list stays one entry, so a single odd point number still reaches
  // the callers. Blank text adds nothing here, and callers must cope with an empty result.
  if (!trimmed.isEmpty())
    numbers << trimmed;
  return numbers;
}

// A box read as a number by the formula service; 0 when empty or unreadable.
double EvaluatedBox(const QString& text) {
  QString evaluated = text.trimmed();
  double value = 0.0;
  // A failed evaluation returns 0.0 whatever was left in value, so the caller cannot tell an
  // unreadable box from a typed 0.
  if (evaluated.isEmpty() || !EvaluateValueText(evaluated, value))
    return 0.0;
  return value;
}

}  // namespace

// The command is started on the dialog's processor before it is handed out. Most Applies hold it
// in a local and reset it before they refill the boxes; ApplyDistDist moves it to m_pending,
// because its result waits for another entry.
std::unique_ptr<CCogoWindowCommand> CCogoDialog::MakeWindowCommand() const {
  auto command = std::make_unique<CCogoWindowCommand>();
  command->StartForWindow(m_processor);
  return command;
}

// Serves numeric boxes that may be left blank, so the command receives "0" and not an empty text.
QString CCogoDialog::BoxOrZero(int box) const {
  const QString text = BoxText(box);
  return text.isEmpty() ? QStringLiteral("0") : text;
}

void CCogoDialog::ApplyMode() {
  // Report mode has nothing to apply, so it leaves before the confirm sound is played.
  if (m_mode == RM)
    return;
  PlayConfirmSound();
  switch (m_mode) {
    case TR:
      ApplyShot(false);
      break;
    case SS:
      ApplyShot(true);
      break;
    case IN:
      ApplyInverse();
      break;
    case PT:
      ApplySurveyPoint();
      break;
    case BB:
      ApplyBearingBearing();
      break;
    case DD:
      // DD and BD share one method that starts the intersection; the record is filled later, in
      // FinishPendingChoice.
      ApplyDistDist(false);
      break;
    case BD:
      ApplyDistDist(true);
      break;
    case SO:
      // SO and ST read the same three boxes, and the flag picks the calculation: true stakes out,
      // false gives station and offset.
      ApplyStakeOutOrOffset(true);
      break;
    case ST:
      ApplyStakeOutOrOffset(false);
      break;
    case CT:
      ApplyTangentCurve();
      break;
    case CR:
      ApplyRadiusCurve();
      break;
    default:
      break;
  }
}

// Box 1 may hold station and backsight as a pair; otherwise box 2 supplies the backsight. After
// the shot the boxes are refilled so the next one can be typed from box 3 on.
void CCogoDialog::ApplyShot(bool sideshot) {
  QString station;
  QString backsight;
  if (!SplitPointPair(BoxText(1), station, backsight)) {
    // Without a pair, the part of box 1 before the first comma is the station, so "12,x" gives
    // "12".
    station = BoxText(1).section(u',', 0, 0).trimmed();
    backsight = BoxText(2).trimmed();
  }
  // The pair is rebuilt from its two parts whichever boxes they came from: station 5 with
  // backsight 4 becomes "5,4". With no backsight the text of box 1 goes through unchanged.
  const QString pair = backsight.isEmpty() ? BoxText(1) : QStringLiteral("%1,%2").arg(station, backsight);
  QString newNumber = BoxText(3);
  CCogoData record;
  std::unique_ptr<CCogoWindowCommand> command = MakeWindowCommand();
  if (command->ShotFromTexts(record, station, newNumber, pair, BoxOrZero(4), BoxOrZero(5), BoxText(6),
                             BoxText(7), sideshot)) {
    // On a traverse the old station becomes the backsight and the new point the station: from 5 to
    // 6, box 1 then shows 6 and box 2 shows 5.
    m_lastBacksight = station;
    station = newNumber;
  } else {
    // Nothing computed: the typed new number stands in box 1.
    m_lastBacksight = backsight;
    station = newNumber;
  }
  // The command ends before NextFreeNumber is asked, so that number is looked up with the shot
  // already finished.
  command.reset();
  FocusBox(3);
  SetBoxText(1, station);
  // Box 2 is left as it stands when there is no backsight to put in it.
  if (!m_lastBacksight.isEmpty())
    SetBoxText(2, m_lastBacksight);
  SetBoxText(3, NextFreeNumber());
}

// Turns the input into a chain of points and inverses each neighbouring pair, so "1-4" runs 1 to
// 2, 2 to 3 and 3 to 4 when all four points exist.
void CCogoDialog::ApplyInverse() {
  QString first;
  QString second;
  if (!SplitPointPair(BoxText(1), first, second)) {
    first = BoxText(1).trimmed();
    second = BoxText(2).trimmed();
    // The search starts at index 1, so a leading plus does not split the text. "4+5" in box 2
    // gives 4 and 5 and overrides what box 1 held.
    if (second.indexOf(u'+', 1) >= 1) {
      first = second.section(u'+', 0, 0).trimmed();
      second = second.section(u'+', 1, 1).trimmed();
    }
  }
  // A colon is accepted as a range sign: "1:10" is read as "1-10".
  first.replace(u':', u'-');
  QStringList numbers = ExpandCogoNumbers(first);
  // Numbers without a point leave the chain, which then bridges the gap: 1-4 without point 3 runs
  // 1 to 2 and 2 to 4.
  if (DrawingDocument* document = Document())
    document->GetSurveyPointIndex().RemoveMissingPointNumbers(document->GetObjectArray(), numbers);
  // Fewer than two numbers make no chain, so the two typed texts are used as they are, without the
  // lookup above.
  if (numbers.size() < 2)
    numbers = QStringList{first, second};
  std::unique_ptr<CCogoWindowCommand> command = MakeWindowCommand();
  QString lastFirst;
  for (qsizetype i = 0; i + 1 < numbers.size(); ++i) {
    CCogoData record;
    command->InverseFromTexts(record, numbers[i], numbers[i + 1]);
    lastFirst = numbers[i];
  }
  command.reset();
  const QString last = numbers.isEmpty() ? QString() : numbers.last();
  SetBoxText(1, last);
  SetBoxText(2, QString());
  m_focusSuppressed = true;
  FocusBox(2);
  // After a chain 1, 2, 3, 4 the last station is 4, while the backsight and the radial start point
  // are both 3.
  m_lastStation = last;
  m_lastBacksight = lastFirst;
  m_radialStartPoint = lastFirst;
}

void CCogoDialog::ApplySurveyPoint() {
  const QString number = BoxText(1).trimmed();
  QString x = BoxText(2);
  QString y = BoxText(3);
  // The boxes follow the order of the labels; the swap puts the values back into x, y order for
  // the command.
  if (m_reverseNorthingEasting)
    std::swap(x, y);
  // A drawing smaller than the zoom limits is shown whole, with room around it.
  DrawingDocument* document = Document();
  // The extents are read before the point is added, because the test further down needs the size
  // the drawing had until then.
  const CFRect before = document ? document->GetExtents() : CFRect();
  CCogoData record;
  std::unique_ptr<CCogoWindowCommand> command = MakeWindowCommand();
  command->SurveyPointFromTexts(record, number, x, y, BoxOrZero(4), BoxText(5));
  command.reset();
  SetBoxText(1, NextFreeNumber());
  FocusBox(2);
  const Settings& settings = *GetSettingValues();
  // One short side is enough. With a WidthLimit of 100, a width of 100.5 passes the test (100 >
  // 99.5), while a width of 101 does not and leaves the decision to the height.
  if (settings.WidthLimit > before.Width() - 1.0 || settings.HeightLimit > before.Height() - 1.0) {
    CommandHost& host = m_processor.GetHost();
    host.PostCommand(int(CommandIds::kZA));
    host.PostCommand(int(CommandIds::kZO));
    host.PostCommand(int(CommandIds::kZO));
  }
  m_lastStation = number;
  // A point entered by coordinates has no backsight, so the one from an earlier shot must not
  // linger.
  m_lastBacksight.clear();
}

// Two bearing lines meet in at most one point, so this finishes in one call and needs no pending
// choice, unlike the distance modes.
void CCogoDialog::ApplyBearingBearing() {
  CCogoData record;
  std::unique_ptr<CCogoWindowCommand> command = MakeWindowCommand();
  command->BearingBearingFromTexts(record, BoxText(1), BoxOrZero(2), BoxText(3), BoxOrZero(4), BoxText(5),
                                   BoxText(6), EvaluatedBox(BoxText(7)));
  command.reset();
  FocusAfterApply();
}

void CCogoDialog::ApplyDistDist(bool bearing) {
  // The command stays alive in m_pending after this method returns. FinishPendingChoice completes
  // it with a letter, or DropPendingCommand cancels it.
  m_pending = MakeWindowCommand();
  const double elevation = EvaluatedBox(BoxText(7));
  if (bearing)
    m_pending->BearingDistFromTexts(BoxText(1), BoxOrZero(2), BoxText(3), BoxOrZero(4), BoxText(5),
                                    BoxText(6), elevation);
  else
    m_pending->DistDistFromTexts(BoxText(1), BoxOrZero(2), BoxText(3), BoxOrZero(4), BoxText(5), BoxText(6),
                                 elevation);
  // Box 8 takes the choice between the possible intersections, so the focus goes there and the
  // other boxes keep their texts.
  FocusBox(8);
}

// Without a pending command this just resets the focus, so a second call computes nothing twice.
void CCogoDialog::FinishPendingChoice(QChar letter) {
  if (m_pending) {
    CCogoData record;
    m_pending->FinishIntersection(record, letter);
    m_pending.reset();
  }
  FocusAfterApply();
}

void CCogoDialog::DropPendingCommand() {
  // The intersection is cancelled while the command still exists; the reset after it destroys the
  // command.
  if (m_pending)
    m_pending->CancelPendingIntersection();
  m_pending.reset();
}

void CCogoDialog::FocusAfterApply() {
  if (IsModeIn({DD, BD})) {
    // Emptied while the choice is busy: no message.
    const bool busy = m_choiceBusy;
    m_choiceBusy = true;
    SetBoxText(8, QString());
    m_choiceBusy = busy;
  }
  FocusBox(1);
}

void CCogoDialog::ApplyStakeOutOrOffset(bool stakeOut) {
  QString station = BoxText(1).section(u',', 0, 0).trimmed();
  QString backsight = BoxText(2).trimmed();
  QString first;
  QString second;
  // A pair in box 1 wins over the backsight typed in box 2.
  if (SplitPointPair(BoxText(1), first, second)) {
    station = first;
    backsight = second;
  }
  const QStringList numbers = ExpandCogoNumbers(BoxText(3));
  DrawingDocument* document = Document();
  std::unique_ptr<CCogoWindowCommand> command = MakeWindowCommand();
  for (const QString& number : numbers) {
    // Numbers without a point are skipped silently, and with no document nothing is computed at
    // all.
    if (document && document->GetSurveyPointIndex().Exists(document->GetObjectArray(), number)) {
      CCogoData record;
      if (stakeOut)
        command->StakeOutFromTexts(record, station, backsight, number);
      else
        command->StationOffsetFromTexts(record, station, backsight, number);
    }
  }
  command.reset();
  const QString after = NextPointNumber(numbers.isEmpty() ? QString() : numbers.last());
  // The number after the last one is offered only if its point exists, which lets the user step
  // through existing points; otherwise box 3 keeps its text.
  if (document && document->GetSurveyPointIndex().Exists(document->GetObjectArray(), after))
    SetBoxText(3, after);
  FocusBox(3);
  m_lastBacksight = backsight;
}

void CCogoDialog::ApplyTangentCurve() {
  QString from;
  QString backsight;
  if (!SplitPointPair(BoxText(1), from, backsight)) {
    from = BoxText(1).section(u',', 0, 0).trimmed();
    backsight = BoxText(2).trimmed();
  }
  // Label 7 names the parameter last, so it wins over label 6.
  QString radius;
  QString arc;
  QString delta;
  QString chord;
  QString tangent;
  // The labels decide which parameter a box holds. A blank box gives "0", while a parameter that
  // neither label names stays an empty text.
  for (const int box : {6, 7}) {
    const QString label = LabelText(box);
    const QString value = BoxOrZero(box);
    if (label.contains(QStringLiteral("Radius:"), Qt::CaseInsensitive))
      radius = value;
    else if (label.contains(QStringLiteral("Arc:"), Qt::CaseInsensitive))
      arc = value;
    else if (label.contains(QStringLiteral("Chord:"), Qt::CaseInsensitive))
      chord = value;
    else if (label.contains(QStringLiteral("Tangent:"), Qt::CaseInsensitive))
      tangent = value;
    else if (label.contains(QStringLiteral("Delta:"), Qt::CaseInsensitive))
      delta = value;
  }
  QString direction = BoxText(8).toUpper();
  // Anything but R or L, a blank box included, counts as R; the result is written back so the box
  // shows the direction used.
  if (direction != u"R" && direction != u"L")
    direction = QStringLiteral("R");
  SetBoxText(8, direction);
  // The order is radius point, end point, intersection. The same positions are read back after the
  // call, so both places must change together.
  QStringList numbers{BoxText(3).trimmed(), BoxText(4).trimmed(), BoxText(5).trimmed()};
  std::unique_ptr<CCogoWindowCommand> command = MakeWindowCommand();
  command->TangentCurveFromTexts(from, backsight, numbers, radius, arc, delta, chord, tangent, direction);
  command.reset();
  const QString radiusPoint = numbers.value(0);
  const QString end = numbers.value(1);
  const QString intersect = numbers.value(2);
  FocusBox(1);
  m_lastBacksight = end;
  SetBoxText(1, end);
  // The tangent at the end point runs through the intersection, so with that as backsight a
  // following tangent curve continues smoothly from the end.
  SetBoxText(2, intersect);
  const QString n = NextFreeNumber();
  SetBoxText(3, n);
  // Just the first number is looked up as free; the next two are counted on from it.
  SetBoxText(4, NextPointNumber(n));
  SetBoxText(5, NextPointNumber(BoxText(4)));
  m_radialRadiusPoint = radiusPoint;
  m_radialStartPoint = end;
}

void CCogoDialog::ApplyRadiusCurve() {
  const QString radiusPoint = BoxText(1).trimmed();
  const QString from = BoxText(2).trimmed();
  const QString label = LabelText(5);
  const QString value = BoxOrZero(5);
  QString arc;
  QString delta;
  QString chord;
  QString tangent;
  if (label.contains(QStringLiteral("Arc:"), Qt::CaseInsensitive))
    arc = value;
  else if (label.contains(QStringLiteral("Chord:"), Qt::CaseInsensitive))
    chord = value;
  else if (label.contains(QStringLiteral("Tangent:"), Qt::CaseInsensitive))
    tangent = value;
  else if (label.contains(QStringLiteral("Delta:"), Qt::CaseInsensitive))
    delta = value;
  const bool reverse = BoxText(6).startsWith(u'Y');
  QString newRadius = BoxText(7).trimmed();
  if (newRadius == u"N/A")
    newRadius.clear();
  const QString side = BoxText(8);
  // The empty test must come first, because front() needs at least one character. Blank means
  // right.
  const bool right = side.isEmpty() || side.front() == u'R';
  // The order here is end point, intersection, new radius point, unlike the tangent curve, so
  // index 0 is the end point.
  QStringList numbers{BoxText(3).trimmed(), BoxText(4).trimmed(), newRadius};
  std::unique_ptr<CCogoWindowCommand> command = MakeWindowCommand();
  command->RadiusCurveFromTexts(from, radiusPoint, numbers, arc, delta, chord, tangent, reverse, right);
  command.reset();
  const QString end = numbers.value(0);
  FocusBox(1);
  m_lastBacksight = end;
  SetBoxText(1, newRadius);
  SetBoxText(2, end);
  const QString n = NextFreeNumber();
  SetBoxText(3, n);
  SetBoxText(4, NextPointNumber(n));
  // Reverse goes back to No after each curve, so it has to be asked for again.
  SetBoxText(6, QStringLiteral("N"));
  SetBoxText(7, QStringLiteral("N/A"));
  m_radialRadiusPoint = newRadius;
  m_radialStartPoint = end;
}
