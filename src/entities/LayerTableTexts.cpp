// The layer table's texts and stored records: layer-state files, viewport
// layer-state files, the layer status of tab configurations, and the name and
// by-layer records of a drawing's tables.
#include "config/CConfiguration.h"
#include "entities/CLayerTable.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Windows1252.h"
#include "util/FileHelpers.h"
#include "util/NumberText.h"

namespace {

// Both writers put these words into their lines, and NameStateFields compares against its own
// copies in kFlags, so a changed spelling has to change there as well.
const QString kDisplayed = QStringLiteral("DISPLAYED");
const QString kCurrent = QStringLiteral("CURRENT");

// The ten fields of a layer-state line, trimmed; missing fields are empty.
QStringList StateFields(const QString& line) {
  QStringList fields = line.split(QLatin1Char(','));
  for (QString& field : fields)
    field = field.trimmed();
  // Callers index up to field 9 without looking at the size, so a short line such as "3,Walls"
  // gets eight empty fields added.
  while (fields.size() < 10)
    fields.append(QString());
  return fields;
}

// The field answers a flag of its place: empty or the word the writer puts there.
bool IsFlagField(const QString& field, const QString& word) {
  // The comparison is exact in case, so a piece of a name such as "locked" does not pass for the
  // flag LOCKED.
  const QString text = field.trimmed();
  return text.isEmpty() || text == word;
}

bool IsNumberField(const QString& field) {
  const QString text = field.trimmed();
  // One leading minus is taken off before the digit test, so that a value such as -1 still counts
  // as a number.
  return text.isEmpty() || IsDigits(text.startsWith(QLatin1Char('-')) ? text.mid(1) : text);
}

// The fields of a layer-state or layer-list line, where a name written with
// commas spreads over several fields: when the line has more fields than its
// kind and the fields after the name look as written (five flags, then three
// numbers on a state line), the surplus goes back into the name.
QStringList NameStateFields(const QString& line) {
  static const QStringList kFlags = {QStringLiteral("DISPLAYED"), QStringLiteral("PROTECTED"),
                                     QStringLiteral("LOCKED"), QStringLiteral("NOPRINT"),
                                     QStringLiteral("CURRENT")};
  const QStringList raw = line.split(QLatin1Char(','));
  // Tests whether the last tail fields look as written: 8 covers five flags and three numbers, 5
  // the flags alone, where the number loop has nothing to do. The caller must make sure that the
  // line has at least tail fields.
  const auto tailFits = [&raw](qsizetype tail) {
    const qsizetype first = raw.size() - tail;
    for (qsizetype i = 0; i < kFlags.size(); ++i) {
      if (!IsFlagField(raw[first + i], kFlags[i]))
        return false;
    }
    for (qsizetype i = first + kFlags.size(); i < raw.size(); ++i) {
      if (!IsNumberField(raw[i]))
        return false;
    }
    return true;
  };
  // The longer tail has to be tried first. In "3,A,,,,,,,," all flags and numbers are empty, so a
  // tail of 5 would fit as well and make the name "A,,,".
  for (const qsizetype tail : {qsizetype(8), qsizetype(5)}) {
    if (raw.size() < tail + 2 || !tailFits(tail))
      continue;
    // Leaving the loop here, rather than going on to the tail of 5, keeps a plain ten-field line
    // from being matched again as a shorter kind.
    if (raw.size() == tail + 2)
      break;  // a name without commas
    // For "3,A,B,DISPLAYED,,,,CURRENT,7,0,1" there are 11 fields and a tail of 8, so two fields
    // from index 1 are joined to "A,B". The parts are joined untrimmed, which keeps spaces around
    // the inner commas.
    QStringList fields = {raw[0].trimmed(),
                          raw.mid(1, raw.size() - tail - 1).join(QLatin1Char(',')).trimmed()};
    for (qsizetype i = raw.size() - tail; i < raw.size(); ++i)
      fields.append(raw[i].trimmed());
    // A line matched with the tail of 5 has seven fields at this point. The padding leaves its
    // three numbers empty, which ReadLayerStates takes as no by-layer values given.
    while (fields.size() < 10)
      fields.append(QString());
    return fields;
  }
  return StateFields(line);
}

// The layer of a state line: its first field, when that is a number of a possible layer.
bool LineLayer(const QStringList& fields, int& layer) {
  // Demanding digits alone also turns away a minus sign, so a negative number never becomes a
  // layer index. The upper bound is kMaxLayerLimit, not the table's present GetLayerLimit().
  if (!IsDigits(fields[0]))
    return false;
  layer = LeadingInteger(fields[0]);
  return layer < kMaxLayerLimit;
}

bool KindHas(const QString& kind, const char* part) {
  // The kind is compared as a whole word without regard to case, and "dat" answers yes for
  // whichever part is asked, so such a file delivers names, states and properties together.
  return kind.compare(QLatin1String(part), Qt::CaseInsensitive) == 0 ||
         kind.compare(QLatin1String("dat"), Qt::CaseInsensitive) == 0;
}

[[noreturn]] void ThrowDamaged() { throw CArchiveException(CArchiveException::generic); }

}  // namespace

// The order of the ten fields is a contract with ReadLayerStates, which finds them by index: 0
// layer, 1 name, 2 to 6 flags, 7 to 9 colour, line type and width.
void CLayerTable::WriteLayerStates(QStringList& lines) const {
  lines.clear();
  const int current = GetCurrentLayer();
  for (int layer = 0; layer < GetLayerLimit(); ++layer) {
    // Joined rather than formatted: a name may hold '%' placeholders of its own.
    const QStringList fields = {QString::number(layer),
                                LayerName(layer),
                                IsDisplayed(layer) ? kDisplayed : QString(),
                                IsProtected(layer) ? QStringLiteral("PROTECTED") : QString(),
                                IsLocked(layer) ? QStringLiteral("LOCKED") : QString(),
                                IsNoPrint(layer) ? QStringLiteral("NOPRINT") : QString(),
                                layer == current ? kCurrent : QString(),
                                QString::number(GetByLayerColor(layer)),
                                QString::number(GetByLayerLineType(layer)),
                                QString::number(GetByLayerWidth(layer))};
    // Commas inside a name are written as they are, without quoting; NameStateFields puts such a
    // name together again on reading.
    lines.append(fields.join(QLatin1Char(',')));
  }
}

// Answers false when the file cannot be read, and then nothing has changed. Lines without a usable
// layer number are skipped, and layers that the file does not mention keep their state.
bool CLayerTable::ReadLayerStates(const QString& path, const QString& kind, bool applyByLayer, int nameMode) {
  QStringList lines;
  if (!ReadLines(path, lines))
    return false;
  const bool names = KindHas(kind, "nam");
  const bool states = KindHas(kind, "sta");
  for (const QString& line : lines) {
    const QStringList fields = NameStateFields(line);
    int layer = 0;
    // A line without a layer number (a blank line) must not land on layer 0.
    if (!LineLayer(fields, layer))
      continue;
    if (names) {
      // Mode 1 takes the file's name even when it is empty, mode 2 passes over empty names, and
      // mode 3 fills layers that have no name yet. With another value no layer is renamed.
      const bool rename = nameMode == 1 || (nameMode == 2 && !fields[1].isEmpty()) ||
                          (nameMode == 3 && !HasName(layer));
      if (rename)
        SetLayerName(layer, fields[1]);
    }
    if (states) {
      // The flags are set both ways: an empty field switches the property off, and whatever other
      // text stands there switches it on.
      SetDisplayed(layer, !fields[2].isEmpty());
      SetProtected(layer, !fields[3].isEmpty());
      SetLocked(layer, !fields[4].isEmpty());
      SetNoPrint(layer, !fields[5].isEmpty());
      // An empty field does not take the current mark away. If several lines carry it,
      // SetCurrentLayer is called for each and the last call counts.
      if (!fields[6].isEmpty())
        SetCurrentLayer(layer);
    }
    // The by-layer values depend on applyByLayer alone, not on kind, and an empty field leaves the
    // layer's value as it is.
    if (applyByLayer) {
      if (!fields[7].isEmpty())
        SetByLayerColor(layer, LeadingInteger(fields[7]));
      if (!fields[8].isEmpty())
        SetByLayerLineType(layer, LeadingInteger(fields[8]));
      if (!fields[9].isEmpty())
        SetByLayerWidth(layer, LeadingInteger(fields[9]));
    }
  }
  return true;
}

bool CLayerTable::WriteViewportLayerStates(const QString& path, const std::vector<int>& displayFlags,
                                           const ViewportLayerProps& viewport, int currentLayer) {
  // m_order gives the sequence of the lines. When it is empty it is filled with the layers in
  // ascending order, and it is cleared after use, so an order set beforehand serves one write.
  if (m_order.empty()) {
    for (int layer = 0; layer < GetLayerLimit(); ++layer)
      m_order.push_back(unsigned(layer));
  }
  QStringList lines;
  for (const unsigned entry : m_order) {
    const int layer = int(entry);
    // A layer beyond the end of displayFlags is written as not shown.
    const bool shown = layer >= 0 && size_t(layer) < displayFlags.size() && displayFlags[size_t(layer)] != 0;
    int color = -1;
    int lineType = -1;
    int width = -1;
    viewport.GetLayerProps(layer, color, lineType, width);
    // The name and the three middle flags stay empty, which keeps the ten-field places. Layer 3,
    // shown and current, with 7, 0 and 25 gives "3,,DISPLAYED,,,,CURRENT,7,0,25". Chained arg
    // calls are harmless here because no inserted text holds a '%'.
    lines.append(QStringLiteral("%1,,%2,,,,%3,%4,%5,%6")
                     .arg(layer)
                     .arg(shown ? kDisplayed : QString())
                     .arg(layer == currentLayer ? kCurrent : QString())
                     .arg(color)
                     .arg(lineType)
                     .arg(width));
  }
  m_order.clear();
  return WriteLines(path, lines, false);
}

bool CLayerTable::ReadViewportLayerStates(const QString& path, const QString& kind, std::vector<int>& displayFlags,
                                          ViewportLayerProps& viewport, int& currentLayer) {
  QStringList lines;
  if (!ReadLines(path, lines))
    return false;
  const bool states = KindHas(kind, "sta");
  const bool props = KindHas(kind, "pro");
  // With kMinLayerLimit lines or more the flags are rebuilt from nothing, one entry per accepted
  // line in the order of the file. A shorter file changes just the entries of the layers it names.
  const bool inFileOrder = lines.size() >= kMinLayerLimit;
  if (states && inFileOrder)
    displayFlags.clear();
  for (const QString& line : lines) {
    const QStringList fields = StateFields(line);
    int layer = 0;
    if (!LineLayer(fields, layer))
      continue;
    if (states) {
      const int shown = fields[2].isEmpty() ? 0 : 1;
      if (inFileOrder) {
        displayFlags.push_back(shown);
      } else {
        // Layers between the old end and this one are filled in as not shown. LineLayer has
        // bounded the number, so the list cannot grow past kMaxLayerLimit entries here.
        if (size_t(layer) >= displayFlags.size())
          displayFlags.resize(size_t(layer) + 1, 0);
        displayFlags[size_t(layer)] = shown;
      }
      if (!fields[6].isEmpty())
        currentLayer = layer;
    }
    if (props) {
      int color = -1;
      int lineType = -1;
      int width = -1;
      // The present values are fetched first because SetLayerProps takes all three at once; an
      // empty field then hands the old value back.
      viewport.GetLayerProps(layer, color, lineType, width);
      if (!fields[7].isEmpty())
        color = LeadingInteger(fields[7]);
      if (!fields[8].isEmpty())
        lineType = LeadingInteger(fields[8]);
      if (!fields[9].isEmpty())
        width = LeadingInteger(fields[9]);
      viewport.SetLayerProps(layer, color, lineType, width);
    }
  }
  return true;
}

void CLayerTable::ApplyLayerStatusText(const QString& text) {
  const qsizetype at = text.indexOf(QStringLiteral("LayerStatus = "));
  if (at <= 0)
    return;
  const QString rest = text.mid(at);
  if (!rest.contains(QStringLiteral(" = ")))
    return;
  // The first '=' after the marker's start is the marker's own, so everything behind it up to the
  // end of the text goes to the configuration, further '=' signs included.
  GetConfiguration()->ApplyLayerFlagsText(rest.mid(rest.indexOf(QLatin1Char('=')) + 1).trimmed(), *this);
}

// ---- stored records

void CLayerTable::SerializeLayerNames(CArchive& ar, bool apply) {
  if (ar.IsStoring()) {
    ar << qint32(m_names.size());
    for (const CLayerName& entry : m_names) {
      // The stored length counts the encoded bytes, not the characters, so the name has to be
      // encoded before its length is written.
      const QByteArray bytes = Windows1252::EncodeEscaped(entry.Name);
      ar << qint32(entry.Layer) << qint32(bytes.size());
      ar.Write(bytes.constData(), bytes.size());
    }
    return;
  }
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    ThrowDamaged();
  // Each entry takes at least 8 bytes, its layer and its length, so a damaged count is noticed
  // before the loop starts.
  ar.CheckAvailable(quint64(count) * 8);
  for (qint32 i = 0; i < count; ++i) {
    qint32 layer = 0;
    qint32 length = 0;
    ar >> layer >> length;
    if (length < 0)
      ThrowDamaged();
    // Checked before the buffer is allocated, so that a damaged length does not ask for a huge
    // block.
    ar.CheckAvailable(quint64(length));
    QByteArray bytes(length, Qt::Uninitialized);
    if (ar.Read(bytes.data(), length) != length)
      throw CArchiveException(CArchiveException::endOfFile);
    const QString name = Windows1252::DecodeEscaped(bytes);
    int named = -1;
    // Names already in the table win: a stored name is used when its layer has none and no layer
    // bears that name. With apply false the record is still read to its end, which leaves the
    // archive at the next one.
    if (apply && !HasName(layer) && !LookupLayerName(name, named))
      SetLayerName(layer, name);
  }
}

void CLayerTable::SerializeByLayerProps(CArchive& ar, bool apply) {
  if (ar.IsStoring()) {
    const int count = GetLayerLimit();
    ar << qint32(count);
    for (int layer = 0; layer < count; ++layer) {
      // Each layer takes seven integers, the last three written as zero. The reader consumes seven
      // as well, so both sides must change together.
      ar << qint32(layer) << qint32(GetByLayerColor(layer)) << qint32(GetByLayerLineType(layer))
         << qint32(GetByLayerWidth(layer)) << qint32(0) << qint32(0) << qint32(0);
    }
    return;
  }
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    ThrowDamaged();
  // Seven integers of 4 bytes make 28 bytes a layer, so a count of 256 needs 7168 bytes to be
  // there.
  ar.CheckAvailable(quint64(count) * 7 * 4);
  for (qint32 i = 0; i < count; ++i) {
    qint32 values[7] = {};
    for (qint32& value : values)
      ar >> value;
    // Unlike the names, stored by-layer values replace those of the table. The last three integers
    // are read to keep the position and are not used.
    if (apply) {
      SetByLayerColor(values[0], values[1]);
      SetByLayerLineType(values[0], values[2]);
      SetByLayerWidth(values[0], values[3]);
    }
  }
}
