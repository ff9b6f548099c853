#include "survey/ui/ProfileCommand.h"

#include "app/DrawingDocument.h"
#include "commands/CommandRows.h"
#include "commands/CommandHost.h"
#include "commands/CommandTable.h"
#include "commands/PasteHandOver.h"
#include "components/CComponentDefinition.h"
#include "components/CComponentPlace.h"
#include "components/ComponentCreation.h"
#include "components/GroupTables.h"
#include "config/Settings.h"
#include "controls/CEditEx.h"
#include "controls/UnitExchange.h"
#include "display/CViewWorld.h"
#include "display/CWorldDC.h"
#include "entities/CDrawObject.h"
#include "geometry/CFTransform.h"
#include "platform/DeviceContext.h"
#include "platform/MessageBoxService.h"
#include "platform/RuntimeClass.h"
#include "platform/WaitCursor.h"
#include "util/ClipboardText.h"
#include "util/CommandIds.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

IMPLEMENT_SERIAL(CProfileCommand, CCommand, 1, ClassCategory::plain);

namespace {
namespace profile_command_detail {

constexpr int kVerticalId = 1221;
constexpr int kHorizontalId = 1222;
constexpr int kApplyId = 1005;
constexpr int kPreviewId = 1302;
constexpr int kGroupId = 1347;
constexpr int kPreviewWidth = 360;
constexpr int kPreviewHeight = 240;

const QString kNoProfileMessage = QStringLiteral(
    "No profile create.\n\nMake sure Horizontal Distance Interval is set small enough for the profile.");

// An interval too small to be meant takes the fallback.
void RepairInterval(double& interval) {
  if (std::fabs(interval) < CProfileDlg::kSmallestInterval)
    interval = CProfileDlg::kFallbackInterval;
}

}  // namespace profile_command_detail
}  // namespace

// ---- The command

QString CProfileCommand::GetPrompt() const {
  switch (GetStep()) {
  case 0:
    return QStringLiteral("Enter starting point of cross section> ");
  case 1:
    return QStringLiteral("Enter ending point of cross section> ");
  default:
    return QStringLiteral("Enter placement point of profile> ");
  }
}

ProfileStyle CProfileCommand::CurrentStyle() const {
  const Settings& settings = *GetSettingValues();
  ProfileStyle style;
  style.layer = GetLayer();
  style.color = GetColor();
  style.fontName = settings.TextSettingsRecord.GetFontName();
  style.textColorIndex = settings.TextSettingsRecord.ColorIndex;
  style.textAspect = settings.TextSettingsRecord.GetAspect();
  return style;
}

void CProfileCommand::CollectProfileData() {
  CDrawObjectPtrArray candidates;
  if (DrawingDocument* document = GetDocument())
    TerrainProfile::CollectCandidates(candidates, document->GetObjectArray(), GetLayerTable(), GetCommandId());
  m_profile.CollectProfileData(candidates);
}

bool CProfileCommand::BuildProfileObjects() {
  CDrawObjectPtrArray candidates;
  if (DrawingDocument* document = GetDocument())
    TerrainProfile::CollectCandidates(candidates, document->GetObjectArray(), GetLayerTable(), GetCommandId());
  return m_profile.BuildProfileObjects(candidates, CurrentStyle());
}

double CProfileCommand::ProfileTextHeight(double proposed) const {
  return m_profile.ProfileTextHeight(proposed, CurrentStyle());
}

CCommandResult CProfileCommand::OnPointInput(const CFPoint& point) {
  if (GetStep() == 0) {
    m_profile.m_start = point;
    m_bandEnd = point;
    SetStep(1);
    return {};
  }
  EraseRubberBand();
  m_profile.m_end = point;
  CollectProfileData();
  CProfileDlg dialog(*this, m_profile.SectionLength());
  if (dialog.Ask())
    Place();
  return CCommandResult(CCommandResult::kDone);
}

bool CProfileCommand::Place() {
  {
    WaitCursor wait;
    if (!BuildProfileObjects())
      return false;
  }
  CopyCsvToClipboard(m_profile.m_sampleText);
  if (!HandGraphToPaste())
    return false;
  constexpr int kPasteDelay = 100;
  Host().PostCommandLater(int(CommandIds::kDotPASTEPROFILE), kPasteDelay);
  return true;
}

bool CProfileCommand::HandGraphToPaste() {
  DrawingDocument* document = GetDocument();
  if (document == nullptr || m_profile.m_objects.IsEmpty())
    return false;
  CDrawObjectPtrArray members;
  for (const auto& object : m_profile.m_objects) {
    if (CanBeComponentMember(*object))
      members.Add(object.get());
  }
  const QString name = MakeGroupName(QString(), QStringLiteral("__GROUP__"), [document](const QString& candidate) {
    return document->HasComponentDefinition(candidate);
  });
  int dropped = 0;
  // The graph origin is the group's base point, and the paste's.
  std::unique_ptr<CComponentDefinition> definition =
      MakeComponentDefinition(members.Objects(), name, CFPoint(0, 0), {}, dropped);
  m_profile.m_objects.DeleteAll();
  if (dropped > 0)
    tv::MessageBox(QStringLiteral("Invalid object created"));
  if (!definition)
    return false;
  auto placement = std::make_unique<CComponentPlace>(name, GetLayerForNewComponents(*GetSettingValues()),
                                                     CFSize(1.0, 1.0), 0.0, CFPoint(0, 0));
  placement->SetDocument(document);
  PasteHandOver& handOver = GetPasteHandOver();
  handOver.Clear();
  handOver.objects.Add(std::move(placement));
  if (!handOver.definitions.Add(std::move(definition))) {
    handOver.Clear();
    return false;
  }
  return true;
}

void CProfileCommand::OnMouseMove(unsigned /*flags*/, const CFPoint& point) {
  if (GetStep() != 1)
    return;
  EraseRubberBand();
  m_bandEnd = point;
  DrawRubberLine(m_profile.m_start, m_bandEnd);
  m_bandShown = true;
}

void CProfileCommand::EraseRubberBand() {
  if (m_bandShown)
    DrawRubberLine(m_profile.m_start, m_bandEnd);
  m_bandShown = false;
}

// ---- The dialog

CProfileDlg::CProfileDlg(CProfileCommand& command, double sectionLength, QWidget* parent)
    : CDialogEx(kTemplate, parent), m_sectionLength(sectionLength), m_command(command) {
  using namespace profile_command_detail;
  setWindowTitle(QStringLiteral("Profile Settings"));
  Settings& settings = *GetSettingValues();
  RepairInterval(settings.ProfileHorzDist);
  RepairInterval(settings.ProfileVertDist);
  m_horizontal = settings.ProfileHorzDist;
  m_vertical = settings.ProfileVertDist;

  auto* outer = new QVBoxLayout(this);
  auto* intervals = new QGroupBox(QStringLiteral("Graph intervals"), this);
  SetItemId(intervals, kGroupId);
  auto* grid = new QGridLayout(intervals);
  m_verticalEdit = new CEditEx(intervals);
  m_horizontalEdit = new CEditEx(intervals);
  SetItemId(m_verticalEdit, kVerticalId);
  SetItemId(m_horizontalEdit, kHorizontalId);
  grid->addWidget(new QLabel(QStringLiteral("Vertical distance"), intervals), 0, 0);
  grid->addWidget(m_verticalEdit, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("Horizontal distance"), intervals), 1, 0);
  grid->addWidget(m_horizontalEdit, 1, 1);
  m_apply = new QPushButton(QStringLiteral("Apply"), intervals);
  SetItemId(m_apply, kApplyId);
  grid->addWidget(m_apply, 2, 1);
  outer->addWidget(intervals);
  auto* preview = new QLabel(this);
  preview->setFixedSize(kPreviewWidth, kPreviewHeight);
  preview->setFrameShape(QFrame::Box);
  SetItemId(preview, kPreviewId);
  m_preview = preview;
  outer->addWidget(preview);
  auto* buttons = new QHBoxLayout;
  auto* place = new QPushButton(QStringLiteral("Place"), this);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  SetItemId(place, 1);
  SetItemId(cancel, 2);
  place->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(place);
  buttons->addWidget(cancel);
  outer->addLayout(buttons);

  connect(m_apply, &QPushButton::clicked, this, &CProfileDlg::Apply);
  connect(place, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  // A wheel step changed a field: its value is shown and the preview follows.
  const auto onWheel = [this](int code, int /*value*/) {
    if (code != EditNotify::kWheel)
      return 0;
    UpdateData(false);
    Apply();
    return 1;
  };
  m_verticalEdit->SetNotifyHandler(onWheel);
  m_horizontalEdit->SetNotifyHandler(onWheel);
  UpdateData(false);
  StartTimer(kApplyTimer, kApplyDelay);
}

bool CProfileDlg::UpdateData(bool saveAndValidate) {
  using namespace profile_command_detail;
  CDataExchange dx{*this, saveAndValidate};
  const double step = GetWheelIncSize(*GetSettingValues());
  DDX_WheelDistance(dx, kVerticalId, m_verticalEdit, m_vertical, step);
  DDX_Distance(dx, kVerticalId, m_vertical, false);
  DDX_WheelDistance(dx, kHorizontalId, m_horizontalEdit, m_horizontal, step);
  DDX_Distance(dx, kHorizontalId, m_horizontal, false);
  return true;
}

void CProfileDlg::OnTimer(int id) {
  if (id != kApplyTimer) {
    CDialogEx::OnTimer(id);
    return;
  }
  StopTimer(kApplyTimer);
  Apply();
}

void CProfileDlg::Apply() {
  using namespace profile_command_detail;
  if (m_busy)
    return;
  m_busy = true;
  const WaitCursor wait;
  UpdateData(true);
  const TerrainProfile& profile = m_command.m_profile;
  AdjustProfileIntervals(m_horizontal, m_vertical, m_sectionLength, profile.HasSampleRange(), profile.m_sampleLow,
                         profile.m_sampleHigh);
  Settings& settings = *GetSettingValues();
  settings.ProfileHorzDist = m_horizontal;
  settings.ProfileVertDist = m_vertical;
  UpdateData(false);
  if (m_command.BuildProfileObjects()) {
    DrawPreview();
    m_command.m_profile.m_objects.DeleteAll();
  } else {
    m_previewImage = QImage();
    static_cast<QLabel*>(m_preview)->clear();
    tv::MessageBox(kNoProfileMessage);
    FocusItemSelectAll(kHorizontalId);
  }
  m_busy = false;
}

void CProfileDlg::DrawPreview() {
  CDrawObjectPtrArray objects;
  for (const auto& object : m_command.m_profile.m_objects)
    objects.Add(object.get());
  m_previewImage = QImage(m_preview->width(), m_preview->height(), QImage::Format_RGB32);
  const COLORREF ground = GetSettingValues()->BackgroundColor;
  m_previewImage.fill(QColor(GetRValue(ground), GetGValue(ground), GetBValue(ground)));
  CViewWorld world;
  world.SetDeviceRect(RECT{0, 0, m_previewImage.width(), m_previewImage.height()});
  world.SetMargin(1);
  world.SetWorldRect(DrawingDocument::GetObjectsExtents(objects));
  world.Fit();
  {
    PainterDeviceContext output(m_previewImage);
    CWorldDC dc(output, world);
    for (CDrawObject* object : objects)
      object->DrawUnclipped(&dc, CFTransform(), 0, 0);
  }
  static_cast<QLabel*>(m_preview)->setPixmap(QPixmap::fromImage(m_previewImage));
}

bool CProfileDlg::Ask() {
  const tv::CustomMessageBox box{
      windowTitle(), windowTitle(), MB_OK, {QStringLiteral("Place"), QStringLiteral("Cancel")}, IDOK};
  const int answer = tv::CurrentMessageBoxService().ShowCustom(box, [this] { return exec(); });
  StopAllTimers();
  if (answer != IDOK)
    return false;
  // Place keeps the fields without Apply's reductions, but at least 1 as Apply
  // does: a vertical step of a fraction would label every fraction of the range.
  UpdateData(true);
  profile_command_detail::RepairInterval(m_horizontal);
  profile_command_detail::RepairInterval(m_vertical);
  m_horizontal = std::max(m_horizontal, 1.0);
  m_vertical = std::max(m_vertical, 1.0);
  Settings& settings = *GetSettingValues();
  settings.ProfileHorzDist = m_horizontal;
  settings.ProfileVertDist = m_vertical;
  return true;
}

constexpr CommandRow kProfileCommandsRows[] = {
    {"PE", CommandIds::kPE, RUNTIME_CLASS(CProfileCommand), "Profile", "Tessaline"},
};
COMMAND_FAMILY(ProfileCommands, CommandSet::kSurvey, kProfileCommandsRows)
