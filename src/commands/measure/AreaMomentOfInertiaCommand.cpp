// The area properties command and its dialog. A region that the tessellator
// cannot triangulate is reported and leaves $R(100) to $R(107) as they were.
#include "commands/measure/AreaMomentOfInertiaCommand.h"

#include "entities/FillBoundary.h"

#include "commands/CommandView.h"
#include "commands/measure/AreaProperties.h"
#include "config/Settings.h"
#include "config/Warnings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "platform/MessageBoxService.h"
#include "entities/CDrawObject.h"
#include "commands/CMacroProcessor.h"
#include "util/ClipboardText.h"
#include "util/EntityTypeCodes.h"
#include "util/NumberText.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

// Runs as a single pick: OnPointInput finds the object under the point, GetRegionLoops collects
// its boundary loops and ComputeAreaProperties integrates over them. The eight results then go to
// the macro variables as full doubles and to the modal dialog as texts with three decimals. The
// command keeps the picked object so that its destructor can redraw it, which takes the highlight
// away again; the object therefore has to outlive the command. A pick that yields no loops returns
// the command to step 0, while a failed triangulation ends it.
IMPLEMENT_SERIAL(CAreaMomentOfInertiaCommand, CCommand, 1, ClassCategory::plain);

namespace {

// Value i of StoreMacroValues goes to variable 100 + i. The dialog spells out the numbers 100 to
// 107 in its texts, so a new base has to be changed there too.
constexpr int kAreaFirstRealVar = 100;
const QString kAreaMomentPlacement = QStringLiteral("Dialog\\AreaMoment");

}  // namespace

// ---- Dialog

CAreaMomentDlg::CAreaMomentDlg(const std::array<QString, 8>& values, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_values(values) {
  setWindowTitle(QStringLiteral("Area Moment of Inertia"));
  auto* layout = new QVBoxLayout(this);
  m_text = new QPlainTextEdit(this);
  m_text->setReadOnly(true);
  SetItemId(m_text, kText);
  layout->addWidget(m_text);
  auto* labels = new QCheckBox(QStringLiteral("Show Labels"), this);
  SetItemId(labels, kShowLabels);
  labels->setChecked(m_showLabels);
  layout->addWidget(labels);
  auto* group = new QGroupBox(QStringLiteral("Values placed in $R(100) - $R(107)"), this);
  auto* groupLayout = new QVBoxLayout(group);
  m_valueLabel = new QLabel(group);
  SetItemId(m_valueLabel, kValues);
  groupLayout->addWidget(m_valueLabel);
  layout->addWidget(group);
  auto* buttons = new QHBoxLayout;
  auto* copy = new QPushButton(QStringLiteral("Copy to Clipboard"), this);
  SetItemId(copy, kCopy);
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  SetItemId(close, 1);
  close->setDefault(true);
  buttons->addWidget(copy);
  buttons->addWidget(close);
  layout->addLayout(buttons);

  RestorePlacement(kAreaMomentPlacement, 1);
  // The eight-argument arg() replaces all the markers in one pass, so the position in m_values
  // alone decides which variable a value is shown under. This label is filled once and does not
  // follow the check box.
  m_valueLabel->setText(
      QStringLiteral("$R(100)=%1   \r\n$R(101)=%2   $R(102)=%3   \r\n$R(103)=%4   $R(104)=%5   "
                     "\r\n$R(105)=%6   $R(106)=%7   $R(107)=%8")
          .arg(m_values[0], m_values[1], m_values[2], m_values[3], m_values[4], m_values[5], m_values[6],
               m_values[7]));
  BuildText();
  // clicked() reports the user's clicks only. A direct call of SetShowLabels rebuilds the report
  // but does not move the check mark.
  connect(labels, &QCheckBox::clicked, this, [this](bool on) { SetShowLabels(on); });
  connect(copy, &QPushButton::clicked, this, [this] { CopyAndClose(); });
  connect(close, &QPushButton::clicked, this, [this] { reject(); });
}

// Both formats take the values in the same order, so switching the labels changes the wording and
// never the sequence. The text is kept in m_report because the edit control holds lines as blocks
// and would not give the CR LF pairs back.
void CAreaMomentDlg::BuildText() {
  const QString format =
      m_showLabels ? QStringLiteral(
                         "Area: %1\r\nArea Moment Axis X: %2 in^4\r\nArea Moment Axis Y: %3 in^4\r\n"
                         "Centroid X: %4\r\nCentroid Y: %5\r\nArea Moment About Centroid X: %6 in^4\r\n"
                         "Area Moment About Centroid Y: %7 in^4\r\nProduct of Inertia: %8")
                   : QStringLiteral("%1\r\n%2\r\n%3\r\n%4\r\n%5\r\n%6\r\n%7\r\n%8");
  m_report = format.arg(m_values[0], m_values[1], m_values[2], m_values[3], m_values[4], m_values[5],
                        m_values[6], m_values[7]);
  m_text->setPlainText(m_report);
}

QString CAreaMomentDlg::GetReportText() const {
  return m_report;
}

QString CAreaMomentDlg::GetValuesText() const {
  return m_valueLabel->text();
}

void CAreaMomentDlg::SetShowLabels(bool on) {
  m_showLabels = on;
  BuildText();
}

void CAreaMomentDlg::CopyAndClose() {
  CopyTextToClipboard(GetReportText(), true);
  QDialog::accept();
}

// The Close button, Esc and the window's close box all end here, so the placement is saved for
// each of them.
void CAreaMomentDlg::reject() {
  SavePlacement(kAreaMomentPlacement);
  QDialog::reject();
}

// ---- Command

CAreaMomentOfInertiaCommand::~CAreaMomentOfInertiaCommand() {
  // Set only once a pick has given usable loops; a command cancelled before that has nothing to
  // redraw.
  if (m_picked) {
    if (CommandView* view = GetCommandView())
      view->RedrawObjects(CDrawObjectPtrArray(m_picked));
  }
}

QString CAreaMomentOfInertiaCommand::GetPrompt() const {
  return m_step == 0 ? QStringLiteral("Select Hatch or Fill> ") + GetInputText() : QString();
}

bool CAreaMomentOfInertiaCommand::GetRegionLoops(CDrawObject& object,
                                                 std::vector<CDrawObjectPtrArray>& loops) {
  loops.clear();
  // Only a fill or a hatch: its boundary loops, islands among them.
  const CBoundedAreaObject* bounded = object.AsBoundedArea();
  // The caller shows the same warning for an object of another kind and for a fill or hatch
  // without loops.
  if (bounded == nullptr)
    return false;
  const CBoundarySet& boundary = bounded->Boundary();
  for (int n = 0; n < boundary.GetLoopCount(); ++n) {
    CDrawObjectPtrArray loop;
    // Loops that cannot be delivered or are empty are skipped, so an index in the result need not
    // match the loop's index in the boundary set.
    if (boundary.GetLoopObjects(n, loop) && loop.GetSize() > 0)
      loops.push_back(std::move(loop));
  }
  return !loops.empty();
}

void CAreaMomentOfInertiaCommand::StoreMacroValues(const AreaProperties& p) {
  // The order must match the texts built in OnPointInput and the dialog's captions. For a square
  // from (0,0) to (2,2), $R(100) is 4, $R(101) and $R(102) are 5.333, $R(103) and $R(104) are 1,
  // $R(105) and $R(106) are 5.333 - 4 * 1 * 1 = 1.333, and $R(107) is 4.
  const double values[] = {p.area, p.ix, p.iy, p.cx, p.cy, p.ixc, p.iyc, p.ixy};
  CMacroProcessor& macro = GetMacroProcessor();
  for (int i = 0; i < 8; ++i)
    macro.SetRealVar(kAreaFirstRealVar + i, values[i]);
}

CCommandResult CAreaMomentOfInertiaCommand::OnPointInput(const CFPoint& point) {
  // Once a pick has been taken, further points are ignored until a rejected pick sets the step
  // back to 0.
  if (m_step != 0)
    return {};
  SetMacroContinue(0);
  m_step = 1;
  UpdatePromptBar(kPromptBar, QString());

  CDrawObject* object = nullptr;
  if (CommandView* view = GetCommandView())
    object = view->FindObject(point, {});
  std::vector<CDrawObjectPtrArray> loops;
  // Without a view the object stays null and the pick is treated like one that hit nothing. The
  // null test has to come first because GetRegionLoops takes a reference.
  if (!object || !GetRegionLoops(*object, loops)) {
    ShowNotFoundWarning(QStringLiteral("Object must be a Hatch or a Fill. Please try again."));
    // Back to step 0 with a default result instead of kDone, so the user can pick again.
    m_step = 0;
    return {};
  }
  m_picked = object;

  AreaProperties properties;
  QString error;
  if (!ComputeAreaProperties(loops, properties, error)) {
    // Nothing of a failed triangulation passes for a result.
    ShowMessageBox(QStringLiteral("Tessellation Error: %1").arg(error), MB_OK);
    return CCommandResult(CCommandResult::kDone);
  }
  // Stored before exec() blocks, so the variables already hold the new values while the dialog is
  // open.
  StoreMacroValues(properties);
  const std::array<QString, 8> texts = {FormatFixed(properties.area, 3), FormatFixed(properties.ix, 3),
                                        FormatFixed(properties.iy, 3),   FormatFixed(properties.cx, 3),
                                        FormatFixed(properties.cy, 3),   FormatFixed(properties.ixc, 3),
                                        FormatFixed(properties.iyc, 3),  FormatFixed(properties.ixy, 3)};
  SetMacroContinue(0);
  if (CommandView* view = GetCommandView())
    view->DrawObjectsHighlighted(CDrawObjectPtrArray(object), GetSettingValues()->HighlightColor);
  CAreaMomentDlg dialog(texts);
  // The result is not needed: copying and closing both finish the command.
  dialog.exec();
  return CCommandResult(CCommandResult::kDone);
}
