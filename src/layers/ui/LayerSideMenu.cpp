// The layer side menu: the drawing's layers with their states, the list
// filters, the search box, "All", "Alert" and the row menu.
#include "layers/ui/LayerSideMenu.h"

#include "app/DrawingDocument.h"
#include "commands/CCommand.h"
#include "commands/CCommandProcessor.h"
#include "commands/CSelectionSet.h"
#include "commands/CommandHost.h"
#include "app/DrawingTransaction.h"
#include "components/xref/CXRef.h"
#include "config/Settings.h"
#include "controls/CButtonEx.h"
#include "controls/CListBoxEx.h"
#include "entities/CLayerTable.h"
#include "entities/DrawObjectArray.h"
#include "layers/ViewportEditBatch.h"
#include "layers/ui/CLayerEraseCommand.h"
#include "layers/ui/CViewportEditScope.h"
#include "layers/ui/LayerDialogs.h"
#include "util/CommandIds.h"
#include "util/EntityTypeCodes.h"
#include "util/UtilServices.h"

#include <QAction>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMetaObject>
#include <QFileInfo>

namespace {

constexpr int kButtonHeight = 20;
constexpr int kFrameWidth = 4;

// A layer row needs its marker and its state character before the label, hence at least two
// characters. ShownName cuts off exactly these two.
bool IsLayerRow(const QString& row) {
  return row.size() >= 2 && row.at(0).unicode() == CListBoxEx::kLayerLine;
}

bool IsAllDigits(const QString& text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

// The row menu's commands that act on the row's layer.
bool ActsOnTheRowsLayer(int command) {
  using D = CLayerQuickListDialog;
  // BuildMenu greys these on a reference's row and RunItemCommand refuses them when the layer is
  // negative. A new row command that uses the layer number belongs in this list too.
  switch (command) {
    case D::kSetCurrent:
    case D::kNameLayer:
    case D::kSelectData:
    case D::kEraseData:
    case D::kChangeData:
    case D::kMoveData:
    case D::kCopyData:
      return true;
    default:
      return false;
  }
}

// Those that act on this drawing's layer table as a whole.
bool ActsOnTheLayerTable(int command) {
  using D = CLayerQuickListDialog;
  switch (command) {
    case D::kDisplayAll:
    case D::kHideAll:
    case D::kCopyStates:
    case D::kPasteStates:
    case D::kSaveLoadStates:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::unique_ptr<CNameListDialog> MakeLayerQuickList(int templateId) {
  return std::make_unique<CLayerQuickListDialog>(nullptr, templateId);
}

// The buttons are made from one table, and each click is routed by its id to a filter, the search,
// the references, All or Alert. The four filters map to the numbers 0 to 3 that are kept in
// ShortLayerList.
CLayerQuickListDialog::CLayerQuickListDialog(QWidget* parent, int templateId) : CNameListDialog(parent, templateId) {
  // Room for the button row.
  resize(230, height());
  List()->SetDrawingMode(CListBoxEx::kLayers);
  struct ButtonRow {
    int id;
    const char* text;
    const char* tip;
    int bitmap;
    int drawStyle;
  };
  // The filters keep their checked look (toggle style); All and Alert are push buttons.
  constexpr ButtonRow kButtons[] = {
      {kAlert, "Alert", "Some layers out-of-range", 1598, CButtonEx::kPushHot},
      {kSearch, "Search", "Show search box", 26459, CButtonEx::kToggleHot},
      {kFull, "Full", "Show full list", 26463, CButtonEx::kToggleHot},
      {kShort, "Short", "Show short list (Named or Data)", 26464, CButtonEx::kToggleHot},
      {kData, "Data", "Show only layers with data", 26461, CButtonEx::kToggleHot},
      {kDisplay, "Display", "Show only layers displayed", 26462, CButtonEx::kToggleHot},
      {kXRefs, "XRef", "Show the layers of external references", 26481, CButtonEx::kToggleHot},
      {kAll, "All", "Select All layers and toggle state", 26468, CButtonEx::kPushHot},
  };
  QFont small = font();
  small.setPointSizeF(std::max(6.0, small.pointSizeF() - 1));
  for (const ButtonRow& row : kButtons) {
    auto* button = new CButtonEx(QString::fromLatin1(row.text), this);
    button->setToolTip(QString::fromLatin1(row.tip));
    button->setFont(small);
    button->SetDrawStyle(row.drawStyle);
    button->SetBitmap(row.bitmap, CButtonEx::kDefaultTransparent);
    button->SetTextStyle(CButtonEx::kNoText);
    CDialogEx::ShowCaptionWithoutBitmap(*button);
    SetItemId(button, row.id);
    m_buttons[row.id] = button;
    // The id is copied into the handler. Capturing row by reference would leave it pointing into a
    // local table that is gone once the constructor returns.
    connect(button, &QAbstractButton::clicked, this, [this, id = row.id] {
      switch (id) {
        case kFull:
          ChooseFilter(0);
          break;
        case kShort:
          ChooseFilter(1);
          break;
        case kData:
          ChooseFilter(2);
          break;
        case kDisplay:
          ChooseFilter(3);
          break;
        case kSearch:
          ToggleSearch();
          break;
        case kAll:
          ToggleAllListed();
          break;
        case kAlert:
          ShowAlert();
          break;
        case kXRefs:
          ToggleXRefs();
          break;
        default:
          break;
      }
    });
  }
  SetItemId(SearchBox(), kSearchBox);
  // Must follow the loop, because UpdateButtons uses the filter, search and XRef buttons without
  // checking that they exist.
  UpdateButtons();
  LayoutPanel();
}

// ---- Rows

void CLayerQuickListDialog::FillList(QStringList& names) const {
  if (!Document())
    return;
  // The document decides which layers the filter and the search text list.
  m_rowRefs.clear();
  const CLayerTable& table = Document()->GetLayerTable();
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    QString name;
    table.GetLayerName(layer, name);
    if (Document()->IsLayerListed(layer, name, false))
      names.append(RowOf(layer));
  }
  // The drawing's own rows get empty references, so that index i means the same row in both lists.
  // With 40 layer rows, entries 0 to 39 are empty, the first reference's blank row is 40 and its
  // header is 41. Every row added later has to add an entry here as well.
  m_rowRefs.resize(size_t(names.size()));
  if (GetSettingValues()->ShowXRefsLayersInViewportLayersMgr != 0 && !IsViewportEdited())
    AddXRefRows(names);
  if (names.isEmpty()) {
    names.append(QStringLiteral(" "));
    m_rowRefs.emplace_back();
  }
}

// Per reference a blank row, its header and, while expanded, its layers under
// the list filter. Their texts are for the eye only: a pick goes by the row's
// reference, never by the layer number the text shows.
void CLayerQuickListDialog::AddXRefRows(QStringList& names) const {
  const int filter = GetSettingValues()->ShortLayerList;
  for (const auto& object : Document()->GetCurrentObjectArray()) {
    if (!object || object->IsErased() || object->GetTypeCode() != EntityType::kExternalReference)
      continue;
    auto* xref = static_cast<CXRef*>(object.get());
    // A choice made in this panel wins over the reference's own collapse setting. It is kept by
    // path and not by object, so it survives when PickXRefLayer replaces the reference with a
    // changed copy. References with the same path share it.
    const auto toggled = m_collapsed.find(xref->GetPath());
    const bool collapsed = toggled != m_collapsed.end() ? toggled->second : xref->GetCollapseLayers();
    QString path;
    QString status;
    QString foundIn;
    xref->GetStatusTexts(path, status, foundIn);
    const QString name = QFileInfo(xref->GetPath()).completeBaseName();
    names.append(QStringLiteral(" "));
    m_rowRefs.emplace_back();
    names.append(QStringLiteral("%1%2 (%3 %4)  ============")
                     .arg(collapsed ? QStringLiteral("+") : QStringLiteral("-"), name, status,
                          Document()->IsLayerDisplayed(xref->GetLayer()) ? QStringLiteral("ON")
                                                                          : QStringLiteral("off")));
    // Layer -1 marks the header row. OnPick and BuildRowMenu tell a header from a layer by this
    // value.
    m_rowRefs.push_back({xref, -1});
    if (collapsed)
      continue;
    std::vector<XRefLayerState> states;
    xref->GetLayerStates(states);
    for (int layer = 0; layer < int(states.size()); ++layer) {
      const XRefLayerState& state = states[size_t(layer)];
      // A name that only repeats the layer's number does not count as one: layer 12 named "12" is
      // unnamed and appears in the short list only if it holds data.
      const bool named = !state.name.isEmpty() && state.name != QString::number(layer);
      const bool listed = filter == 0   ? true
                          : filter == 1 ? named || state.inUse != 0
                          : filter == 2 ? state.inUse != 0
                                        : state.displayed != 0;
      if (!listed)
        continue;
      // The states the list draws: displayed, holding data, switched here.
      const int bits = 0x80 | (state.displayed ? 0x02 : 0) | (state.inUse ? 0x04 : 0) | (state.overridden ? 0x40 : 0);
      const QString label = QStringLiteral("  %1:%2").arg(name).arg(layer) + (named ? u' ' + state.name : QString());
      // A displayed layer that holds data gets the state character 0x80 | 0x02 | 0x04 = 0x86.
      // After it comes a label such as "  SITE:3 WALLS", where SITE is the base name of the
      // reference's file.
      names.append(QString(QChar(CListBoxEx::kLayerLine)) + QChar(bits) + label);
      m_rowRefs.push_back({xref, layer});
    }
  }
}

// Returns null for this drawing's layers and for blank rows. The result points into m_rowRefs,
// which FillList rebuilds, so it must not be used after a refresh.
const CLayerQuickListDialog::XRefRow* CLayerQuickListDialog::XRefRowOf(const QListWidgetItem* item) const {
  if (!item)
    return nullptr;
  // Rows without stored data fail the conversion here. AddRows stores an index only on rows that
  // belong to a reference.
  bool ok = false;
  const int index = item->data(Qt::UserRole).toInt(&ok);
  if (!ok || index < 0 || index >= int(m_rowRefs.size()) || !m_rowRefs[size_t(index)].xref)
    return nullptr;
  return &m_rowRefs[size_t(index)];
}

// The pointer is only compared with the document's objects and not followed, because a row can
// outlast the reference it was made for. An erased reference counts as gone.
CXRef* CLayerQuickListDialog::LiveXRef(const CXRef* xref) const {
  if (!Document() || !xref)
    return nullptr;
  for (const auto& object : Document()->GetCurrentObjectArray())
    if (object.get() == xref)
      return object->IsErased() ? nullptr : static_cast<CXRef*>(object.get());
  return nullptr;
}

void CLayerQuickListDialog::PickXRefLayer(const XRefRow& row) {
  DrawingDocument* document = Document();
  CXRef* live = LiveXRef(row.xref);
  // Copied now because row lies in m_rowRefs, and the refreshes below rebuild that list.
  const int layer = row.layer;
  if (!document || !live) {
    // The reference has gone since the list was filled, so the list is filled again to drop its
    // rows.
    Refresh();
    return;
  }
  const bool hide = CommandId() == CommandIds::kYH;
  if (!hide && CommandId() != CommandIds::kYD) {
    // The command asks for a layer of this drawing: the number on the row is not one.
    ShowOnPromptLine(QStringLiteral("Layer %1 belongs to the external reference %2; pick a layer of this drawing.")
                         .arg(layer)
                         .arg(QFileInfo(live->GetPath()).fileName()));
    return;
  }
  // The layer already has the wanted state, for example a shown layer picked on the display
  // command (true == true). Leaving here avoids an undo level that changes nothing.
  if (live->IsLayerDisplayed(layer) == !hide)
    return;
  // The changed copy replaces the reference in one undo level, as the layer manager does.
  std::unique_ptr<CDrawObject> copy = live->Clone();
  // This pointer stays good after the copy is handed to the transaction, since moving a unique_ptr
  // does not move the object. The row search below needs it.
  auto* changed = static_cast<CXRef*>(copy.get());
  changed->SetLayerDisplayed(layer, !hide);
  DrawingTransaction transaction(*document, kUndoChange);
  transaction.Modify(live, std::move(copy));
  if (transaction.Commit() == 0)
    return;
  const int top = TopIndex();
  Refresh();
  SetTopIndex(top);
  // The refilled rows refer to the replacement and not to the old object, so the picked layer is
  // found again by the new address and made the current row.
  for (int i = 0; i < List()->count(); ++i) {
    const XRefRow* shown = XRefRowOf(List()->item(i));
    if (shown && shown->xref == changed && shown->layer == layer) {
      List()->setCurrentRow(i);
      break;
    }
  }
}

// The mask keeps the seven low flag bits: flags 0x06 become the state character 0x86.
// RefreshLayerItem uses the same text to redraw a single row.
QString CLayerQuickListDialog::RowOf(int layer) const {
  QString label;
  Document()->GetLayerTable().GetLayerLabel(layer, label);
  // The marker, the state byte (bit 7 always set) and the label, as the list draws them.
  const int state = 0x80 | (Document()->GetLayerFlags(layer) & 0x7F);
  return QString(QChar(CListBoxEx::kLayerLine)) + QChar(state) + label;
}

void CLayerQuickListDialog::AddRows(const QStringList& names) {
  // The references match the rows only if both lists have the same length. If they differ, no row
  // is marked as a reference's, which is better than tying rows to the wrong one.
  const bool parallel = qsizetype(m_rowRefs.size()) == names.size();
  for (qsizetype i = 0; i < names.size(); ++i) {
    auto* item = new QListWidgetItem(names[i]);
    if (parallel && m_rowRefs[size_t(i)].xref)
      item->setData(Qt::UserRole, int(i));
    List()->addItem(item);
  }
}

QString CLayerQuickListDialog::ShownName(const QString& row) const {
  return IsLayerRow(row) ? row.mid(2) : row;
}

void CLayerQuickListDialog::ReloadList() {
  UpdateButtons();
  const int rows = int(GetShownNames().size());
  // A search that lists every layer already needs no refill.
  if (!GetSettingValues()->LayerFilterText.isEmpty() && rows == GetLayerLimit()) {
    QStringList fresh;
    FillList(fresh);
    if (fresh.size() == rows)
      return;
  }
  Refresh();
}

// Accepts a drawn row or plain text. "12 WALLS" is cut to "12" because its first word is all
// digits, while "WALLS EAST" is looked up whole. The document's lookup goes first, then the text
// is read as a number from 0 to the limit minus one. The result is -1 when neither fits.
int CLayerQuickListDialog::LayerOfRow(const QString& row) const {
  if (!Document())
    return -1;
  QString text = ShownName(row).trimmed();
  const qsizetype blank = text.indexOf(QLatin1Char(' '));
  if (blank > 0 && IsAllDigits(text.left(blank)))
    text = text.left(blank);
  const int named = Document()->FindLayer(text);
  if (named >= 0)
    return named;
  bool ok = false;
  const int number = text.toInt(&ok);
  return ok && number >= 0 && number < GetLayerLimit() ? number : -1;
}

// A pick has three outcomes: a reference's layer is switched in place, a reference's header folds
// or unfolds its layers, and any other row is handed to the command as text.
void CLayerQuickListDialog::OnPick() {
  if (!IsPickReady())
    return;
  const QListWidgetItem* item = List()->currentItem();
  if (!item)
    return;
  if (const XRefRow* row = XRefRowOf(item)) {
    if (row->layer >= 0) {
      PickXRefLayer(*row);
      return;
    }
    // The header opens or closes the reference's layers.
    if (CXRef* live = LiveXRef(row->xref)) {
      const auto toggled = m_collapsed.find(live->GetPath());
      const bool collapsed = toggled != m_collapsed.end() ? toggled->second : live->GetCollapseLayers();
      m_collapsed[live->GetPath()] = !collapsed;
    }
    // The top row is read before the refill and put back after it, so the list does not jump away
    // from the clicked header. The refill also runs when the reference is gone, which removes its
    // rows.
    const int top = TopIndex();
    Refresh();
    SetTopIndex(top);
    return;
  }
  // The label goes to the command, as typed; a blank row as its blanks.
  Pick(ShownName(item->text()));
}

// Redraws only the current row when it shows this layer, and otherwise reloads the list. The text
// test is just a quick filter: for layer 5 the row "15 ROOF" passes it, and LayerOfRow then
// rejects the row.
void CLayerQuickListDialog::RefreshLayerItem(int layer) {
  QListWidgetItem* item = List()->currentItem();
  const QString number = QString::number(layer);
  if (!item || !Document() || XRefRowOf(item) || !IsLayerRow(item->text()) || !ShownName(item->text()).contains(number) ||
      LayerOfRow(item->text()) != layer) {
    ReloadList();
    return;
  }
  item->setText(RowOf(layer));
  item->setSelected(true);
}

// ---- Buttons

bool CLayerQuickListDialog::IsViewportEdited() const {
  DrawingDocument* document = Document();
  if (!document)
    return false;
  if (GetEditedViewport(*document))
    return true;
  // The second kind of viewport editing counts only when it belongs to this panel's document; an
  // edit in another drawing changes nothing here.
  const ViewportModelEdit& edit = GetViewportModelEdit();
  return edit.active && edit.document == document;
}

void CLayerQuickListDialog::OnOpening() {
  UpdateButtons();
}

// The settings are the source and the buttons only mirror them, so this can be called at any time
// to correct the checked looks.
void CLayerQuickListDialog::UpdateButtons() {
  const bool viewportEdited = IsViewportEdited();
  // This changes the stored setting and not just the button. The reference rows therefore stay off
  // after the viewport edit ends, until they are switched on again.
  if (viewportEdited)
    GetSettingValues()->ShowXRefsLayersInViewportLayersMgr = 0;
  const Settings& settings = *GetSettingValues();
  // The box shows the search text the list is filtered by.
  if (!m_inSearchChange && SearchBox()->text() != settings.LayerFilterText) {
    // The guard makes OnSearchTextChanged ignore this write, which would otherwise be taken for
    // typing and refill the list.
    m_inSearchChange = true;
    SearchBox()->setText(settings.LayerFilterText);
    m_inSearchChange = false;
  }
  const int filter = settings.ShortLayerList;
  m_buttons[kFull]->SetChecked(filter == 0);
  m_buttons[kShort]->SetChecked(filter == 1);
  m_buttons[kData]->SetChecked(filter == 2);
  m_buttons[kDisplay]->SetChecked(filter == 3);
  m_buttons[kSearch]->SetChecked(settings.LayerSearchMode != 0);
  m_buttons[kXRefs]->SetChecked(settings.ShowXRefsLayersInViewportLayersMgr != 0);
  m_buttons[kXRefs]->setEnabled(!viewportEdited);
}

void CLayerQuickListDialog::ToggleXRefs() {
  if (IsViewportEdited()) {
    UpdateButtons();
    return;
  }
  int& shown = GetSettingValues()->ShowXRefsLayersInViewportLayersMgr;
  shown = shown ? 0 : 1;
  Refresh();
  UpdateButtons();
}

// Full switches to Short, and each of the other filters returns to Full: from Data (2) the result
// is 0.
void CLayerQuickListDialog::OnModeToggled() {
  ChooseFilter(GetSettingValues()->ShortLayerList == 0 ? 1 : 0);
}

bool CLayerQuickListDialog::AllButtonShown() const {
  return CommandId() == CommandIds::kYD || CommandId() == CommandIds::kYH;
}

// Layers run from 0 to the limit minus one, so a highest layer equal to the limit is already
// outside. With a limit of 256, layer 255 fits and 256 brings up the alert.
bool CLayerQuickListDialog::HasLayersOutOfRange() const {
  return Document() && Document()->GetLayerTable().HighestLayerInUse() >= GetLayerLimit();
}

// Works out the places without touching the widgets, so that GetPreviewHeight and LayoutButtons
// agree on the number of rows. An id missing from the result means that the control is hidden.
std::map<int, QRect> CLayerQuickListDialog::ButtonPlaces(int& rows) const {
  std::map<int, QRect> places;
  rows = 1;
  // Until the constructor has made the buttons there is nothing to place, and one row is reported.
  if (m_buttons.empty())
    return places;
  const int left = kFrameWidth + 1;
  int x = left;
  int y = 2;
  const auto newRow = [&] {
    x = left;
    y += kButtonHeight + 2;
    ++rows;
  };
  // Left to right, a button that does not fit starting the next row.
  const auto place = [&](int id, bool show, int gap) {
    if (!show)
      return;
    const int w = m_buttons.at(id)->sizeHint().width();
    // In a panel 230 wide, a button 24 wide at x 215 would end at 239 and so starts a new row. The
    // test against left keeps a button that is wider than the panel from leaving an empty row
    // above it.
    if (x > left && x + gap + w > width())
      newRow();
    else
      x += gap;
    places[id] = QRect(x, y, w, kButtonHeight);
    x += w;
  };
  place(kSearch, true, 0);
  place(kFull, true, 0);
  place(kShort, true, 0);
  place(kData, true, 0);
  place(kDisplay, true, 0);
  place(kXRefs, true, 0);
  place(kAll, AllButtonShown(), 4);
  // The alert and the search box start a row of their own.
  const bool alert = HasLayersOutOfRange();
  const bool searching = GetSettingValues()->LayerSearchMode != 0;
  // One new row serves both: the alert comes first and the search box follows it.
  if (alert || searching)
    newRow();
  place(kAlert, alert, 0);
  if (searching) {
    // The box takes the rest of the row: at x 5 in a panel 230 wide that is 230 - 5 - 4 = 221. If
    // the alert leaves less than 50, the box moves to its own row. In a very narrow panel it is
    // still 50 wide.
    if (width() - x - 4 < 50 && x > left)
      newRow();
    places[kSearchBox] = QRect(x, y, std::max(50, width() - x - 4), kButtonHeight);
  }
  return places;
}

// Two rows need 2 * (20 + 2) + 2 = 46. The result depends on the panel's width, because a narrower
// panel wraps the buttons into more rows.
int CLayerQuickListDialog::GetPreviewHeight() const {
  int rows = 1;
  (void)ButtonPlaces(rows);
  return rows * (kButtonHeight + 2) + 2;
}

void CLayerQuickListDialog::LayoutButtons() {
  if (m_buttons.empty())
    return;
  int rows = 1;
  const std::map<int, QRect> places = ButtonPlaces(rows);
  for (const auto& [id, button] : m_buttons) {
    const auto found = places.find(id);
    button->setVisible(found != places.end());
    if (found != places.end())
      button->setGeometry(found->second);
  }
  const auto box = places.find(kSearchBox);
  SearchBox()->setVisible(box != places.end());
  if (box != places.end())
    SearchBox()->setGeometry(box->second);
}

// Modes outside 0 to 3 are ignored. The search text stays in force beside the filter, and the box
// is set back to the stored text if it shows something else.
void CLayerQuickListDialog::ChooseFilter(int mode) {
  if (mode < 0 || mode > 3)
    return;
  GetSettingValues()->ShortLayerList = mode;
  if (SearchBox()->text() != GetSettingValues()->LayerFilterText) {
    m_inSearchChange = true;
    SearchBox()->setText(GetSettingValues()->LayerFilterText);
    m_inSearchChange = false;
  }
  List()->setFocus();
  Refresh();
  UpdateButtons();
}

// Reads the buttons and not the setting. The result uses the same numbers as ChooseFilter, or -1
// when none of the four is checked.
int CLayerQuickListDialog::CheckedFilter() const {
  for (int id : {kFull, kShort, kData, kDisplay}) {
    const auto found = m_buttons.find(id);
    if (found != m_buttons.end() && found->second->IsChecked())
      return id == kFull ? 0 : id == kShort ? 1 : id == kData ? 2 : 3;
  }
  return -1;
}

// The search text is cleared when the box opens and also when it closes, so a hidden box cannot go
// on narrowing the list. The new layout comes before the focus call because the box has to be
// visible to take the focus.
void CLayerQuickListDialog::ToggleSearch() {
  Settings& settings = *GetSettingValues();
  settings.LayerFilterText.clear();
  settings.LayerSearchMode = settings.LayerSearchMode ? 0 : 1;
  m_inSearchChange = true;
  SearchBox()->clear();
  m_inSearchChange = false;
  UpdateButtons();
  LayoutPanel();
  Refresh();
  if (settings.LayerSearchMode)
    SearchBox()->setFocus();
}

void CLayerQuickListDialog::OnSearchTextChanged(const QString& text) {
  if (m_inSearchChange)
    return;
  // Held until the end, because the setText below reports a change of its own and would enter this
  // method again.
  m_inSearchChange = true;
  if (m_searchFirstUse) {
    m_searchFirstUse = false;
    // The first change after opening starts from the kept search text.
    if (text.isEmpty() && !GetSettingValues()->LayerFilterText.isEmpty())
      SearchBox()->setText(GetSettingValues()->LayerFilterText);
  }
  GetSettingValues()->LayerFilterText = SearchBox()->text().trimmed();
  Refresh();
  // With the guard still set, UpdateButtons does not write the trimmed text back into the box.
  // Otherwise the blank typed after "north" would vanish before "north wall" could be finished.
  UpdateButtons();
  m_inSearchChange = false;
}

// An empty result means that the search has dealt with the text. With the search off, or for a
// layer number, the base class matches the text against the list as usual.
QString CLayerQuickListDialog::MatchTypedText(const QString& text) {
  const Settings& settings = *GetSettingValues();
  if (settings.LayerSearchMode && IsPickReady()) {
    if (text.compare(settings.LayerFilterText, Qt::CaseInsensitive) == 0)
      return {};
    // A layer number stays on the command line; a name searches.
    if (!text.isEmpty() && !IsAllDigits(text)) {
      SearchBox()->setText(text);
      return {};
    }
  }
  return CNameListDialog::MatchTypedText(text);
}

// Opens the search box if it is closed, then puts the mouse pointer at the middle of its top edge.
// The pointer moves only while the panel is visible.
int CLayerQuickListDialog::FocusSearch() {
  Settings& settings = *GetSettingValues();
  if (!settings.LayerSearchMode)
    ToggleSearch();
  const QRect box = SearchBox()->geometry();
  if (isVisible())
    QCursor::setPos(mapToGlobal(QPoint(box.center().x(), box.top())));
  SearchBox()->setFocus();
  return 1;
}

// "All" on the layer hide command hides the listed layers while any but the
// current one is shown; on the display command it shows them while any is hidden.
void CLayerQuickListDialog::ToggleAllListed() {
  DrawingDocument* document = Document();
  if (!document)
    return;
  const Settings& settings = *GetSettingValues();
  QStringList names;
  std::vector<int> layers;
  for (int i = 0; i < List()->count(); ++i) {
    const QListWidgetItem* item = List()->item(i);
    // Only this drawing's layers: a reference's rows name layers of another drawing.
    if (item->text() == BlankRow() || XRefRowOf(item))
      continue;
    const int layer = LayerOfRow(item->text());
    if (layer >= 0) {
      names.append(QString::number(layer));
      layers.push_back(layer);
    }
  }
  const bool hideCommand = CommandId() == CommandIds::kYH;
  bool display = false;
  // With layers 0, 3 and 4 listed and 0 current, the hide command hides them if 3 or 4 is shown
  // and shows them if both are hidden. Were the current layer counted, one that stays shown would
  // make every click hide again.
  if (hideCommand) {
    const bool anyShown = std::any_of(layers.begin(), layers.end(), [&](int layer) {
      return layer != settings.CurrentLayer && document->IsLayerDisplayed(layer);
    });
    display = !anyShown;
  } else {
    display = std::any_of(layers.begin(), layers.end(), [&](int layer) { return !document->IsLayerDisplayed(layer); });
  }
  // The Displayed filter lists only shown layers, so with a single one left the list holds nothing
  // that could be brought back. All layers are shown instead.
  if (settings.ShortLayerList == 3 && layers.size() == 1)
    document->SetAllLayersDisplayed(true);
  else if (int(layers.size()) == GetLayerLimit())
    document->SetAllLayersDisplayed(display);
  else
    document->SetLayersDisplayed(names, display);
  document->RequestDialogRefresh(true);
  Host().SendCommand(int(CommandIds::kDotRD2));
  List()->setFocus();
  ReloadList();
  SearchBox()->setText(settings.LayerFilterText);
}

void CLayerQuickListDialog::ShowAlert() {
  const int highest = Document() ? Document()->GetLayerTable().HighestLayerInUse() : 0;
  const QString text =
      QStringLiteral(
          "You have layers out of range. The highest layer in your drawing is %1. The maximum system layer is "
          "currently %2.\nChange the layer range by selecting one of the options below.")
          .arg(highest)
          .arg(GetSettingValues()->MaxLayers);
  CMaxLayersDlg dialog(text, this);
  dialog.exec();
  // A raised limit can end the alert, and its button and row then have to go.
  LayoutPanel();
}

// ---- The row menu

std::unique_ptr<QMenu> CLayerQuickListDialog::BuildItemMenu(int layer) const {
  QString label = QString::number(layer);
  if (Document())
    Document()->GetLayerTable().GetLayerLabel(layer, label);
  return BuildMenu(label, false);
}

// A negative row stands for the current one. The layer comes back as -1 for a reference's row,
// which still gets a menu; no menu at all means that the row has nothing to act on.
std::unique_ptr<QMenu> CLayerQuickListDialog::BuildRowMenu(int row, int& layer) const {
  layer = -1;
  const QListWidgetItem* item = row >= 0 ? List()->item(row) : List()->currentItem();
  if (!item)
    return nullptr;
  if (const XRefRow* reference = XRefRowOf(item)) {
    const CXRef* live = LiveXRef(reference->xref);
    if (!live)
      return nullptr;
    // The reference's layer as its row names it; the header by the reference's name.
    return BuildMenu(reference->layer >= 0 ? ShownName(item->text()).trimmed()
                                           : QFileInfo(live->GetPath()).completeBaseName(),
                     true);
  }
  layer = LayerOfRow(item->text());
  return layer >= 0 ? BuildItemMenu(layer) : nullptr;
}

std::unique_ptr<QMenu> CLayerQuickListDialog::BuildMenu(const QString& label, bool referenceRow) const {
  auto menu = std::make_unique<QMenu>();
  const Settings& settings = *GetSettingValues();
  menu->addAction(QStringLiteral("***   %1   ***").arg(label))->setEnabled(false);
  menu->addSeparator();
  struct Item {
    int id;
    const char* text;
    int checked;  // -1: not checkable
  };
  // An entry without text is a separator. The checked value is -1 for a plain command, while a
  // comparison gives 0 or 1 and makes the entry checkable.
  const Item items[] = {
      {kSetCurrent, "Set Current", -1},
      {kNameLayer, "Name / UnName Layer", -1},
      {0, nullptr, -1},
      {kDisplayAll, "Display All Layers", -1},
      {kHideAll, "Hide All Layers", -1},
      {0, nullptr, -1},
      {kSelectData, "Select Data on this Layer", -1},
      {kEraseData, "Erase Data on this Layer", -1},
      {kChangeData, "Change Data on this Layer", -1},
      {kMoveData, "Move Data to another Layer", -1},
      {kCopyData, "Copy Data to another Layer", -1},
      {0, nullptr, -1},
      {kCopyStates, "Copy Layer States", -1},
      {kPasteStates, "Paste Layer States", -1},
      {kSaveLoadStates, "Save/Load Layer States...", -1},
      {kSetMaxLayers, "Set Max Layers", -1},
      {0, nullptr, -1},
      {kShortList, "Short List", settings.ShortLayerList == 1},
      {kFullList, "Full List", settings.ShortLayerList == 0},
      {kDataOnly, "Data Only", settings.ShortLayerList == 2},
      {kDisplayedOnly, "Displayed Only", settings.ShortLayerList == 3},
      {kShowSearchBox, "Show Search Box", settings.LayerSearchMode != 0},
      {0, nullptr, -1},
      {kHideCurrentAllowed, "Hide Current Layer Allowed", settings.HideCurrentLayerAllowed != 0},
      {kMoveNameWithData, "Move Layer Name with Data", settings.MoveLayerNameWithData != 0},
      {kIncludeDefLayers, "Include Def Layers in Hide && Display", settings.ComponentDefLayers != 0},
  };
  for (const Item& item : items) {
    if (!item.text) {
      menu->addSeparator();
      continue;
    }
    QAction* action = menu->addAction(QString::fromLatin1(item.text));
    // OnItemMenu reads the id back from here to know which command was chosen.
    action->setData(item.id);
    // A reference's row is no layer of this drawing: what would act on one is greyed.
    if (referenceRow && (ActsOnTheRowsLayer(item.id) || ActsOnTheLayerTable(item.id)))
      action->setEnabled(false);
    if (item.checked >= 0) {
      action->setCheckable(true);
      action->setChecked(item.checked != 0);
    }
  }
  return menu;
}

void CLayerQuickListDialog::OnItemMenu(int row) {
  int layer = -1;
  std::unique_ptr<QMenu> menu = BuildRowMenu(row, layer);
  if (!menu)
    return;
  const QAction* chosen = menu->exec(QCursor::pos());
  // The menu returns null when it is dismissed. The title and the separators carry no id, so the
  // check for valid data leaves them out.
  if (chosen && chosen->isEnabled() && chosen->data().isValid())
    RunItemCommand(chosen->data().toInt(), layer);
}

// Commands that leave the switch with break reload the list below. The three that start another
// command return at once, because this panel closes with the command that opened it.
void CLayerQuickListDialog::RunItemCommand(int command, int layer) {
  // Without a layer of this drawing (a reference's row) nothing acts on one.
  if (layer < 0 && ActsOnTheRowsLayer(command))
    return;
  DrawingDocument* document = Document();
  Settings& settings = *GetSettingValues();
  switch (command) {
    case kSetCurrent:
      if (document)
        document->SetCurrentLayer(layer);
      break;
    case kNameLayer:
      if (document)
        RunLayerNameDialog(*document, {layer}, this);
      break;
    case kDisplayAll:
    case kHideAll:
      if (document) {
        document->SetAllLayersDisplayed(command == kDisplayAll);
        document->RequestDialogRefresh(true);
      }
      Host().SendCommand(int(CommandIds::kDotRD2));
      break;
    case kSelectData:
      SelectLayerData(layer);
      break;
    case kEraseData:
      EraseLayerData(layer);
      break;
    case kChangeData:
      StartLayerDataCommand(CommandIds::kYG, layer);
      return;  // the panel goes with its command
    case kMoveData:
      StartLayerDataCommand(CommandIds::kDotLAYMOVE, layer);
      return;
    case kCopyData:
      StartLayerDataCommand(CommandIds::kDotLAYCOPY, layer);
      return;
    case kCopyStates:
      Host().SendCommand(int(CommandIds::kSlashCOPYLAYERS));
      break;
    case kPasteStates:
      Host().SendCommand(int(CommandIds::kSlashPASTELAYERS));
      break;
    case kSaveLoadStates:
      Host().SendCommand(int(CommandIds::kYA));
      break;
    case kSetMaxLayers:
      Host().SendCommand(int(CommandIds::kSlashMAXLAYERS));
      break;
    case kShortList:
      ChooseFilter(1);
      break;
    case kFullList:
      ChooseFilter(0);
      break;
    case kDataOnly:
      ChooseFilter(2);
      break;
    case kDisplayedOnly:
      ChooseFilter(3);
      break;
    case kShowSearchBox:
      ToggleSearch();
      break;
    case kHideCurrentAllowed:
      Host().SendCommand(int(CommandIds::kHideCurrentLayerAllowed));
      break;
    case kMoveNameWithData:
      settings.MoveLayerNameWithData = settings.MoveLayerNameWithData ? 0 : 1;
      break;
    case kIncludeDefLayers:
      settings.ComponentDefLayers = settings.ComponentDefLayers ? 0 : 1;
      break;
    default:
      return;
  }
  // The rows show the states the command left.
  const int top = TopIndex();
  ReloadList();
  SetTopIndex(top);
}

// ---- The layer's data

void CLayerQuickListDialog::SelectLayerData(int layer) {
  CCommand* owner = OwnerCommand();
  if (owner == nullptr)
    return;
  // Highlighted, they are the selection the next command takes.
  CDrawObjectPtrArray objects;
  owner->CollectObjectsOnLayers(objects, {layer});
  owner->HighlightObjects(objects);
  // An empty layer is not remembered, so the previous selection stays available.
  if (DrawingDocument* document = Document(); document && !objects.IsEmpty())
    GetSelectionSet().RememberPrevious(document->GetCurrentObjectArray(), objects);
}

void CLayerQuickListDialog::EraseLayerData(int layer) {
  CCommand* owner = OwnerCommand();
  CCommandProcessor* processor = owner ? owner->GetProcessor() : nullptr;
  if (processor == nullptr)
    return;
  // The layer erase command's own step, without taking the command line.
  CLayerEraseCommand eraser;
  // The eraser has to be attached before EraseLayer, as it is a local object that the processor
  // did not start. It lives only for this one call.
  eraser.AttachToProcessor(*processor);
  eraser.EraseLayer(layer);
  if (DrawingDocument* document = Document())
    document->RequestDialogRefresh(true);
}

// The layer is left with the processor as an argument for the next command. Unknown ids are turned
// away before that, so that no argument is left waiting.
void CLayerQuickListDialog::StartLayerDataCommand(quint32 commandId, int layer) {
  CCommand* owner = OwnerCommand();
  CCommandProcessor* processor = owner ? owner->GetProcessor() : nullptr;
  if (processor == nullptr || !processor->IsKnownCommandId(commandId))
    return;
  processor->SetLayerArgument(layer);
  // Queued: the command that asked for a layer ends first, and this panel with it.
  const CCommand* asking = owner;
  // The panel itself is not captured, since it may be gone when this runs. With the processor as
  // the context object, Qt drops the call if the processor is destroyed first.
  QMetaObject::invokeMethod(
      processor,
      [processor, asking, commandId] {
        // The asking command may have ended by now, so its pointer is only compared. If a
        // different command is current, this does not cancel it.
        if (processor->GetCurrentCommand() == asking)
          processor->CancelCommand();
        if (processor->RunCommandId(commandId) != CCommandProcessor::kStarted)
          (void)processor->TakeLayerArgument();  // not started: no later command takes it
      },
      Qt::QueuedConnection);
}
