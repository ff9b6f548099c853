// Walks the object map and reads each object's common data, the table
// records, block headers, layouts, dictionaries and image definitions.
#include "formats/dwg/DwgObjectParser.h"

#include "formats/database/DxfFiniteValues.h"
#include "geometry/AnglesOrientation.h"

namespace dwg {

namespace {

// Object types of the fixed numbering.
enum FixedType {
  kDictionary = 42,
  kBlockControl = 48,
  kBlockHeader = 49,
  kLayerControl = 50,
  kLayer = 51,
  kStyleControl = 52,
  kStyle = 53,
  kLinetypeControl = 56,
  kLinetype = 57,
  kApplication = 67,
  kDimStyleControl = 68,
  kDimStyle = 69,
  kLayout = 82,
  kProxyEntity = 0x1F2,
};

// The types of the fixed numbering that are entities.
bool IsFixedEntity(int type) {
  // Number 42 falls in the gap between the two ranges because it is the dictionary, and 48 to 53
  // are left out as table objects. The proxy entity is 0x1F2 = 498, below the 500 from which
  // ReadObjects looks up a class, so it has to be named here.
  return (type >= 1 && type <= 41 && type != 9) || (type >= 43 && type <= 47) || type == 74 || type == 77 ||
         type == 78 || type == kProxyEntity;
}

// unreadKinds and unreadCounts run in parallel: the count of a kind stands at the index of its
// name, so both must grow together.
void Count(ObjectStore& store, const QString& kind) {
  const qsizetype at = store.unreadKinds.indexOf(kind);
  if (at >= 0) {
    ++store.unreadCounts[size_t(at)];
  } else {
    store.unreadKinds.append(kind);
    store.unreadCounts.push_back(1);
  }
}

}  // namespace

double Degrees(double radians) {
  return ReducedRadToDeg(radians);
}

// Where the handle stream starts is told in three ways. R2000 to R2007 store it right here, before
// the handle; R13 and R14 store it further on, so the two callers read it themselves; from R2010
// on ReadObjects has already split the streams.
void ObjectParser::ReadHandleAndExtendedData(Streams& s, qint64 objectStart, qint64 objectEnd) {
  BitReader& r = s.Data();
  if (Since(V::kR2000) && !Since(V::kR2010)) {
    // The stored size counts bits from the start of the object: with a start at bit 800 and a
    // value of 200, the handles run from bit 1000 to objectEnd. The split must come before the
    // first s.Handle call.
    const qint64 bits = std::uint32_t(r.RL());
    s.SplitAt(objectStart + bits, objectEnd);
  }
  m_handle = r.H().value;
  // One parser reads all the objects, and ReadStyle and Read may have moved this list away, so it
  // is emptied before anything is added.
  m_extended.clear();
  // Blocks of extended data follow one another, one for an application, until a size of 0. The
  // unsigned cast keeps sizes above 32767 from turning negative.
  for (int size = std::uint16_t(r.BS()); size != 0; size = std::uint16_t(r.BS())) {
    ExtendedData& data = m_extended.emplace_back();
    data.application = r.H().value;
    // The size counts the bytes after the application's handle: 12 bytes from bit 1000 end at bit
    // 1096. The end is checked here because the seek below relies on it.
    const qint64 end = r.Position() + qint64(size) * 8;
    if (end > r.End())
      Fail(QStringLiteral("Extended data runs past the end of its object."), r.ByteOffset());
    // An item this reader cannot read ends the application's items, not the object.
    try {
      ReadExtendedItems(s, end, data);
    } catch (const ReadError&) {
    }
    // ReadExtendedItems works on a reader of its own, so this one still stands before the items.
    // The seek also steps over whatever was left unread.
    r.Seek(end);
  }
}

void ObjectParser::ReadExtendedItems(Streams& s, qint64 endBit, ExtendedData& data) {
  // A second reader over the same bytes, ending at endBit, keeps a wrong length inside an item
  // from running into the next application's data.
  BitReader r(s.Data().Data(), s.Data().Position(), endBit);
  const bool utf16 = Since(V::kR2007);
  while (r.Remaining() >= 8) {
    ExtendedItem& item = data.items.emplace_back();
    const int code = r.RC();
    // The file stores the DXF group code less 1000: a stored 40 becomes 1040, the code
    // TakeOwnSpacing looks for.
    item.code = 1000 + code;
    switch (code) {
    case 0: {
      // The length counts characters. From R2007 on they take two bytes, so 5 characters are 10
      // bytes; before that they take one, and a code page stands between the length and the text.
      const qint64 length = utf16 ? std::uint16_t(r.RS()) : r.RC();
      if (!utf16)
        (void)r.RS();  // the code page
      item.text = s.Decode(r.Bytes(r.CheckedCount(length, utf16 ? 16 : 8, "characters") * (utf16 ? 2 : 1)), utf16);
      break;
    }
    case 2: item.text = r.RC() == 0 ? QStringLiteral("{") : QStringLiteral("}"); break;
    case 3:
    case 5:
      // Eight bytes with the highest first: six zeros, then 01 and 2A, give the handle 0x12A.
      for (int i = 0; i < 8; ++i)
        item.handle = (item.handle << 8) | r.RC();
      break;
    // Binary data is stepped over by its length byte; the item stays in the list with its code
    // alone.
    case 4: r.Skip(qint64(r.RC()) * 8); break;
    case 10:
    case 11:
    case 12:
    case 13: item.point = r.RD3(); break;
    case 40:
    case 41:
    case 42: item.value = r.RD(); break;
    case 70: item.value = r.RS(); break;
    case 71: item.value = r.RL(); break;
    // The length of an item with an unknown code is unknown too, so nothing after it can be found.
    // The blank item is taken back and the ones before it stay.
    default: data.items.pop_back(); return;
    }
  }
}

void ObjectParser::ReadReactorsAndDictionary(Streams& s, Handle& xdic) {
  BitReader& r = s.Data();
  // The count lies in the data stream but the handles it counts lie in the handle stream, so it is
  // checked against that one, at 8 bits or more for a handle. The handles are read though not
  // kept, since the next handle can be reached only past them.
  const std::int64_t reactors = s.Handles().CheckedCount(r.BL(), 8, "reactors");
  for (std::int64_t i = 0; i < reactors; ++i)
    (void)s.Handle(m_handle);
  // From R2004 on a set bit means that no dictionary handle is stored at all; reading one anyway
  // would take the next field's handle. Older versions store the handle in every case.
  const bool noDictionary = Since(V::kR2004) && r.B();
  xdic = noDictionary ? 0 : s.Handle(m_handle);
  if (Since(V::kR2013))
    (void)r.B();
}

void ObjectParser::ReadObjectCommon(Streams& s, qint64 objectStart, qint64 objectEnd) {
  ReadHandleAndExtendedData(s, objectStart, objectEnd);
  if (R13R14()) {
    // Must be read after the extended data and before the owner, which is the first handle taken
    // from the split-off stream.
    const qint64 bits = std::uint32_t(s.Data().RL());
    s.SplitAt(objectStart + bits, objectEnd);
  }
  m_owner = s.Handle(m_handle);
  ReadReactorsAndDictionary(s, m_xdic);
}

// The fields carry no tags, so the order and the version tests here are the format itself. A value
// that is not wanted must still be read from its stream, or everything after it shifts.
void ObjectParser::ReadEntityCommon(Streams& s, qint64 objectStart, qint64 objectEnd, EntityObject& e) {
  BitReader& r = s.Data();
  ReadHandleAndExtendedData(s, objectStart, objectEnd);
  if (r.B()) {  // a graphic image, skipped
    const qint64 size = Since(V::kR2010) ? r.BLL() : std::uint32_t(r.RL());
    r.Skip(r.CheckedCount(size, 8, "bytes of graphics") * 8);
  }
  if (R13R14()) {
    const qint64 bits = std::uint32_t(r.RL());
    s.SplitAt(objectStart + bits, objectEnd);
  }
  e.mode = r.BB();
  // An owner handle is stored with mode 0 alone. The other modes name a space instead, and 1 is
  // paper space, as the last line of this method uses it.
  if (e.mode == 0)
    e.owner = s.Handle(m_handle);
  ReadReactorsAndDictionary(s, e.xdic);
  dxf::EntityProperties& props = e.entity.props;
  if (R13R14()) {
    e.layer = s.Handle(m_handle);
    // A clear bit means that the entity names its own linetype. The flag is set to 3 so that it
    // agrees with the two-bit value R2000 and later store.
    if (!r.B()) {
      e.linetypeFlags = 3;
      e.linetype = s.Handle(m_handle);
    }
  }
  // Before R2004 the entities of a block form a chain, which starts at the first handle of its
  // block header. A set bit says the neighbours have adjoining handles and stores none: after 2A
  // comes 2B. Otherwise the previous and the next handle are both stored. From R2004 on the block
  // header lists its entities.
  if (!Since(V::kR2004)) {
    const bool noLinks = r.B();
    e.hasNext = true;
    if (noLinks) {
      e.next = m_handle + 1;
    } else {
      (void)s.Handle(m_handle);
      e.next = s.Handle(m_handle);
    }
  }
  if (Since(V::kR2004)) {
    // The high byte holds flags and the low nine bits the colour index. The two masks share bit
    // 0x100, so that 256, by layer in DXF, survives: 0x0100 gives colour 256 and sets none of the
    // flags tested below.
    const int value = std::uint16_t(r.BS());
    const int flags = value & 0xFF00;
    props.color = value & 0x1FF;
    if ((flags & 0x4000) != 0) {
      // A colour of a colour book, by its object: the book is not read, the entity keeps its block's.
      props.color = dxf::kColorByBlock;
    } else if ((flags & 0x8000) != 0) {
      const auto rgb = std::uint32_t(r.BL());
      // The top byte says what the rest is. 0xC3000005 is colour index 5; 0xC2FF8000 falls to the
      // default and gives the true colour FF8000, with index 7 where the low bits held 0.
      switch (rgb >> 24) {
      case 0xC0: props.color = dxf::kColorByLayer; break;
      case 0xC1: props.color = dxf::kColorByBlock; break;
      case 0xC3: props.color = int(rgb & 0xFF); break;
      default:
        props.trueColor = std::int32_t(rgb & 0xFFFFFF);
        if (props.color == 0)
          props.color = 7;  // the colour index DXF pairs with it is not stored
        break;
      }
    }
    // These parts follow the colour in the order of the tests, whatever colour was chosen above.
    if ((flags & 0x2000) != 0)
      (void)r.BL();
    if ((flags & 0x4000) != 0)
      (void)s.Handle(m_handle);
  } else {
    props.color = std::abs(r.BS());
  }
  props.linetypeScale = r.BD();
  if (Since(V::kR2000)) {
    e.layer = s.Handle(m_handle);
    // A linetype handle is stored only with the value 3; the other values stand for a linetype
    // that needs no handle.
    e.linetypeFlags = r.BB();
    if (e.linetypeFlags == 3)
      e.linetype = s.Handle(m_handle);
    if (Since(V::kR2007)) {
      if (r.BB() == 3)
        (void)s.Handle(m_handle);
      (void)r.RC();
    }
    if (r.BB() == 3)
      (void)s.Handle(m_handle);
    // Up to three more handles, each present only when its own bit is set.
    if (Since(V::kR2010))
      for (int i = 0; i < 3; ++i)
        if (r.B())
          (void)s.Handle(m_handle);
  }
  props.invisible = (r.BS() & 1) != 0;
  if (Since(V::kR2000)) {
    // The file stores a place in this table, not the weight: 7 gives 25, in hundredths of a
    // millimetre as in DXF. Places 0 to 23 are in the table, 29 and 30 have meanings of their own,
    // and other values become the default.
    static constexpr int kWeights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                       53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    const int index = r.RC();
    if (index < int(std::size(kWeights)))
      props.lineweight = kWeights[index];
    else if (index == 29)
      props.lineweight = dxf::kLineweightByLayer;
    else if (index == 30)
      props.lineweight = dxf::kLineweightByBlock;
    else
      props.lineweight = dxf::kLineweightDefault;
  }
  props.paperSpace = e.mode == 1;
}

// R2007 folds the dependency into one word, at 0x100, where older versions have a bit, a word and
// another bit. The result is added to the caller's flags rather than set, so bits already there
// stay.
QString ObjectParser::ReadEntryName(Streams& s, int* flags) {
  BitReader& r = s.Data();
  const QString name = s.Text();
  int bits = 0;
  if (Since(V::kR2007)) {
    if ((r.BS() & 0x100) != 0)
      bits |= 16;
  } else {
    if (r.B())
      bits |= 64;
    (void)r.BS();
    if (r.B())
      bits |= 16;
  }
  if (flags)
    *flags |= bits;
  return name;
}

void ObjectParser::ReadControl(Streams& s, int type) {
  BitReader& r = s.Data();
  ControlObject& control = m_store.controls[m_handle];
  control.type = type;
  const std::int64_t count = s.Handles().CheckedCount(r.BL(), 8, "entries");
  for (std::int64_t i = 0; i < count; ++i)
    control.entries.push_back(s.Handle(m_handle));
  // These two controls have two further handles after the counted ones. They are kept in a list of
  // their own so that entries holds just what the count covers.
  if (type == kBlockControl || type == kLinetypeControl)
    for (int i = 0; i < 2; ++i)
      control.extra.push_back(s.Handle(m_handle));
}

void ObjectParser::ReadLayer(Streams& s) {
  BitReader& r = s.Data();
  LayerObject& layer = m_store.layers[m_handle];
  dxf::LayerRecord& record = layer.record;
  record.name = ReadEntryName(s);
  bool on = true;
  if (R13R14()) {
    // The on bit of R13 and R14 is not kept up: a layer is off by its negative colour alone.
    record.frozen = r.B();
    (void)r.B();
    (void)r.B();
    record.locked = r.B();
  } else {
    // From R2000 on the layer's switches share one word, with the place in the weight table at
    // bits 5 to 9. A value of 240 is 7 * 32 + 16: thawed, on, unlocked, plotted, weight 25.
    const int values = r.BS();
    record.frozen = (values & 1) != 0;
    on = (values & 2) == 0;
    record.locked = (values & 8) != 0;
    record.plot = (values & 16) != 0;
    static constexpr int kWeights[] = {0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                       53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};
    const int index = (values & 0x3E0) >> 5;
    record.lineweight = index < int(std::size(kWeights)) ? kWeights[index] : dxf::kLineweightDefault;
  }
  std::int32_t trueColor = dxf::kNoTrueColor;
  const int color = s.Color(&trueColor);
  // A layer can be off by its bit or by a negative colour, so the sign is tested before it is
  // dropped: -3 means off, with colour 3.
  record.off = !on || color < 0;
  record.color = std::abs(color);
  record.trueColor = trueColor;
  (void)s.Handle(m_handle);  // the external reference block
  if (Since(V::kR2000))
    (void)s.Handle(m_handle);  // plot style
  if (Since(V::kR2007))
    (void)s.Handle(m_handle);  // material
  // The linetype comes last, after handles whose number depends on the version; one read too few
  // above would give the layer a plot style or material as its linetype.
  layer.linetype = s.Handle(m_handle);
}

void ObjectParser::ReadLinetype(Streams& s) {
  BitReader& r = s.Data();
  dxf::LinetypeRecord& record = m_store.linetypes[m_handle].record;
  record.name = ReadEntryName(s);
  record.description = s.Text();
  (void)r.BD();  // the pattern's length
  (void)r.RC();  // alignment
  const int dashes = r.RC();
  bool hasText = false;
  for (int i = 0; i < dashes; ++i) {
    record.dashes.push_back(r.BD());
    (void)r.BS();
    (void)r.RD();
    (void)r.RD();
    (void)r.BD();
    (void)r.BD();
    // Bit 2 marks a dash that carries text. It decides below whether an R2007 or later file has a
    // text area to skip; older files have one of 256 bytes whether or not it is used.
    if ((r.BS() & 2) != 0)
      hasText = true;
  }
  if (!Since(V::kR2007))
    r.Skip(256 * 8);
  else if (hasText)
    r.Skip(512 * 8);
}

void ObjectParser::ReadStyle(Streams& s) {
  BitReader& r = s.Data();
  dxf::TextStyleRecord& record = m_store.styles[m_handle].record;
  record.name = ReadEntryName(s);
  r.Skip(2);  // shape file, vertical
  (void)r.BD();
  (void)r.BD();
  (void)r.BD();
  (void)r.RC();
  (void)r.BD();
  record.fontFile = s.Text();
  (void)s.Text();  // big font
  // The data can be moved because nothing else reads it for this object, and the next object
  // clears the list.
  m_store.styles[m_handle].extended = std::move(m_extended);
}

void ObjectParser::ReadDimStyle(Streams& s) {
  BitReader& r = s.Data();
  DimStyleObject& object = m_store.dimStyles[m_handle];
  dxf::DimStyleRecord& d = object.record;
  d.name = ReadEntryName(s);
  // The two branches hold the same kind of settings in different orders and widths, textAbove
  // being a byte in one and a short in the other. Skip counts bits, so Skip(4) passes four one-bit
  // switches.
  if (R13R14()) {
    d.tolerances = r.B();
    d.limits = r.B();
    d.textInsideHorizontal = r.B();
    d.textOutsideHorizontal = r.B();
    d.suppressExt1 = r.B();
    d.suppressExt2 = r.B();
    r.Skip(4);
    d.suppressOutsideLine = r.B();
    (void)r.RC();
    d.zeroSuppression = r.RC();
    d.suppressDimLine1 = r.B();
    d.suppressDimLine2 = r.B();
    (void)r.RC();
    (void)r.RC();
    (void)r.RC();
    r.Skip(1);
    (void)r.RC();
    (void)r.RC();
    (void)r.RC();
    d.textAbove = r.RC();
    (void)r.BS();
    (void)r.BS();
    d.decimals = r.BS();
    (void)r.BS();
    (void)r.BS();
    (void)r.BS();
    d.scale = r.BD();
    d.arrowSize = r.BD();
    d.extOffset = r.BD();
    (void)r.BD();
    d.extExtension = r.BD();
    (void)r.BD();
    (void)r.BD();
    d.tolPlus = r.BD();
    d.tolMinus = r.BD();
    d.textHeight = r.BD();
    (void)r.BD();
    d.tickSize = r.BD();
    (void)r.BD();
    d.linearFactor = r.BD();
    (void)r.BD();
    (void)r.BD();
    d.gap = r.BD();
    d.post = s.Text();
    (void)s.Text();
    // R13 and R14 name the arrow blocks by text; from R2000 on they are handles, read at the end
    // of this method.
    d.arrowBlock = s.Text();
    d.arrowBlock1 = s.Text();
    d.arrowBlock2 = s.Text();
    d.color = r.BS();
    (void)r.BS();
    (void)r.BS();
  } else {
    d.post = s.Text();
    (void)s.Text();
    d.scale = r.BD();
    d.arrowSize = r.BD();
    d.extOffset = r.BD();
    (void)r.BD();
    d.extExtension = r.BD();
    (void)r.BD();
    (void)r.BD();
    d.tolPlus = r.BD();
    d.tolMinus = r.BD();
    // Fields added in R2007 stand in the middle of the older ones, so each such group has its own
    // version test.
    if (Since(V::kR2007)) {
      (void)r.BD();
      (void)r.BD();
      (void)r.BS();
      (void)s.Color();
    }
    d.tolerances = r.B();
    d.limits = r.B();
    d.textInsideHorizontal = r.B();
    d.textOutsideHorizontal = r.B();
    d.suppressExt1 = r.B();
    d.suppressExt2 = r.B();
    d.textAbove = r.BS();
    d.zeroSuppression = r.BS();
    d.angularZeroSuppression = r.BS();
    if (Since(V::kR2007))
      (void)r.BS();
    d.textHeight = r.BD();
    (void)r.BD();
    d.tickSize = r.BD();
    (void)r.BD();
    d.linearFactor = r.BD();
    (void)r.BD();
    (void)r.BD();
    d.gap = r.BD();
    (void)r.BD();
    r.Skip(1);
    (void)r.BS();
    r.Skip(3);
    d.suppressOutsideLine = r.B();
    d.color = s.Color();
    (void)s.Color();
    (void)s.Color();
    d.angularDecimals = r.BS();
    d.decimals = r.BS();
    (void)r.BS();
    (void)r.BS();
    (void)r.BS();
    (void)r.BS();
    (void)r.BS();
    d.linearUnit = r.BS();
    d.decimalSeparator = r.BS();
    (void)r.BS();  // DIMTMOVE
    (void)r.BS();  // DIMJUST
    d.suppressDimLine1 = r.B();
    d.suppressDimLine2 = r.B();
    for (int i = 0; i < 4; ++i)
      (void)r.BS();
    r.Skip(1);
    (void)r.BS();
    if (Since(V::kR2007))
      r.Skip(1);
    if (Since(V::kR2010)) {
      r.Skip(1);
      (void)r.BD();
      (void)s.Text();
      (void)r.BD();
      (void)s.Text();
    }
    (void)r.BS();
    (void)r.BS();
  }
  r.Skip(1);
  (void)s.Handle(m_handle);  // the external reference block
  object.textStyle = s.Handle(m_handle);
  if (Since(V::kR2000)) {
    // The leader's arrow comes before the dimension's own arrows.
    object.leaderArrow = s.Handle(m_handle);
    for (Handle& arrow : object.arrows)
      arrow = s.Handle(m_handle);
  }
}

void ObjectParser::ReadBlockHeader(Streams& s) {
  BitReader& r = s.Data();
  BlockHeaderObject& block = m_store.blockHeaders[m_handle];
  // The flags are gathered as DXF has them: 16 and 64 from the name's bits, then 1 anonymous, 2
  // with attributes, 4 external reference and 8 overlay.
  block.name = ReadEntryName(s, &block.flags);
  if (r.B())
    block.flags |= 1;
  if (r.B())
    block.flags |= 2;
  const bool xref = r.B();
  const bool overlay = r.B();
  if (xref)
    block.flags |= 4;
  if (overlay)
    block.flags |= 8;
  if (Since(V::kR2000))
    (void)r.B();  // loaded
  // The count is in the data stream here, but its handles come only after those of the block
  // entity, so it is kept until then. External references and overlays store no count.
  std::int64_t owned = 0;
  if (Since(V::kR2004) && !xref && !overlay)
    owned = s.Handles().CheckedCount(r.BL(), 8, "entities");
  block.base = r.BD3();
  block.xrefPath = s.Text();
  std::int64_t inserts = 0;
  if (Since(V::kR2000)) {
    // One nonzero byte stands for each insert of the block and a zero ends them: 1, 1, 0 makes
    // two. Their handles are passed over further down.
    while (r.RC() != 0)
      ++inserts;
    (void)s.Text();  // description
    const std::int64_t preview = r.CheckedCount(r.BL(), 8, "bytes of preview");
    r.Skip(preview * 8);
  }
  if (Since(V::kR2007)) {
    (void)r.BS();
    (void)r.B();
    (void)r.RC();
  }
  (void)s.Handle(m_handle);  // null
  block.blockEntity = s.Handle(m_handle);
  // Older files give just the ends of the chain, to be followed through each entity's next handle;
  // the list of owned handles stays empty for them.
  if (!Since(V::kR2004) && !xref && !overlay) {
    block.first = s.Handle(m_handle);
    block.last = s.Handle(m_handle);
  }
  for (std::int64_t i = 0; i < owned; ++i)
    block.owned.push_back(s.Handle(m_handle));
  (void)s.Handle(m_handle);  // the end of the block
  if (Since(V::kR2000)) {
    // The insert handles stand before the layout's, so all of them must be read off to reach it.
    for (std::int64_t i = 0; i < inserts; ++i)
      (void)s.Handle(m_handle);
    block.layout = s.Handle(m_handle);
  }
}

void ObjectParser::ReadLayout(Streams& s) {
  BitReader& r = s.Data();
  LayoutObject& layout = m_store.layouts[m_handle];
  // The plot settings come first.
  (void)s.Text();
  (void)s.Text();
  (void)r.BS();
  // Nothing is kept up to the layout's name, but the reads must match the stored types one by one,
  // because most of them vary in length and cannot be skipped by a fixed size.
  for (int i = 0; i < 6; ++i)
    (void)r.BD();
  (void)s.Text();
  (void)r.BD2();
  (void)r.BS();
  (void)r.BS();
  (void)r.BS();
  (void)r.BD2();
  (void)r.BD2();
  if (!Since(V::kR2004))
    (void)s.Text();
  (void)r.BD();
  (void)r.BD();
  (void)s.Text();
  (void)r.BS();
  (void)r.BD();
  (void)r.BD2();
  if (Since(V::kR2004))
    for (int i = 0; i < 3; ++i)
      (void)r.BS();  // the shade plot mode, resolution and dots per inch
  layout.name = s.Text();
  layout.order = r.BL();
  if (Since(V::kR2004))
    (void)s.Handle(m_handle);  // plot view
  if (Since(V::kR2007))
    (void)s.Handle(m_handle);  // visual style
  // The rest of the layout's data is not needed; its block record comes first among its handles.
  layout.blockRecord = s.Handle(m_handle);
}

void ObjectParser::ReadDictionary(Streams& s, bool withDefault) {
  BitReader& r = s.Data();
  DictionaryObject& dictionary = m_store.dictionaries[m_handle];
  // Each entry names its object in the handle stream; from R2007 on its name lies in the
  // text stream, so the data stream after the count holds too few bits to check against.
  const std::int64_t count = s.Handles().CheckedCount(r.BL(), 8, "entries");
  // R14 alone has this byte; an R13 dictionary goes straight on to its entries.
  if (m_sections.version == V::kR14)
    (void)r.RC();
  if (Since(V::kR2000)) {
    (void)r.BS();
    (void)r.RC();
  }
  for (std::int64_t i = 0; i < count; ++i) {
    // Upper case makes names that differ only in case the same key, so a lookup must use upper
    // case too. Name and handle are both read before either is tested, which keeps the streams in
    // step when an entry is dropped.
    const QString name = s.Text().toUpper();
    const Handle handle = s.Handle(m_handle);
    if (!name.isEmpty() && handle != 0)
      dictionary.entries.insert(name, handle);
  }
  (void)withDefault;
}

void ObjectParser::ReadImageDefinition(Streams& s) {
  BitReader& r = s.Data();
  (void)r.BL();
  (void)r.RD2();
  m_store.imageFiles[m_handle] = s.Text();
}

void ObjectParser::ReadSpatialFilter(Streams& s) {
  BitReader& r = s.Data();
  dxf::BlockClip& clip = m_store.filters[m_handle];
  // A point is two raw doubles of 64 bits, hence the 128 bits.
  const std::int64_t count = r.CheckedCount(r.BS(), 128, "boundary points");
  for (std::int64_t i = 0; i < count; ++i)
    clip.boundary.push_back(r.RD2());
  (void)r.BD3();
  (void)r.BD3();
  clip.enabled = r.BS() != 0;
  // Each of the two distances is stored only when the flag before it is set.
  if (r.BS() != 0)
    (void)r.BD();
  if (r.BS() != 0)
    (void)r.BD();
  // Two transformations of twelve reals follow each other, the block's inverse first.
  for (int i = 0; i < 12; ++i)
    clip.inverseBlock.push_back(r.BD());
  for (int i = 0; i < 12; ++i)
    clip.toClip.push_back(r.BD());
}

void ObjectParser::TakeOwnSpacing(EntityObject& e) const {
  // The applications are named later: the one whose data are the two reals
  // this program writes is kept by handle, not the whole data of every text.
  for (const ExtendedData& data : m_extended) {
    if (data.items.size() != 2 || data.items[0].code != 1040 || data.items[1].code != 1040)
      continue;
    dxf::TextSpacing spacing;
    dxf::ReadOwnSpacing(spacing, 0, data.items[0].value);
    dxf::ReadOwnSpacing(spacing, 1, data.items[1].value);
    // Two reals that give no spacing may belong to another application, so the search goes on; the
    // first that do give one win.
    if (spacing.IsGiven()) {
      e.entity.spacing = spacing;
      e.spacingApplication = data.application;
      return;
    }
  }
}

void ObjectParser::Read(Streams& s, qint64 objectStart, qint64 objectEnd, int type, const ClassRecord* cls) {
  // A class record decides where there is one, since class numbers differ from file to file;
  // otherwise the fixed number does.
  const bool entity = cls ? cls->isEntity : IsFixedEntity(type);
  if (entity) {
    EntityObject e;
    e.type = type;
    ReadEntityCommon(s, objectStart, objectEnd, e);
    ReadEntity(s, type, cls, e);
    // Tested before Keep, so such an entity does not reach the store. The fault is kept rather
    // than thrown: ReadObjects would catch a ReadError and merely count the object, whereas a
    // fault ends the reading.
    if (const QString value = dxf::FindNonFiniteValue(e.entity); !value.isEmpty()) {
      m_fault = QStringLiteral("Object %1 (%2): %3 is not a finite number.")
                    .arg(m_handle, 0, 16)
                    .arg(e.entity.type, value);
      return;
    }
    const dxf::EntityKind kind = e.entity.kind;
    if (kind == dxf::EntityKind::kText || kind == dxf::EntityKind::kMText)
      TakeOwnSpacing(e);
    // Extended data is kept for the kinds listed here and dropped for other entities. They are not
    // the text kinds above, so moving the list takes nothing from TakeOwnSpacing.
    if (kind == dxf::EntityKind::kDimension || (kind == dxf::EntityKind::kViewport && R13R14()))
      e.extended = std::move(m_extended);
    m_store.Keep(m_handle, std::move(e));
    m_store.order.push_back(m_handle);
    return;
  }
  const QString name = cls ? cls->dxfName : QString();
  // Fixed types are known by number and the others by class name. The first range covers 48 to 53,
  // the controls and records of blocks, layers and styles. Anything else is left without reading
  // even its common data.
  const bool wanted = (type >= kBlockControl && type <= kStyle) || type == kLinetypeControl || type == kApplication ||
                      type == kLinetype || type == kDimStyleControl || type == kDimStyle || type == kDictionary ||
                      type == kLayout || name == QLatin1String("LAYOUT") || name == QLatin1String("IMAGEDEF") ||
                      name == QLatin1String("SPATIAL_FILTER") || name == QLatin1String("ACDBDICTIONARYWDFLT");
  if (!wanted)
    return;
  ReadObjectCommon(s, objectStart, objectEnd);
  if (type == kBlockControl || type == kLayerControl || type == kStyleControl || type == kLinetypeControl ||
      type == kDimStyleControl)
    ReadControl(s, type);
  else if (type == kBlockHeader)
    ReadBlockHeader(s);
  else if (type == kLayer)
    ReadLayer(s);
  else if (type == kStyle)
    ReadStyle(s);
  else if (type == kApplication)
    m_store.applications[m_handle] = ReadEntryName(s);
  else if (type == kLinetype)
    ReadLinetype(s);
  else if (type == kDimStyle)
    ReadDimStyle(s);
  else if (type == kDictionary || name == QLatin1String("ACDBDICTIONARYWDFLT"))
    ReadDictionary(s, type != kDictionary);
  else if (type == kLayout || name == QLatin1String("LAYOUT"))
    ReadLayout(s);
  else if (name == QLatin1String("IMAGEDEF"))
    ReadImageDefinition(s);
  else if (name == QLatin1String("SPATIAL_FILTER"))
    ReadSpatialFilter(s);
  // The handle joins the order only after the object was read to its end, as for entities above; a
  // ReadError on the way leaves it out.
  m_store.order.push_back(m_handle);
}

void ReadObjects(const Sections& sections, const std::vector<ClassRecord>& classes,
                 const std::vector<ObjectPlace>& places, ObjectStore& store, dxf::CodePageTexts* texts) {
  // Declared outside the loop because the streams of all the objects are given a pointer to it
  // when the caller passes none.
  dxf::CodePageTexts own;
  if (!texts)
    texts = &(own = TextsOf(sections));
  // The table points into classes, which stays unchanged while this function runs.
  QHash<int, const ClassRecord*> classByNumber;
  for (const ClassRecord& record : classes)
    classByNumber.insert(record.number, &record);
  const QByteArray& bytes = sections.objects;
  const qint64 totalBits = qint64(bytes.size()) * 8;
  ObjectParser parser(sections, store);
  store.entities.reserve(places.size());
  store.order.reserve(places.size());
  for (const ObjectPlace& place : places) {
    if (place.offset < 0 || place.offset >= bytes.size())
      Fail(QStringLiteral("The object map places object %1 outside the file.").arg(place.handle, 0, 16),
           place.offset);
    BitReader start(bytes, place.offset * 8);
    const qint64 size = start.MS();
    // From R2010 on the length of the handle stream, in bits, follows the object's size; it lies
    // outside the bytes that size counts.
    const qint64 handleBits = sections.version >= dxf::Version::kR2010 ? qint64(start.MC()) : 0;
    const qint64 objectStart = start.Position();
    // With an offset of 100, a size field of two bytes and a size of 50, the object runs from bit
    // 816 to bit 1216 and its check takes bytes 152 and 153.
    const qint64 objectEnd = objectStart + size * 8;
    // The 16 bits are the check after the object. Handle bits beyond the object's own size would
    // put the split before its start.
    if (size <= 0 || objectEnd + 16 > totalBits || handleBits > size * 8)
      Fail(QStringLiteral("Object %1 runs past the end of the file.").arg(place.handle, 0, 16), place.offset);
    const qsizetype crcAt = qsizetype(objectEnd / 8);
    // The low byte comes first. The casts to unsigned bytes keep a value of 0x80 or more from
    // spreading its sign over the high byte.
    const auto stored = std::uint16_t(std::uint8_t(bytes[crcAt]) | (std::uint8_t(bytes[crcAt + 1]) << 8));
    // The check covers the size fields as well, from the offset up to the check itself: 52 bytes
    // in the case above.
    CheckMatches(Crc8(QByteArrayView(bytes.constData() + place.offset, crcAt - qsizetype(place.offset)), 0xC0C1), stored,
                 QStringLiteral("Object %1 is damaged (its check does not match).").arg(place.handle, 0, 16),
                 place.offset);
    Streams s(sections.version, bytes, objectStart, objectEnd, texts);
    const int type = std::uint16_t(s.Data().OT(sections.version));
    // Here the handle stream is measured back from the end: with an end at 1216 and 96 handle bits
    // it starts at bit 1120.
    if (sections.version >= dxf::Version::kR2010)
      s.SplitAt(objectEnd - handleBits, objectEnd);
    // Numbers from 500 on belong to the file's classes. One that is not listed gives null, and
    // Read then goes by the number alone.
    const ClassRecord* cls = type >= 500 ? classByNumber.value(type) : nullptr;
    try {
      parser.Read(s, objectStart, objectEnd, type, cls);
    } catch (const ReadError&) {
      // A read error costs this one object, counted under its class name or number, and the loop
      // goes on. The next object starts from its own place in the map, so it does not matter where
      // this one stopped.
      Count(store, cls ? cls->dxfName : QString::number(type));
    }
    // Outside the try, so this failure is not caught above and ends the whole reading. Taking the
    // fault also empties it for the next object.
    if (const QString fault = parser.TakeFault(); !fault.isEmpty())
      Fail(fault, place.offset);
  }
}

}  // namespace dwg
