// The "Preview" page of the field-to-finish dialog and the label sample of
// the "Settings" page: what placing would build, drawn into the pane without
// touching the drawing; and "Place", which hands it to the drawing.
#include "survey/ui/CFieldToFinishDlg.h"

#include "app/DrawingDocument.h"
#include "config/Settings.h"
#include "controls/CPreview.h"
#include "controls/grid/CNewGridCtrl.h"
#include "controls/grid/CNewInPlaceEdit.h"
#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "platform/MessageBoxService.h"
#include "survey/FieldCodes.h"
#include "survey/FieldToFinishBuild.h"
#include "survey/FieldToFinishPointLines.h"
#include "survey/FieldToFinishFile.h"
#include "survey/FieldToFinishSettings.h"
#include "survey/ui/CFieldToFinishCommand.h"
#include "util/UtilServices.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStringList>

namespace {

// The sample point of the label preview (feet).
const QString kSampleLine = QStringLiteral("101,528.5163855789,559.153658789,806.123456789,NWC GVL");

}  // namespace

void CFieldToFinishDlg::BuildPreviewControls() {
  m_previewArea = new CPreviewWindow(this);
  SetItemId(m_previewArea, kPreviewArea);
  m_previewArea->setMinimumSize(720, 360);
}

// Shared by DrawPreview (forPreview true) and OnPlace (false), so the pane and the drawing are
// built by the same steps. In manual mode the source is, in this order, the objects added so far,
// a typed text with letter codes in it, or the chosen points; otherwise it is the grid rows.
void CFieldToFinishDlg::BuildPreviewObjects(CDrawObjectArray& objects, QStringList& report, bool forPreview) {
  if (IsManualLineWork()) {
    const bool ordered = Item(kCollectOrdered)->property("checked").toBool();
    const QString text = OrderedPointsText().trimmed();
    // Nothing chosen: what was added so far.
    const bool nothingChosen = ordered ? text.isEmpty() : SelectedRows().empty();
    if (nothingChosen && AddedObjectCount() > 0) {
      // Clones go out, so m_added keeps its own objects whatever the caller does with the array.
      for (qsizetype i = 0; i < m_added->GetSize(); ++i)
        objects.Add(m_added->GetAt(i)->Clone());
      return;
    }
    // The first character is skipped in the search: "1-4L" is read as codes, while "L12", with its
    // one letter in front, goes on to the plain manual build below.
    if (ordered && text.size() > 1 && text.mid(1).contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) {
      QString rest = text;
      QString numbers;
      QString type = ChosenType();
      // rest, numbers and type live outside the loop, so each call goes on from where the one
      // before stopped, and the loop ends when no further code is found.
      while (ParseLineWorkCode(rest, numbers, type)) {
        const QStringList lines = LinesOfNumbers(ExpandOrderedNumbers(numbers), nullptr);
        if (!lines.isEmpty())
          report += BuildManual(lines, type, objects, forPreview);
      }
      return;
    }
    report = BuildManual(ManualLines(nullptr), BuildType(ChosenType()), objects, forPreview);
    return;
  }
  QStringList lines = LinesFromGrid();
  std::vector<int> rows = SelectedRows();
  if (!rows.empty()) {
    QStringList chosen;
    for (int row : rows)
      if (row < lines.size())
        chosen << lines[row];
    lines = chosen;
  }
  // This is a copy. The dialog's values go into it without changing the shared settings, which a
  // preview must leave alone.
  FieldToFinishSettings settings = GetFieldToFinishSettings();
  m_values.CopyOut(settings);
  settings.UseFieldCodes = m_useFieldCodes ? 1 : 0;
  FileResult file;
  FieldToFinishLineOptions options;
  options.preview = forPreview;
  if (!m_pointNumberBase.isEmpty())
    options.numberBase = m_pointNumberBase;
  options.overrideLayer = OverrideLayer();
  const FieldToFinishBuildResult built =
      BuildFieldToFinishLines(m_document, lines, m_format, m_codeRows, settings, options, objects, file);
  report = built.report;
  // Warnings go behind the build's own report, which the assignment above has just put in place.
  for (const FileMessage& warning : file.warnings)
    report << warning.text;
}

// Many control handlers call this, so it returns at once while the dialog is not ready or a
// drawing is already running. The settings page gets the sample label, the preview page the real
// objects; on other pages nothing is drawn.
void CFieldToFinishDlg::DrawPreview() {
  if (!m_ready || m_drawing || m_preview == nullptr)
    return;
  m_drawing = true;
  // Clears the flag on each way out, the early returns included; a flag left set would block all
  // later drawing.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{m_drawing};
  // The test for >= 0 keeps a page index of -1 from matching when both sides hold it.
  if (m_page == m_settingsPage && m_page >= 0) {
    ReadSettingsControls();
    FieldToFinishSettings settings = GetFieldToFinishSettings();
    m_values.CopyOut(settings);
    PointFileFormat format;
    format.layout = kLayoutNorthEast;
    format.unit = 1;
    // The samples are written in feet, whatever the drawing's unit.
    Settings& values = *GetSettingValues();
    const int unit = values.Unit;
    values.Unit = 2;
    CDrawObjectArray objects;
    FileResult file;
    FieldToFinishLineOptions options;
    options.preview = true;
    BuildFieldToFinishLines(m_document, {kSampleLine}, format, {}, settings, options, objects, file);
    // Unit is a program-wide setting, so it is put back as soon as the sample is built.
    values.Unit = unit;
    // shown holds plain pointers to what is in objects, so objects has to live until the draw call
    // has returned.
    CDrawObjectPtrArray shown;
    for (qsizetype i = 0; i < objects.GetSize(); ++i)
      shown.Add(objects.GetAt(i));
    m_preview->DrawObjectsPreview(*m_labelPreview, shown, kPreviewGrey);
    m_labelPreview->update();
    return;
  }
  if (m_page != m_previewPage || m_page < 0)
    return;
  if (!m_pointsLeftLast) {
    // The preview is built from the rows and the selection of the Points page.
    StartTimer(kPreviewTimer, 50);
    return;
  }
  CDrawObjectArray objects;
  QStringList report;
  BuildPreviewObjects(objects, report, true);
  m_previewCount = int(objects.GetSize());
  CDrawObjectPtrArray shown;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    shown.Add(objects.GetAt(i));
  // An empty result clears the pane; otherwise the picture of the last build would stay in it.
  if (shown.GetSize() == 0)
    m_preview->Clear(*m_previewArea);
  else
    m_preview->DrawObjectsPreview(*m_previewArea, shown, kPreviewGrey);
  m_previewArea->update();
}

// A count appears from two selected rows on: 3 rows give "Place (3)", one row or none gives
// "Place". Rows count on the first page alone, while added manual points count on each page.
QString CFieldToFinishDlg::PlaceCaption() const {
  if (IsManualLineWork() && m_addedPoints > 0)
    return QStringLiteral("Place (%1)").arg(m_addedPoints);
  const size_t selected = m_page == 0 ? SelectedRows().size() : 0;
  return selected > 1 ? QStringLiteral("Place (%1)").arg(selected) : QStringLiteral("Place");
}

// Saves the settings, then either hands over manual work and stays open, or builds from the grid
// and closes with IDOK. A settings file that can't be written gives a warning, but placing goes
// on.
void CFieldToFinishDlg::OnPlace() {
  if (m_page != 0) {
    if (m_page == m_settingsPage && m_page >= 0) {
      ReadSettingsControls();
      m_values.CopyOut(GetFieldToFinishSettings());
    }
    SelectTab(0);
  }
  ReadSettingsControls();
  if (!StoreFieldToFinishValues(m_values, GetFieldToFinishSettings(), m_mode, m_settingsPath))
    tv::MessageBox(QStringLiteral("The settings could not be written to %1.").arg(m_settingsPath),
                   MB_OK | MB_ICONWARNING);
  if (IsManualLineWork()) {
    // Manual line work hands over what was added (the chosen points first
    // when nothing was) and the dialog stays open.
    if (AddedObjectCount() == 0 && !PlacePoints())
      return;
    PlaceAdded();
    m_addedPoints = 0;
    // With the counter at 0 and no row selected, PlaceCaption falls back to plain "Place".
    m_grid->Store().ClearSelection();
    m_grid->viewport()->update();
    UpdatePlaceCaption();
    DrawPreview();
    return;
  }
  const std::vector<int> selected = SelectedRows();
  // The store has one row more than there are points: 12 rows mean 11 points. The floor of 0
  // covers an empty store.
  const int rows = std::max(0, m_grid->Store().GetRowCount() - 1);
  if (rows == 0) {
    tv::MessageBox(QStringLiteral("There are no points to place. Open a point file first."), MB_OK);
    return;
  }
  // Two or more selected rows are a clear choice and are placed without asking.
  if (selected.size() <= 1) {
    const tv::CustomMessageBox box{
        QStringLiteral("What points would you like placed? Please choose one of the following buttons."),
        QStringLiteral("Place points message"),
        MB_OK,
        {selected.size() == 1 ? QStringLiteral("Selected (1)") : QString(), QStringLiteral("All (%1)").arg(rows),
         QStringLiteral("None")},
        IDNO};
    const int answer = tv::CurrentMessageBoxService().ShowCustom(box, [&box, this] {
      QMessageBox question(QMessageBox::Question, box.caption, box.text, QMessageBox::NoButton, this);
      QAbstractButton* one = box.buttons[0].isEmpty() ? nullptr : question.addButton(box.buttons[0], QMessageBox::YesRole);
      QAbstractButton* all = question.addButton(box.buttons[1], QMessageBox::NoRole);
      question.addButton(box.buttons[2], QMessageBox::RejectRole);
      question.setDefaultButton(static_cast<QPushButton*>(all));
      question.exec();
      // clickedButton() can be null, and so can one; without the second test the two would match
      // and count as IDYES. IDNO stands for "All" here, and the refusal is IDCANCEL.
      return question.clickedButton() == one && one != nullptr ? IDYES
             : question.clickedButton() == all                 ? IDNO
                                                               : IDCANCEL;
    });
    if (answer == IDYES && selected.size() == 1) {
      // The selected row alone.
    } else if (answer == IDNO) {
      // Without a selection BuildPreviewObjects takes all lines of the grid.
      m_grid->Store().ClearSelection();
    } else {
      return;
    }
  }
  CDrawObjectArray objects;
  QStringList report;
  BuildPreviewObjects(objects, report, false);
  // Both counts are taken before the hand-over, so the report does not depend on what is left in
  // the array after it.
  int points = 0;
  for (qsizetype i = 0; i < objects.GetSize(); ++i)
    points += objects.GetAt(i)->GetTypeCode() == EntityType::kPoint ? 1 : 0;
  const int count = int(objects.GetSize());
  // An empty array is never handed over. On failure the report shows zero counts and the dialog
  // stays open, so the user can change the input and try again.
  if (objects.IsEmpty() || !HandFieldToFinishObjects(m_document, objects)) {
    ErrorBeep();
    ShowFieldToFinishReport(report, 0, 0);
    return;
  }
  m_placed = true;
  // As the point loader does, the drawing keeps the unit of the file it took.
  m_savedUnit = GetSettingValues()->Unit;
  ShowFieldToFinishReport(report, points, count);
  StopTimer(kTrackTimer);
  done(IDOK);
}
