// A survey point's own values: reads and sets by name as the extended-data
// list answers them, the list they stand for, and the shared settings and
// descriptions, held once for the points of a load.
#include "entities/SurveyPointValues.h"

#include "entities/XDataMgr.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>
#include <system_error>
#include <utility>

namespace {

// Keeps a survey point's elevation, number, description and label settings compactly while
// answering reads and sets under the names an XDataMgr list uses. m_order records which groups are
// present and in what order, so MakeList can write the list out again and TakeList can refuse one
// that does not fit. Plain numbers live in m_numberCode; other texts and the settings sit in a
// record that points may share. That record is therefore replaced through SetShared, not edited in
// place, and per-thread caches supply equal ones.
const QString kValueElevationName = QStringLiteral("3D0");
const QString kValueNumberName = QStringLiteral("PTNUM");
const QString kValueDescriptionName = QStringLiteral("DESC");
const QString kValueFontName = QStringLiteral("F2FFont");
const QString kValueMarkerName = QStringLiteral("F2FElevMarker");
const QString kValueVarsName = QStringLiteral("F2FVars");

// What a name given to a read or a set stands for.
enum class PointValueItem { kNone, kElevation, kNumber, kDescription, kFont, kMarker, kVars };

// The address test spares the comparison when the caller passes our own constant. Reads ignore
// case this way; the sets below do not.
bool SamePointValueName(const QString& given, const QString& ours) {
  return given.constData() == ours.constData() || given.compare(ours, Qt::CaseInsensitive) == 0;
}

// The kind counts as much as the name: "DESC" asked for as a double gives kNone.
PointValueItem PointValueItemOf(const QString& name, int kind) {
  switch (kind) {
    case XData::kindDouble:
      return SamePointValueName(name, kValueElevationName) ? PointValueItem::kElevation : PointValueItem::kNone;
    case XData::kindString:
      if (SamePointValueName(name, kValueNumberName))
        return PointValueItem::kNumber;
      if (SamePointValueName(name, kValueDescriptionName))
        return PointValueItem::kDescription;
      if (SamePointValueName(name, kValueFontName))
        return PointValueItem::kFont;
      if (SamePointValueName(name, kValueMarkerName))
        return PointValueItem::kMarker;
      return PointValueItem::kNone;
    case XData::kindBlob:
      return SamePointValueName(name, kValueVarsName) ? PointValueItem::kVars : PointValueItem::kNone;
    default:
      return PointValueItem::kNone;
  }
}

// A plain count of one to nine digits (no sign, no leading zero), else 0.
std::uint32_t PointNumberCode(QStringView text) {
  // Nine digits stay within 32 bits. A leading zero is refused because "007" would come back as
  // "7", and this leaves 0 free to mean that there is no code.
  if (text.isEmpty() || text.size() > 9 || text[0] < u'1' || text[0] > u'9')
    return 0;
  std::uint32_t code = 0;
  for (const QChar c : text) {
    if (c < u'0' || c > u'9')
      return 0;
    // "120" runs through 1, 12 and 120.
    code = code * 10 + std::uint32_t(c.unicode() - u'0');
  }
  return code;
}

// The points of a load mostly carry a few descriptions and one settings
// record: each thread remembers those it made, so they are held once.
constexpr qsizetype kSharedPointValuesKept = 4096;
// Descriptions found again by the address of their text.
constexpr std::size_t kRecentSharedValues = 256;  // the top eight bits of a mixed address

QExplicitlySharedDataPointer<PointSharedValues> SharedPointValues(
    const QString& number, const QString& description,
    const QExplicitlySharedDataPointer<PointLabelSettingsData>& settings) {
  // A point with none of these holds no record, so the readers below must allow for a null
  // m_shared.
  if (number.isEmpty() && description.isEmpty() && !settings)
    return {};
  const auto make = [&] {
    QExplicitlySharedDataPointer<PointSharedValues> shared(new PointSharedValues);
    shared->number = number;
    shared->description = description;
    shared->settings = settings;
    return shared;
  };
  // A number of another form is the point's own.
  if (!number.isNull())
    return make();
  // The records of a load share each description's text: its address finds
  // the values of the last points of that text without hashing its
  // characters. An entry keeps its text, so the address names no other.
  struct Recent {
    QString description;
    // A bare pointer is enough: values holds a reference to the same settings, so their address
    // cannot pass to another object while the entry stands.
    const PointLabelSettingsData* settings = nullptr;
    QExplicitlySharedDataPointer<PointSharedValues> values;
  };
  thread_local std::array<Recent, kRecentSharedValues> recent;
  // Texts lie on the heap's 16-byte steps: their addresses mixed, then cut.
  const auto mixed = (std::uint64_t(quintptr(description.constData())) >> 4) * 0x9E3779B97F4A7C15ull;
  // The shift leaves eight bits, 0 to 255, so the index stays inside the 256 entries; the shift
  // and the array size must change together. Two texts that land on one slot just displace each
  // other.
  Recent& slot = recent[size_t(mixed >> 56)];
  // A hit needs the very same text buffer and length. An equal text held elsewhere goes on to the
  // hash below, which compares characters.
  if (slot.values && slot.settings == settings.data() && slot.description.isSharedWith(description) &&
      slot.description.constData() == description.constData() && slot.description.size() == description.size())
    return slot.values;
  using Key = std::pair<QString, const PointLabelSettingsData*>;
  // Settings are keyed by address, so equal settings in two objects give two entries. Each kept
  // value holds its settings alive, which keeps the key's address its own.
  thread_local QHash<Key, QExplicitlySharedDataPointer<PointSharedValues>> kept;
  const Key key(description, settings.data());
  auto found = kept.constFind(key);
  if (found == kept.cend()) {
    // Emptying the whole table bounds its size. Points already made keep their records through
    // their own references; only the sharing with later points starts afresh.
    if (kept.size() >= kSharedPointValuesKept)
      kept.clear();
    found = kept.insert(key, make());
  }
  // A text of no characters has no address of its own.
  if (!description.isEmpty())
    slot = Recent{description, settings.data(), found.value()};
  return found.value();
}

QExplicitlySharedDataPointer<PointLabelSettingsData> SharedPointSettings(const QString& font, const QString& marker,
                                                                         const QByteArray& record) {
  // Only the latest settings are remembered, so points that alternate between two sets get a new
  // object at each change.
  thread_local QExplicitlySharedDataPointer<PointLabelSettingsData> last;
  const auto same = [](const QString& held, const QString& given) {
    return held.isSharedWith(given) || held == given;
  };
  // The sizes are compared first, which keeps memcmp within both buffers.
  if (last && same(last->font, font) && same(last->marker, marker) && last->record.size() == record.size() &&
      (last->record.constData() == record.constData() ||
       std::memcmp(last->record.constData(), record.constData(), size_t(record.size())) == 0))
    return last;
  // A new object rather than a change to the old one, which earlier points may still hold.
  last = new PointLabelSettingsData;
  last->font = font;
  last->marker = marker;
  last->record = record;
  return last;
}

}  // namespace

bool SurveyPointValues::Has(Group group) const {
  for (int i = 0; i < m_count; ++i) {
    if (GroupAt(i) == group)
      return true;
  }
  return false;
}

void SurveyPointValues::Append(Group group) {
  // Each group takes two bits, the first in the lowest: with two groups held, the third goes in at
  // bit 4. Eight bits hold four groups, so a group must not be appended twice.
  m_order = std::uint8_t(m_order | (unsigned(group) << (2 * m_count)));
  ++m_count;
}

void SurveyPointValues::Remove(Group group) {
  std::uint8_t order = 0;
  std::uint8_t count = 0;
  for (int i = 0; i < m_count; ++i) {
    if (GroupAt(i) == group)
      continue;
    // Closes the gap and keeps the others in order: when the second of three goes, the third moves
    // from bit 4 down to bit 2.
    order = std::uint8_t(order | (unsigned(GroupAt(i)) << (2 * count)));
    ++count;
  }
  m_order = order;
  m_count = count;
}

bool SurveyPointValues::FindDouble(const QString& name, double& value) const {
  if (!Has(kElevation) || PointValueItemOf(name, XData::kindDouble) != PointValueItem::kElevation)
    return false;
  value = m_elevation;
  return true;
}

bool SurveyPointValues::FindString(const QString& name, QString& value) const {
  switch (PointValueItemOf(name, XData::kindString)) {
    case PointValueItem::kNumber:
      // Presence is decided by the group, not the text, so a number set to an empty text is still
      // found.
      if (!Has(kNumber))
        return false;
      value = NumberText();
      return true;
    case PointValueItem::kDescription:
      if (!Has(kDescription))
        return false;
      value = Description();
      return true;
    case PointValueItem::kFont:
    case PointValueItem::kMarker:
      if (!Has(kSettings))
        return false;
      // Settings() is not null here: the group is appended only along with a settings object, and
      // setting a number or description carries that object over.
      value = PointValueItemOf(name, XData::kindString) == PointValueItem::kFont ? Settings()->font
                                                                                  : Settings()->marker;
      return true;
    default:
      return false;
  }
}

const QByteArray* SurveyPointValues::FindBlob(const QString& name) const {
  if (!Has(kSettings) || PointValueItemOf(name, XData::kindBlob) != PointValueItem::kVars)
    return nullptr;
  // Points into the shared settings, so the caller may use it only while they are held;
  // StoreSettings or Clear can release them.
  return &Settings()->record;
}

bool SurveyPointValues::SetDouble(const QString& name, double value) {
  // A set names the item as given: another case would be stored so.
  if (name != kValueElevationName)
    return false;
  // An elevation already held keeps its place in the order and only changes its value.
  if (!Has(kElevation))
    Append(kElevation);
  m_elevation = value;
  return true;
}

bool SurveyPointValues::SetString(const QString& name, const QString& value) {
  if (name == kValueNumberName) {
    if (!Has(kNumber))
      Append(kNumber);
    SetNumber(value);
    return true;
  }
  if (name == kValueDescriptionName) {
    if (!Has(kDescription))
      Append(kDescription);
    SetDescription(value);
    return true;
  }
  // The font, marker and record names are refused as well, because those three are held only as a
  // set, through StoreSettings.
  return false;
}

void SurveyPointValues::SetNumber(const QString& text) {
  m_numberCode = PointNumberCode(text);
  // "120" is held as the code alone, while "A12" gives code 0 and stays as text. The number passed
  // for a coded one is null, not merely empty: that is what lets SharedPointValues use its caches.
  SetShared(m_numberCode != 0 ? QString() : text, Description(), SharedSettings());
}

void SurveyPointValues::SetDescription(const QString& text) {
  // Takes the number from the record, not from NumberText, so a coded number stays out of the
  // shared values.
  SetShared(m_shared ? m_shared->number : QString(), text, SharedSettings());
}

SurveyPointValues::SettingsPointer SurveyPointValues::SharedSettings() const {
  return m_shared ? m_shared->settings : SettingsPointer();
}

void SurveyPointValues::SetShared(const QString& number, const QString& description,
                                  const SettingsPointer& settings) {
  m_shared = SharedPointValues(number, description, settings);
}

const PointLabelSettingsData* SurveyPointValues::Settings() const {
  return m_shared ? m_shared->settings.data() : nullptr;
}

QString SurveyPointValues::NumberText() const {
  if (!Has(kNumber))
    return {};
  if (m_numberCode != 0)
    return QString::number(m_numberCode);
  return m_shared ? m_shared->number : QString();
}

bool SurveyPointValues::HasNumberText() const {
  // Stricter than Has(kNumber): a number set to an empty text does not count.
  return Has(kNumber) && (m_numberCode != 0 || (m_shared && !m_shared->number.isEmpty()));
}

QString SurveyPointValues::Description() const {
  return Has(kDescription) && m_shared ? m_shared->description : QString();
}

// The view leads into digits for a coded number and into the shared record otherwise, so both the
// caller's buffer and this point's values must outlast it.
QStringView SurveyPointValues::NumberView(std::array<char16_t, 10>& digits) const {
  if (!Has(kNumber))
    return {};
  if (m_numberCode == 0)
    return m_shared ? QStringView(m_shared->number) : QStringView();
  // As QString::number writes it.
  std::array<char, 10> bytes;
  // Writes no closing zero, so the length comes from the end pointer. Ten places are enough for
  // any 32-bit value.
  const auto [end, error] = std::to_chars(bytes.data(), bytes.data() + bytes.size(), m_numberCode);
  const auto length = size_t(end - bytes.data());
  std::copy(bytes.data(), end, digits.begin());
  return QStringView(digits.data(), qsizetype(error == std::errc() ? length : 0));
}

QStringView SurveyPointValues::DescriptionView() const {
  return Has(kDescription) && m_shared ? QStringView(m_shared->description) : QStringView();
}

void SurveyPointValues::StoreSettings(bool on, const QString& font, const QString& marker,
                                      const QByteArray& record) {
  // Removed and appended again below, so stored settings move to the end of the order. With on
  // false, the group and the settings are both dropped.
  Remove(kSettings);
  const QString number = m_shared ? m_shared->number : QString();
  const QString description = m_shared ? m_shared->description : QString();
  SetShared(number, description, on ? SharedPointSettings(font, marker, record) : SettingsPointer());
  if (on)
    Append(kSettings);
}

void SurveyPointValues::AddLoadedValues(std::optional<double> elevation, QStringView number,
                                        const QString& description, const QString& font, const QString& marker,
                                        const QByteArray& record) {
  // Only the elevation may be held already. The other groups are appended without a check, and the
  // shared values are replaced as a whole, so the point must not yet carry a number, description
  // or settings.
  if (elevation) {
    if (!Has(kElevation))
      Append(kElevation);
    m_elevation = *elevation;
  }
  QString ownNumber;
  if (!number.isEmpty()) {
    Append(kNumber);
    m_numberCode = PointNumberCode(number);
    // Only a number that has no code needs a string of its own.
    if (m_numberCode == 0)
      ownNumber = number.toString();
  }
  if (!description.isEmpty())
    Append(kDescription);
  // The record decides: without one, font and marker are ignored.
  const bool on = !record.isEmpty();
  SetShared(ownNumber, description.isEmpty() ? QString() : description,
            on ? SharedPointSettings(font, marker, record) : SettingsPointer());
  if (on)
    Append(kSettings);
}

std::unique_ptr<XDataMgr> SurveyPointValues::MakeList() const {
  auto list = std::make_unique<XDataMgr>();
  // The settings group becomes three items, hence two more than the groups: four groups make six
  // items.
  list->Reserve(m_count + 2);
  for (int i = 0; i < m_count; ++i) {
    switch (GroupAt(i)) {
      case kElevation:
        list->AddDouble(kValueElevationName, m_elevation);
        break;
      case kNumber:
        list->SetString(kValueNumberName, 0, NumberText());
        break;
      case kDescription:
        list->SetString(kValueDescriptionName, 0, Description());
        break;
      case kSettings:
        // These three stay together in this order, the only one in which TakeList recognises them.
        list->SetString(kValueFontName, 0, Settings()->font);
        list->SetString(kValueMarkerName, 0, Settings()->marker);
        list->SetBlob(kValueVarsName, 0, Settings()->record);
        break;
    }
  }
  return list;
}

bool SurveyPointValues::TakeList(const XDataMgr& list) {
  // Filled apart from this object, so a refused list leaves the present values as they were.
  SurveyPointValues taken;
  SettingsPointer settings;
  QString number;
  QString description;
  bool hasNumber = false;
  bool hasDescription = false;
  const int size = list.GetSize();
  // Six is the fullest list: elevation, number, description and the three settings items.
  if (size == 0 || size > 6)
    return false;
  const auto is = [&list](int i, int kind, const QString& name) {
    const XData* item = list.GetAt(i);
    // The name must match in case too, since MakeList writes only our own spelling.
    return item->GetKind() == kind && item->Name() == name;
  };
  for (int i = 0; i < size; ++i) {
    const XData* item = list.GetAt(i);
    Group group;
    if (is(i, XData::kindDouble, kValueElevationName)) {
      group = kElevation;
      taken.m_elevation = static_cast<const XDataDouble*>(item)->m_value;
    } else if (is(i, XData::kindString, kValueNumberName)) {
      group = kNumber;
      number = static_cast<const XDataString*>(item)->m_value;
      hasNumber = true;
    } else if (is(i, XData::kindString, kValueDescriptionName)) {
      group = kDescription;
      description = static_cast<const XDataString*>(item)->m_value;
      hasDescription = true;
    } else if (i + 2 < size && is(i, XData::kindString, kValueFontName) &&
               is(i + 1, XData::kindString, kValueMarkerName) && is(i + 2, XData::kindBlob, kValueVarsName)) {
      group = kSettings;
      settings = SharedPointSettings(static_cast<const XDataString*>(item)->m_value,
                                             static_cast<const XDataString*>(list.GetAt(i + 1))->m_value,
                                             static_cast<const XDataBlob*>(list.GetAt(i + 2))->Bytes());
      // Steps over the marker and the record; the loop's own increment then passes the font.
      i += 2;
    } else {
      return false;
    }
    // A second item of a group could not be written back, so such a list is refused.
    if (taken.Has(group))
      return false;
    taken.Append(group);
  }
  // The settings go in first, because SetNumber and SetDescription each build a new record and
  // carry over what the current one holds.
  taken.SetShared(QString(), QString(), settings);
  if (hasNumber)
    taken.SetNumber(number);
  if (hasDescription)
    taken.SetDescription(description);
  *this = std::move(taken);
  return true;
}

// Gives up this point's references only; values shared with other points stay.
void SurveyPointValues::Clear() {
  *this = SurveyPointValues();
}
