// The resort dialog.
#include "commands/edit/ResortDrawingDialog.h"

#include "config/DataFolders.h"
#include "config/Settings.h"
#include "controls/DialogUnits.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Shows the resort settings as controls and hands the user's choices back. LoadSettings fills the
// members, UpdateData(false) copies them to the controls, and accept calls UpdateData(true) to
// read the controls before the dialog closes; OK then writes the members to the settings, apart
// from the layer method, which the caller carries itself. The sort method flags and the redraw
// choice are kept current by signal handlers while the dialog is open, so they can differ from the
// loaded settings even after a cancel.
constexpr int kResortOk = 1;
constexpr int kResortCancel = 2;

// Runs parallel to EntryValues: item k of a combo shows kEntryNames[k] and carries
// EntryValues()[k], so both lists must keep the same order and length.
const char* const kEntryNames[] = {"Bitmaps",   "Fills",           "Hatches",   "Components",        "Text",
                                   "XRefs",     "BlotOut Objects", "Viewports", "Remaining Objects", "  "};
const char* const kEntryLabels[] = {"1st objects in drawing:\nBottom", "2nd:", "3rd:", "4th:", "5th:", "6th",
                                    "7th",                             "Top                       8th"};

}  // namespace

// These numbers go into the settings and on to ResortObjects, which compares them with type codes.
// 43, 0 and -1 are marks for blot-outs, remaining objects and a blank entry, and must match the
// constants in the resort order code.
const std::array<int, 10>& CResortDrawingDialog::EntryValues() {
  static const std::array<int, 10> kValues = {18, 14, 15, 7, 17, 22, 43, 19, 0, -1};
  return kValues;
}

CResortDrawingDialog::CResortDrawingDialog(bool singleTab, QWidget* parent)
    : CDialogEx(kTemplateId, parent), m_singleTab(singleTab) {
  setWindowTitle(QStringLiteral("ReSort Drawing"));
  const DialogUnits units(font());
  setFixedSize(units.X(390), units.Y(240));
  // Coordinates are dialog units. An id is set only when it is not 0; the labels pass 0 because
  // nothing looks them up later.
  auto place = [&](QWidget* item, int id, int x, int y, int width, int height) {
    item->setGeometry(units.Rect(x, y, width, height));
    if (id != 0)
      SetItemId(item, id);
    return item;
  };
  place(new QGroupBox(QStringLiteral("Sort Drawing Method"), this), kMethodGroup, 7, 4, 376, 172);
  auto* byEntity = new QRadioButton(QStringLiteral("Sort by Entity type"), this);
  place(byEntity, kByEntity, 14, 16, 150, 10);
  // Rows are 17 units apart: the last combo, i = 7, sits at y = 30 + 119 = 149 and gets id 1291 +
  // 7 = 1298. The first label is taller because its text has two lines.
  for (int i = 0; i < 8; ++i) {
    auto* label = new QLabel(QString::fromUtf8(kEntryLabels[i]), this);
    place(label, 0, 20, 28 + 17 * i, 90, i == 0 ? 17 : 10);
    auto* combo = new QComboBox(this);
    for (int k = 0; k < 10; ++k)
      combo->addItem(QString::fromUtf8(kEntryNames[k]), EntryValues()[std::size_t(k)]);
    place(combo, kFirstEntityCombo + i, 112, 30 + 17 * i, 90, 12);
    m_combos[std::size_t(i)] = combo;
  }
  auto* byLayer = new QRadioButton(QStringLiteral("Sort by Layer order"), this);
  place(byLayer, kByLayer, 214, 16, 164, 10);
  place(new QRadioButton(QStringLiteral("Ascending (Layer 0 on bottom)"), this), kLayerAscending, 222, 30, 156, 10);
  place(new QRadioButton(QStringLiteral("Descending (Layer 0 on top)"), this), kLayerDescending, 222, 42, 156, 10);
  auto* custom = new QRadioButton(QStringLiteral("Custom Layer sort order"), this);
  place(custom, kLayerCustom, 222, 54, 156, 10);
  // Stays disabled while the dialog lives, as EnableGroups switches only the other two layer
  // orders.
  custom->setEnabled(false);
  auto* byPrint = new QRadioButton(QStringLiteral("Sort by Color Map Print Order"), this);
  place(byPrint, kByPrintOrder, 214, 76, 164, 10);
  // The method and the layer order are two separate choices.
  auto* methods = new QButtonGroup(this);
  for (QRadioButton* radio : {byEntity, byLayer, byPrint})
    methods->addButton(radio);
  auto* layerOrders = new QButtonGroup(this);
  for (const int id : {kLayerAscending, kLayerDescending, kLayerCustom})
    layerOrders->addButton(qobject_cast<QRadioButton*>(Item(id)));
  place(new QLineEdit(this), kColorMapName, 222, 90, 126, 12);
  auto* browse = new QPushButton(QStringLiteral("..."), this);
  place(browse, kBrowse, 352, 90, 20, 12);
  place(new QCheckBox(QStringLiteral("Sort Component Definitions"), this), kDefinitions, 14, 182, 170, 10);
  place(new QCheckBox(QStringLiteral("Sort All Tabs (Layout && Drawing)"), this), kAllTabs, 14, 194, 170, 10);
  auto* backwards = new QCheckBox(QStringLiteral("Set Backwards Redraw (BR) for All Tabs"), this);
  place(backwards, kBackwardsRedraw, 196, 182, 186, 10);
  auto* on = new QCheckBox(QStringLiteral("On"), this);
  auto* off = new QCheckBox(QStringLiteral("Off"), this);
  auto* unchanged = new QCheckBox(QStringLiteral("Unchanged"), this);
  place(on, kRedrawOn, 204, 194, 36, 10);
  place(off, kRedrawOff, 244, 194, 36, 10);
  place(unchanged, kRedrawUnchanged, 284, 194, 70, 10);
  auto* ok = new QPushButton(QStringLiteral("ReSort Drawing Now"), this);
  place(ok, kResortOk, 220, 218, 90, 14);
  ok->setDefault(true);
  auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
  place(cancel, kResortCancel, 316, 218, 60, 14);

  for (QRadioButton* radio : {byEntity, byLayer, byPrint}) {
    // A switch fires toggled twice, for the button going off and for the one going on. Reading all
    // three buttons each time makes the order of the two signals irrelevant.
    connect(radio, &QRadioButton::toggled, this, [this] {
      // Only the method: the other controls may not be filled yet.
      m_byEntity = IsButtonChecked(kByEntity);
      m_byLayer = IsButtonChecked(kByLayer);
      m_byPrintOrder = IsButtonChecked(kByPrintOrder);
      EnableGroups();
    });
  }
  connect(browse, &QPushButton::clicked, this, [this] { BrowseColorMap(); });
  // Unlike toggled, clicked does not fire when a box is set from code, so SetBackwardsRedraw can
  // tick the boxes without starting these handlers again.
  connect(backwards, &QCheckBox::clicked, this, [this] {
    // On, off, unchanged, on ...
    SetBackwardsRedraw(m_backwardsRedraw == 1 ? 0 : m_backwardsRedraw == 0 ? 2 : 1);
  });
  connect(on, &QCheckBox::clicked, this, [this] { SetBackwardsRedraw(1); });
  connect(off, &QCheckBox::clicked, this, [this] { SetBackwardsRedraw(0); });
  connect(unchanged, &QCheckBox::clicked, this, [this] { SetBackwardsRedraw(2); });
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  EnableContextHelp(int(kTemplateId));
}

void CResortDrawingDialog::LoadSettings(const Settings& c) {
  m_entities = {c.ReSortEntity1, c.ReSortEntity2, c.ReSortEntity3, c.ReSortEntity4,
                c.ReSortEntity5, c.ReSortEntity6, c.ReSortEntity7, c.ReSortEntity8};
  m_byEntity = c.ReSortByEntity != 0;
  m_byLayer = c.ReSortByLayer != 0;
  m_byPrintOrder = c.ReSortByPrintOrder != 0;
  // One method has to be on, or no radio button would be checked and EnableGroups would disable
  // the controls of all three.
  if (!m_byEntity && !m_byLayer && !m_byPrintOrder)
    m_byEntity = true;
  m_colorMapName = c.ReSortColorMapName;
  m_definitions = c.ReSortDefinitionEntities != 0;
  m_allTabs = c.ReSortAllTabs != 0;
  // A value other than 0 or 1 counts as unchanged: a stored 7 or -1 becomes 2.
  m_backwardsRedraw = c.ReSortBRAllTabs == 0 || c.ReSortBRAllTabs == 1 ? c.ReSortBRAllTabs : 2;
}

void CResortDrawingDialog::OK(Settings* c) {
  c->ReSortEntity1 = m_entities[0];
  c->ReSortEntity2 = m_entities[1];
  c->ReSortEntity3 = m_entities[2];
  c->ReSortEntity4 = m_entities[3];
  c->ReSortEntity5 = m_entities[4];
  c->ReSortEntity6 = m_entities[5];
  c->ReSortEntity7 = m_entities[6];
  c->ReSortEntity8 = m_entities[7];
  c->ReSortDefinitionEntities = m_definitions ? 1 : 0;
  c->ReSortAllTabs = m_allTabs ? 1 : 0;
  c->ReSortBRAllTabs = m_backwardsRedraw;
  c->ReSortByEntity = m_byEntity ? 1 : 0;
  c->ReSortByPrintOrder = m_byPrintOrder ? 1 : 0;
  c->ReSortByLayer = m_byLayer ? 1 : 0;
  c->ReSortColorMapName = m_colorMapName;
}

// The members have to be current before the base class closes the dialog, because RunDialog calls
// OK and reads m_layerMethod right after exec returns.
void CResortDrawingDialog::accept() {
  UpdateData(true);
  CDialogEx::accept();
}

// The members must be filled before this runs. EnableGroups is called outright because the toggled
// handler runs only when a button really changes state.
void CResortDrawingDialog::OnInitDialog() {
  CDialogEx::OnInitDialog();
  UpdateData(false);
  DisableItem(kAllTabs, m_singleTab ? 1 : 0);
  EnableGroups();
}

bool CResortDrawingDialog::UpdateData(bool save) {
  if (save) {
    for (std::size_t i = 0; i < 8; ++i) {
      // A combo without a selection gives an invalid QVariant, which is saved as 0, the entry for
      // the remaining objects.
      const QVariant data = m_combos[i]->currentData();
      m_entities[i] = data.isValid() ? data.toInt() : 0;
    }
    m_byEntity = IsButtonChecked(kByEntity);
    m_byLayer = IsButtonChecked(kByLayer);
    m_byPrintOrder = IsButtonChecked(kByPrintOrder);
    // Whatever is not descending or custom counts as ascending, so the result lies in 1 to 3.
    m_layerMethod = IsButtonChecked(kLayerDescending) ? 2 : IsButtonChecked(kLayerCustom) ? 3 : 1;
    m_colorMapName = GetItemText(kColorMapName);
    m_definitions = IsButtonChecked(kDefinitions);
    m_allTabs = IsButtonChecked(kAllTabs);
    return true;
  }
  for (std::size_t i = 0; i < 8; ++i) {
    // findData returns -1 for a value not in the list, and setting index -1 clears the selection.
    // A stored 99 therefore shows an empty combo and is saved as 0 on accept, while a stored -1 is
    // found as the blank item at index 9.
    const int found = m_combos[i]->findData(m_entities[i]);
    m_combos[i]->setCurrentIndex(found);
  }
  CheckButton(kByEntity, m_byEntity ? 1 : 0);
  CheckButton(kByLayer, m_byLayer ? 1 : 0);
  CheckButton(kByPrintOrder, m_byPrintOrder ? 1 : 0);
  // Method 3 is shown as ascending and, as Custom cannot be clicked, is read back as 1.
  CheckButton(m_layerMethod == 2 ? kLayerDescending : kLayerAscending, 1);
  SetItemText(kColorMapName, m_colorMapName);
  CheckButton(kDefinitions, m_definitions ? 1 : 0);
  CheckButton(kAllTabs, m_allTabs ? 1 : 0);
  SetBackwardsRedraw(m_backwardsRedraw);
  return true;
}

// DisableItem takes 1 to disable, hence the inverted flags.
void CResortDrawingDialog::EnableGroups() {
  for (int i = 0; i < 8; ++i)
    DisableItem(kFirstEntityCombo + i, m_byEntity ? 0 : 1);
  DisableItem(kLayerAscending, m_byLayer ? 0 : 1);
  DisableItem(kLayerDescending, m_byLayer ? 0 : 1);
  DisableItem(kColorMapName, m_byPrintOrder ? 0 : 1);
  DisableItem(kBrowse, m_byPrintOrder ? 0 : 1);
}

// The boxes act as one three-way choice, and the main box is ticked for both on and off. All are
// set on each call because Qt flips a box by itself: a click on On while it is on unticks it, and
// this ticks it again.
void CResortDrawingDialog::SetBackwardsRedraw(int value) {
  m_backwardsRedraw = value;
  CheckButton(kRedrawOn, value == 1 ? 1 : 0);
  CheckButton(kRedrawOff, value == 0 ? 1 : 0);
  CheckButton(kRedrawUnchanged, value == 2 ? 1 : 0);
  CheckButton(kBackwardsRedraw, value == 2 ? 0 : 1);
}

void CResortDrawingDialog::BrowseColorMap() {
  const QString folder = GetColorMapFolder();
  const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Color Map Files"), folder,
                                                    QStringLiteral("Color Map Files (*.gpt)"));
  // An empty name means the user cancelled, and the field keeps its text. Only the name without
  // folder and last suffix goes in, so plot.a.gpt gives plot.a; LoadPrintOrder passes the folder
  // separately.
  if (!file.isEmpty())
    SetItemText(kColorMapName, QFileInfo(file).completeBaseName());
}
