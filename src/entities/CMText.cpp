// The multi-line text entity: construction, stored record, drawing, extents,
// hit tests, transforms and explosion.
#include "entities/CMText.h"
#include "entities/EntityKinds.h"

#include "config/Settings.h"
#include "display/CWorldDC.h"
#include "entities/CFontsList.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/TextBlotOut.h"
#include "entities/FontServices.h"
#include "entities/MTextLayout.h"
#include "geometry/GeomConstants.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/InputPending.h"
#include "util/CommandIds.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

// Keeps a paragraph as a list of drawable pieces placed in an unrotated frame, beside an unrotated
// box and a settings record whose angle turns the whole about the box centre. Drawing, extents,
// hit tests and explosion reach world positions by putting that turn in front of the caller's
// transform, so the pieces need no rewriting when the angle changes. Row grouping and layout are
// left to MTextLayout, which works on borrowed pointers while this entity keeps ownership. Extents
// under the identity transform are cached, so a change to box, pieces or settings that moves the
// text has to end in InvalidateExtents.
IMPLEMENT_SERIAL(CMText, CDrawObject, 1, ClassCategory::entity);

std::unique_ptr<CDrawObject> EntityMakers::MakeMultiLineText() {
  return std::make_unique<CMText>();
}

namespace {

// Below this the text counts as unrotated.
constexpr double kMTextRotationTolerance = 0.0001;
// Pieces whose extents are no larger than this on both axes are left out of the text's.
constexpr double kMTextTinyExtent = 0.00001;
// The reserved table the writer puts in front of the box.
constexpr qint32 kMTextReservedWords = 10;
// Drawing looks for Escape after every so many pieces.
constexpr int kMTextEscapeInterval = 40;
// A direction this close to vertical (in x) counts as vertical.
constexpr double kMTextUprightTolerance = 0.01;
// Offsets of the stored block.
constexpr int kMTextSettingsOffset = 8;
// The settings record sits between two leading 32-bit words and two trailing ones, so a change of
// its raw size shifts both trailing fields and breaks records already stored.
constexpr int kMTextMaskModeOffset = kMTextSettingsOffset + CTextSettings::kRawSize;
constexpr int kMTextReservedOffset = kMTextMaskModeOffset + 4;

// While these commands drag a text, only its box is drawn.
bool DragsOutlineOnly(quint32 commandId) {
  return commandId == CommandIds::kWI || commandId == CommandIds::kMI || commandId == CommandIds::kDotX18;
}

// Fixes the byte order of the stored block whatever the host uses. The offset is not checked, so
// four bytes must remain in the block from there.
void PutInt32(QByteArray& block, int offset, qint32 value) {
  qToLittleEndian(value, block.data() + offset);
}

qint32 GetInt32(const QByteArray& block, int offset) {
  return qFromLittleEndian<qint32>(block.constData() + offset);
}

bool IsEscapePending() {
  const InputPending& input = InputPending::Instance();
  const auto key = input.PeekKey();
  return key && key->key == Qt::Key_Escape;
}

// Null for a null pointer or a piece of another kind, so callers can pass whatever they hold. The
// cast rests on the type code alone.
CTextLine* AsText(CDrawObject* piece) {
  return piece != nullptr && piece->GetTypeCode() == CTextLine::kTypeCode ? static_cast<CTextLine*>(piece)
                                                                          : nullptr;
}

// All pieces text lines with records that look alike.
bool AllAlike(const MTextLayout::Pieces& pieces) {
  // An empty list, or one that starts with something other than a text line, is not alike. Callers
  // rely on this before they cast or use the first piece.
  const CTextLine* first = pieces.empty() ? nullptr : AsText(pieces.front());
  if (first == nullptr)
    return false;
  return std::all_of(pieces.begin(), pieces.end(), [first](CDrawObject* piece) {
    const CTextLine* text = AsText(piece);
    return text != nullptr && text->GetSettings().IsEqual(first->GetSettings());
  });
}

// The texts of the row's pieces; line ends left out.
QString RowText(const MTextLayout::Pieces& row) {
  // Line ends are dropped because ExplodeXf puts its own between rows; keeping them would double
  // them. Pieces that are not text add nothing.
  QString text;
  for (CDrawObject* piece : row) {
    if (const CTextLine* line = AsText(piece); line != nullptr && !MTextLayout::IsBreakPiece(piece))
      text += line->GetText();
  }
  return text;
}

// A text line that carries the text from the first piece's place and look.
std::unique_ptr<CDrawObject> JoinedLine(CDrawObject* first, const QString& text, const CFTransform& t) {
  // The first piece must be a text line, since the cast below is unchecked; ExplodeXf calls this
  // only after AllAlike has confirmed it.
  std::unique_ptr<CDrawObject> copy = first->Clone();
  auto* line = static_cast<CTextLine*>(copy.get());
  // The joined text has to run rightwards from the first piece's point, whatever justification
  // that piece had.
  line->SetJustification('L');
  line->SetText(text);
  line->Transform(t);
  return copy;
}

}  // namespace

// ---------------------------------------------------------------------------
// Construction and copies
// ---------------------------------------------------------------------------

CMText::CMText() {
  // Creates the one vertex that SetBox, Transform and GetExtentsXf later overwrite by index.
  AddVertex(CFPoint(0.0, 0.0));
}

// Delegates first so that vertex 0 exists when SetBox writes it. The pieces are taken over, and
// their highlight is cleared because DrawIt hands them the paragraph's own for each drawing.
CMText::CMText(CDrawObjectArray pieces, const CFRect& box) : CMText() {
  SetBox(box);
  m_pieces = std::move(pieces);
  for (const auto& piece : m_pieces)
    piece->SetHighlighted(false);
}

CMText::~CMText() = default;

void CMText::AssignText(const CMText& other) {
  Assign(&other);
  m_box = other.m_box;
  // The scalar fields travel through the stored block, so a new field that is not part of ToBlock
  // and FromBlock must be copied here separately.
  FromBlock(other.ToBlock());
  m_pieces.DeleteAll();
  for (const auto& piece : other.m_pieces)
    m_pieces.Add(piece->Clone());
  // Done last, once pieces and settings match the source, so that the copy starts with extents
  // that fit it and need not measure them again.
  CFRect cached;
  if (other.GetCachedExtents(cached, GetIdentityMatrix()))
    ExtentsCache() = cached;
}

std::unique_ptr<CDrawObject> CMText::Clone() const {
  auto copy = std::make_unique<CMText>();
  copy->AssignText(*this);
  return copy;
}

// ---------------------------------------------------------------------------
// Content
// ---------------------------------------------------------------------------

std::vector<CDrawObject*> CMText::BorrowPieces() const {
  // The pointers stay owned by m_pieces and are good only until that list is changed.
  std::vector<CDrawObject*> pieces;
  pieces.reserve(size_t(m_pieces.GetSize()));
  for (const auto& piece : m_pieces)
    pieces.push_back(piece.get());
  return pieces;
}

QString CMText::GetText() const {
  QString text;
  // Text is collected in the order of the grouped rows. Unlike RowText, this does not filter out
  // break pieces, so any text they hold is part of the result.
  for (CDrawObject* piece : MTextLayout::FlattenRows(MTextLayout::GroupRows(BorrowPieces()))) {
    if (const CTextLine* line = AsText(piece))
      text += line->GetText();
  }
  return text;
}

CDrawObject* CMText::GetFirstPiece() const {
  return m_pieces.IsEmpty() ? nullptr : m_pieces.GetAt(0);
}

std::vector<CDrawObject*> CMText::GetPieces() const {
  return BorrowPieces();
}

void CMText::SetBox(const CFRect& box) {
  m_box = box;
  // The base version is called directly because the override would invalidate the extents a second
  // time. The vertex holds the unturned corner until GetExtentsXf replaces it with the turned
  // anchor.
  CDrawObject::SetVertex(0, box.BottomLeft());
  InvalidateExtents();
}

void CMText::SetCharSize(const CFPoint& size) {
  // Changes the paragraph's record only; the pieces keep their size until ApplySettingsToAll
  // passes the record on.
  m_settings.CharSize = CFSize(size.x, size.y);
  InvalidateExtents();
}

void CMText::ApplySettingsToAll() {
  std::vector<CDrawObject*> pieces = BorrowPieces();
  // The pieces are altered through the borrowed pointers, so the cached extents no longer fit
  // afterwards.
  MTextLayout::ApplySettingsToPieces(pieces, m_settings, m_box, m_box.TopLeft(), m_settings.Justification,
                                     MTextLayout::kJustifyThreshold);
  InvalidateExtents();
}

// A negative argument means "leave as it is", so a caller can change one property alone.
void CMText::SetPieceProperties(int colorIndex, int layer, int lineType, int weight) {
  if (colorIndex >= 0) {
    m_settings.ColorIndex = colorIndex;
    SetColorIndex(colorIndex);
  }
  if (layer >= 0) {
    m_settings.Layer = layer;
    SetLayer(layer);
  }
  if (lineType >= 0)
    m_settings.LineType = lineType;
  // Weight is reduced to bold or not: 3 gives 1, while 2 gives 0.
  if (weight >= 0)
    m_settings.Bold = weight > 2 ? 1 : 0;
  for (const auto& piece : m_pieces) {
    CTextLine* text = AsText(piece.get());
    if (text == nullptr)
      continue;
    // The piece's record is copied, changed and put back whole, so properties that were not asked
    // for keep the piece's own values.
    CTextSettings s = text->GetSettings();
    if (colorIndex >= 0)
      s.ColorIndex = colorIndex;
    if (lineType >= 0)
      s.LineType = lineType;
    if (weight >= 0)
      s.Bold = m_settings.Bold;
    text->SetSettings(s);
    if (colorIndex >= 0)
      text->SetColorIndex(colorIndex);
  }
  InvalidateExtents();
}

void CMText::SetRowColor(int row, COLORREF color) {
  const MTextLayout::Rows rows = MTextLayout::GroupRows(BorrowPieces());
  // Rows count from 0 in the order GroupRows gives; a number outside that range changes nothing.
  if (row < 0 || row >= int(rows.size()))
    return;
  for (CDrawObject* piece : rows[size_t(row)])
    piece->SetColor(color);
}

void CMText::ClonePiecesXf(const CFTransform& t, CDrawObjectArray& out) const {
  // The paragraph's turn is worked into the copies, which belong to the caller's list and no
  // longer depend on the box or angle. The paragraph itself is unchanged.
  const CFTransform xf = GetRotationTransform(t);
  for (const MTextLayout::Pieces& row : MTextLayout::GroupRows(BorrowPieces())) {
    for (CDrawObject* piece : row) {
      std::unique_ptr<CDrawObject> copy = piece->Clone();
      copy->Transform(xf);
      out.Add(std::move(copy));
    }
  }
}

bool CMText::AllFontsPresent() const {
  CFontsList& fonts = GetFontsList();
  if (!fonts.IsLoaded())
    fonts.Load();
  // Names that differ only in case count once, so a long text in one font costs a single lookup.
  // Without text pieces the list stays empty and the answer is true.
  QStringList names;
  for (const auto& piece : m_pieces) {
    if (const CTextLine* text = AsText(piece.get());
        text != nullptr && !names.contains(text->GetFontName(), Qt::CaseInsensitive))
      names.append(text->GetFontName());
  }
  return std::all_of(names.begin(), names.end(),
                     [&fonts](const QString& name) { return fonts.Contains(name); });
}

CFTransform CMText::GetRotationTransform(const CFTransform& t) const {
  // The angle is in radians, as TransformPlacement sets it from atan2. Below the tolerance the
  // caller's transform is returned as it came.
  if (std::fabs(m_settings.Angle) <= kMTextRotationTolerance)
    return t;
  const CFPoint centre = m_box.CenterPoint();
  CFTransform turn;
  turn.Translate(CFPoint(-centre.x, -centre.y));
  turn.Rotate(m_settings.Angle);
  turn.Translate(centre);
  // The turn comes first, then t. With a box from (0,0) to (4,2) the centre (2,1) stays put, and a
  // counter-clockwise quarter turn takes the corner (4,2) to (1,3) before t applies.
  return MultiplyTransforms(turn, t);
}

CFRect CMText::LocalExtents() const {
  CFRect box;
  bool any = false;
  for (const auto& piece : m_pieces) {
    CFRect part;
    piece->GetExtentsXf(part, GetIdentityMatrix());
    // A piece without size would stretch the union to its own point. Both axes must be tiny: a
    // piece of zero width and height 5 still counts.
    if (part.Width() <= kMTextTinyExtent && part.Height() <= kMTextTinyExtent)
      continue;
    // The first counted piece replaces the default rectangle instead of being joined to it, which
    // would pull the origin into the result.
    if (!any) {
      box = part;
      any = true;
    } else {
      box.left = std::min(box.left, part.left);
      box.bottom = std::min(box.bottom, part.bottom);
      box.right = std::max(box.right, part.right);
      box.top = std::max(box.top, part.top);
    }
  }
  return box;
}

void CMText::GetBoxCorners(CFPoint corners[4], int kind) const {
  // Without pieces the box stands in for the text, so an empty paragraph still has an outline.
  CFRect box = m_pieces.IsEmpty() ? m_box : LocalExtents();
  // Kind 1 adds a margin of 0.1, kind 2 half the character height (1.0 for a height of 2); other
  // kinds add none. The margin is added before the turn, so it slants with the text.
  if (kind == 1)
    box.Inflate(0.1);
  else if (kind == 2)
    box.Inflate(m_settings.CharSize.cy / 2.0);
  // The corners go round the outline in order, which DrawIt needs to join neighbours. They already
  // contain the paragraph's turn, so callers apply only their own transform.
  const CFPoint local[4] = {box.BottomLeft(), box.BottomRight(), box.TopRight(), box.TopLeft()};
  const CFTransform turn = GetRotationTransform(GetIdentityMatrix());
  for (int i = 0; i < 4; ++i)
    TransformPoint(corners[i], local[i], turn);
}

CFPoint CMText::AnchorXf(const CFTransform& t) const {
  const CFPoint local = m_pieces.IsEmpty() ? m_box.BottomLeft() : m_pieces.GetAt(0)->Vertex(0);
  CFPoint world;
  TransformPoint(world, local, GetRotationTransform(t));
  return world;
}

// ---------------------------------------------------------------------------
// Stored record
// ---------------------------------------------------------------------------

QByteArray CMText::ToBlock() const {
  // Filled with zeros first, so bytes that no field covers are stored with a fixed value.
  QByteArray block(kBlockSize, '\0');
  PutInt32(block, 0, m_editMaskFlag);
  PutInt32(block, 4, m_maskColor);
  const QByteArray settings = m_settings.ToRaw();
  std::memcpy(block.data() + kMTextSettingsOffset, settings.constData(), size_t(CTextSettings::kRawSize));
  PutInt32(block, kMTextMaskModeOffset, m_maskMode);
  PutInt32(block, kMTextReservedOffset, m_reserved);
  return block;
}

void CMText::FromBlock(const QByteArray& block) {
  // Expects a full block and checks no length; Serialize therefore fills up a shorter stored
  // record before calling this.
  m_editMaskFlag = GetInt32(block, 0);
  m_maskColor = GetInt32(block, 4);
  m_settings.FromRaw(block.mid(kMTextSettingsOffset, CTextSettings::kRawSize));
  m_maskMode = GetInt32(block, kMTextMaskModeOffset);
  m_reserved = GetInt32(block, kMTextReservedOffset);
}

void CMText::Serialize(CArchive& ar) {
  CDrawObject::Serialize(ar);
  if (ar.IsStoring()) {
    // The count goes in front of the zero words because the reader skips as many as the file
    // states. The order from here on must match the reading half below.
    ar << kMTextReservedWords;
    for (qint32 i = 0; i < kMTextReservedWords; ++i)
      ar << qint32(0);
    m_box.Serialize(ar);
    ar << qint32(m_pieces.GetSize());
    for (const auto& piece : m_pieces) {
      ar << qint32(piece->GetTypeCode());
      // The nested record depends on the version, so each piece is given the paragraph's before it
      // is written; reading does the same.
      piece->SetFileVersion(GetFileVersion());
      piece->SerializeNested(ar, true);
    }
    m_reserved = 0;
    const QByteArray block = ToBlock();
    ar << qint32(kBlockSize);
    ar.Write(block.constData(), kBlockSize);
    return;
  }
  qint32 reserved = 0;
  ar >> reserved;
  // Refused before the conversion to unsigned below, where a negative count would turn into a huge
  // one. The piece count and the block size get the same check.
  if (reserved < 0)
    throw CArchiveException(CArchiveException::generic);
  ar.CheckAvailable(quint64(reserved) * 4);
  ar.Skip(qint64(reserved) * 4);
  m_box.Serialize(ar);
  qint32 count = 0;
  ar >> count;
  if (count < 0)
    throw CArchiveException(CArchiveException::generic);
  // Each piece takes at least the four bytes of its type code, so a count of 1000 needs 4000 more
  // bytes. The product is formed in 64 bits and cannot overflow.
  ar.CheckAvailable(quint64(count) * 4);
  m_pieces.DeleteAll();
  for (qint32 i = 0; i < count; ++i) {
    qint32 type = 0;
    ar >> type;
    // A multi-line text is never a piece: refusing it bounds the nesting.
    std::unique_ptr<CDrawObject> piece = type == kTypeCode ? nullptr : CreateDrawObject(type);
    // No length is stored in front of a piece, so one of an unknown type cannot be skipped and the
    // read ends here.
    if (!piece)
      throw CArchiveException(CArchiveException::badClass);
    piece->SetFileVersion(GetFileVersion());
    piece->SerializeNested(ar, true);
    m_pieces.Add(std::move(piece));
  }
  m_settings.BoxMin = CFPoint(0.0, 0.0);
  m_settings.BoxMax = CFPoint(0.0, 0.0);
  qint32 size = 0;
  ar >> size;
  if (size < 0)
    throw CArchiveException(CArchiveException::generic);
  // A stored block may be shorter or longer than the present one: what fits is read, and the rest
  // is skipped so that the archive stands at the next record.
  const qint32 kept = std::min(size, qint32(kBlockSize));
  QByteArray stored(kept, '\0');
  if (ar.Read(stored.data(), kept) != kept)
    throw CArchiveException(CArchiveException::endOfFile);
  if (size > kept)
    ar.Skip(size - kept);
  // The present values serve as a base under the stored bytes, so fields beyond the end of a short
  // record keep what this object had.
  QByteArray block = ToBlock();
  CopyStoredBlock(block.data(), stored.constData(), kept, kBlockSize);
  FromBlock(block);
  // The pieces are new, so the next drawing has to check their fonts again.
  m_fontsChecked = 0;
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void CMText::DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) {
  if (dc == nullptr || !IsVisibleInDC(dc))
    return;
  if (m_fontsChecked == 0) {
    // Set before the check, so missing fonts cause one new layout and not another at every redraw.
    m_fontsChecked = 1;
    if (!AllFontsPresent()) {
      // Substituted fonts have widths of their own.
      std::vector<CDrawObject*> pieces = BorrowPieces();
      MTextLayout::RelayoutAll(pieces, m_box, m_box.CenterPoint(), m_settings.Justification,
                               MTextLayout::kJustifyThreshold);
      InvalidateExtents();
    }
  }
  const CFTransform xf = GetRotationTransform(t);
  const int rop = dc->GetOutput().GetROP2();
  // In these modes drawing the same thing twice restores the screen, which is how dragged shapes
  // are removed; a filled background is therefore left out.
  const bool exclusiveOr = rop == R2_XORPEN || rop == R2_NOTXORPEN || rop == R2_NOT;
  if (m_maskMode != 0 && !exclusiveOr) {
    CFPoint corners[4];
    GetBoxCorners(corners, 2);
    CFPoint placed[4];
    for (int i = 0; i < 4; ++i)
      TransformPoint(placed[i], corners[i], t);
    FillTextBlotOut(dc, placed, IsUprightTextAngle(m_settings.Angle),
                    TextBlotOutColour(m_settings.BlotOutColor, GetDrawErase() != 0));
  }
  // Printing and plotting are excluded, so paper gets the full text even if one of these commands
  // is running.
  if (exclusiveOr && !dc->IsPrinting() && !dc->IsPlotting() &&
      DragsOutlineOnly(GetDrawObjectContext().GetRunningCommandId())) {
    CFPoint corners[4];
    GetBoxCorners(corners, 0);
    for (int i = 0; i < 4; ++i) {
      CFPoint a;
      CFPoint b;
      TransformPoint(a, corners[i], t);
      // The remainder closes the outline: for i = 3 the line runs back to corner 0.
      TransformPoint(b, corners[(i + 1) % 4], t);
      dc->DrawLine(a, b, 1);
    }
    return;
  }
  int drawn = 0;
  for (const auto& piece : m_pieces) {
    // The test comes before pieces 41, 81 and so on, never before the first. Escape ends only this
    // loop, so the cross mark below is still drawn.
    if (drawn > 0 && drawn % kMTextEscapeInterval == 0 && IsEscapePending())
      break;
    ++drawn;
    // The paragraph's drawing state is lent to the piece for one call and cleared afterwards, so
    // it does not linger in pieces that are later cloned or drawn elsewhere.
    piece->SetDrawHighlightA(IsDrawHighlightA());
    piece->SetDrawHighlightB(IsDrawHighlightB());
    piece->SetDrawErase(GetDrawErase());
    // The mark option is 0 because the paragraph draws a single mark of its own after the loop.
    piece->Draw(dc, xf, CFRect(), drawOption, 0);
    piece->SetDrawHighlightA(false);
    piece->SetDrawHighlightB(false);
    piece->SetDrawErase(0);
  }
  if (markOption != 0)
    dc->DrawCrossMark(AnchorXf(t), GetDrawErase());
}

void CMText::GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                             int& count) const {
  const CFTransform xf = GetRotationTransform(t);
  for (const auto& piece : m_pieces)
    piece->GetDevicePoints(dc, xf, points, count);
}

// ---------------------------------------------------------------------------
// Extents and hit tests
// ---------------------------------------------------------------------------

void CMText::GetExtentsXf(CFRect& r, const CFTransform& t) const {
  if (GetCachedExtents(r, t))
    return;
  const CFTransform xf = GetRotationTransform(t);
  r = CFRect();
  bool any = false;
  for (const auto& piece : m_pieces) {
    CFRect part;
    piece->GetExtentsXf(part, xf);
    if (part.Width() <= kMTextTinyExtent && part.Height() <= kMTextTinyExtent)
      continue;
    if (!any) {
      r = part;
      any = true;
    } else {
      r.left = std::min(r.left, part.left);
      r.bottom = std::min(r.bottom, part.bottom);
      r.right = std::max(r.right, part.right);
      r.top = std::max(r.top, part.top);
    }
  }
  // Only extents under the identity transform are kept, and a paragraph in which no piece counted
  // is measured again each time.
  if (!t.IsIdentity() || !any)
    return;
  ExtentsCache() = r;
  // Vertex 0 is brought to the turned anchor along with the cache, although the method is const,
  // so measuring can change what Vertex(0) returns.
  const_cast<CMText*>(this)->m_vertices[0] = AnchorXf(t);
}

void CMText::GetExtents(CFRect& r) const {
  GetExtentsXf(r, GetIdentityMatrix());
  // A paragraph without a valid box adopts its measured extents as the box, which gives later
  // turns and transforms a centre to work from.
  if (!m_box.IsValid() && r.IsValid())
    const_cast<CMText*>(this)->m_box = r;
}

void CMText::InvalidateExtents() {
  CDrawObject::InvalidateExtents();
  // Pieces are told as well, since the paragraph's extents are built from theirs and would
  // otherwise be rebuilt from old values.
  for (const auto& piece : m_pieces)
    piece->InvalidateExtents();
}

double CMText::DistanceToPoint(const CFPoint& p, CFPoint& nearest) const {
  // The search starts from vertex 0, so a paragraph without pieces still gives a distance and a
  // nearest point.
  nearest = Vertex(0);
  double best = PointDistance(p, nearest);
  const CFTransform turn = GetRotationTransform(GetIdentityMatrix());
  CFPoint local;
  // The point is turned back into the pieces' frame once, instead of turning every piece. A
  // rotation keeps distances, so d holds in the drawing too; only the nearest point has to be
  // turned forward again.
  TransformPoint(local, p, InverseTransform(turn));
  for (const auto& piece : m_pieces) {
    CFPoint onPiece;
    const double d = piece->DistanceToPoint(local, onPiece);
    if (d < best) {
      best = d;
      TransformPoint(nearest, onPiece, turn);
    }
  }
  return best;
}

bool CMText::CrossesRect(const CFTransform& t, const CFRect& r, int /*option*/) const {
  CFRect extents;
  GetExtentsXf(extents, t);
  const CFPoint rectCorners[4] = {r.BottomLeft(), r.BottomRight(), r.TopRight(), r.TopLeft()};
  const CFPoint boxCorners[4] = {extents.BottomLeft(), extents.BottomRight(), extents.TopRight(),
                                 extents.TopLeft()};
  for (int i = 0; i < 4; ++i) {
    if (extents.PtInRect(rectCorners[i]) || r.PtInRect(boxCorners[i]))
      return true;
  }
  return false;
}

bool CMText::ContainsPoint(const CFPoint& p) const {
  // The extents are parallel to the axes and enclose the turned text, so for slanted text the
  // empty corners count as hits too.
  CFRect extents = Extents();
  extents.Inflate(0.1);
  return extents.PtInRect(p);
}

bool CMText::AnyVertexInRect(const CFRect& r) const {
  // The anchor is worked out afresh because Vertex(0) may still hold the unturned box corner.
  return !IsErased() && r.PtInRect(AnchorXf(GetIdentityMatrix()));
}

int CMText::GetPolylineXf(std::vector<CFPoint>& points, const CFTransform& t, int /*segments*/) const {
  CFPoint corners[4];
  GetBoxCorners(corners, 0);
  // Appends to whatever the list already holds. The outline is not closed: the first corner is not
  // repeated.
  for (const CFPoint& corner : corners) {
    CFPoint mapped;
    TransformPoint(mapped, corner, t);
    points.push_back(mapped);
  }
  return 4;
}

// ---------------------------------------------------------------------------
// Transforms
// ---------------------------------------------------------------------------

void CMText::Transform(const CFTransform& t) {
  const double turn = t.GetRotation();
  const CFPoint scale = t.GetScale();
  // Sizes use the magnitude of the scale, so a mirroring transform never gives a box of negative
  // width.
  const double sx = std::fabs(scale.x);
  const double sy = std::fabs(scale.y);
  // Taken before m_box is replaced, because the pieces below are still placed relative to the old
  // centre.
  const CFPoint centre = m_box.CenterPoint();
  CFPoint newCentre;
  TransformPoint(newCentre, centre, t);
  const double halfWidth = m_box.Width() * sx / 2.0;
  const double halfHeight = m_box.Height() * sy / 2.0;
  // The box is scaled about its mapped centre and stays unrotated. Doubling (0,0)-(4,2) about the
  // origin moves the centre from (2,1) to (4,2) and gives (0,0)-(8,4).
  m_box = CFRect(newCentre.x - halfWidth, newCentre.y - halfHeight, newCentre.x + halfWidth,
                 newCentre.y + halfHeight);
  if (!m_pieces.IsEmpty()) {
    // Takes the pieces along with the box: old centre to the origin, scale, then on to the new
    // centre. The rotation of t is left out here because it goes into the angle.
    CFTransform about;
    about.Translate(CFPoint(-centre.x, -centre.y));
    about.Scale(sx, sy);
    about.Translate(newCentre);
    for (const auto& piece : m_pieces)
      piece->Transform(about);
    // The first character's look; the paragraph keeps its justification and mask.
    const CTextSettings own = m_settings;
    if (const CTextLine* first = AsText(m_pieces.GetAt(0)))
      m_settings = first->GetSettings();
    m_settings.Justification = own.Justification;
    m_settings.BlotOut = own.BlotOut;
    m_settings.BlotOutColor = own.BlotOutColor;
  }
  m_settings.Angle = m_settings.Angle + turn;
  CDrawObject::SetVertex(0, m_box.BottomLeft());
  InvalidateExtents();
}

bool CMText::Move(const CFTransform& t) {
  CFPoint offset;
  // Anything but a pure translation is refused, and the text is left unchanged.
  if (!t.GetTranslationOnly(offset))
    return false;
  Transform(t);
  return true;
}

void CMText::Rotate(double angle) {
  if (angle == 0.0)
    return;
  CFTransform t;
  // Turns about the drawing's origin, so a paragraph that lies elsewhere changes its place as well
  // as its angle.
  t.Rotate(angle);
  Transform(t);
}

void CMText::ScaleXY(const CFPoint& factors) {
  CFTransform t;
  t.Scale(factors.x, factors.y);
  Transform(t);
}

void CMText::StretchInRect(const CFTransform& t, const CFRect& r) {
  // A rectangle of zero width and height stands for no restriction. Otherwise the paragraph
  // follows as a whole when its vertex lies inside, and stays as it is when not.
  if ((r.Width() == 0.0 && r.Height() == 0.0) || r.PtInRect(Vertex(0)))
    Transform(t);
}

void CMText::TransformPlacement(const CFTransform& t) {
  const CFPoint centre = m_box.CenterPoint();
  const double halfWidth = m_box.Width() / 2.0;
  const double halfHeight = m_box.Height() / 2.0;
  // Joins the present turn with t, so the angle read from it below covers both. The turn leaves
  // the centre where it is, so the new centre is simply t applied to the old one.
  const CFTransform combined = MultiplyTransforms(GetRotationTransform(GetIdentityMatrix()), t);
  CFPoint newCentre;
  TransformPoint(newCentre, centre, combined);
  // Text never reads upside down.
  double angle = combined.GetRotation();
  CFPoint direction(std::cos(angle), std::sin(angle));
  // A direction pointing left is reversed: 170 degrees has x of about -0.98 and becomes -10
  // degrees. Near the vertical the sign of x is unreliable, so y decides, and 270 degrees becomes
  // 90.
  if (direction.x < -kMTextUprightTolerance ||
      (std::fabs(direction.x) < kMTextUprightTolerance && direction.y < 0.0))
    direction = CFPoint(-direction.x, -direction.y);
  angle = std::atan2(direction.y, direction.x);
  m_box = CFRect(newCentre.x - halfWidth, newCentre.y - halfHeight, newCentre.x + halfWidth,
                 newCentre.y + halfHeight);
  const CFPoint offset = newCentre - centre;
  // Pieces are shifted, not transformed, so the scale of t changes neither their size nor that of
  // the box.
  for (const auto& piece : m_pieces)
    MTextLayout::MovePieceTo(piece.get(), piece->Vertex(0) + offset);
  m_settings.Angle = angle;
  CDrawObject::SetVertex(0, m_box.BottomLeft());
  InvalidateExtents();
}

void CMText::SetVertex(int index, const CFPoint& p) {
  CDrawObject::SetVertex(index, p);
  InvalidateExtents();
}

void CMText::SetAngle(double angle) {
  // The pieces need no change, because the angle enters when GetRotationTransform is next called.
  m_settings.Angle = angle;
  InvalidateExtents();
}

// ---------------------------------------------------------------------------
// Explode
// ---------------------------------------------------------------------------

void CMText::ExplodeXf(CDefinitionPtrArray* /*definitions*/, CDrawObjectArray& result, const CFTransform& t) {
  const std::vector<CDrawObject*> pieces = BorrowPieces();
  const MTextLayout::Rows rows = MTextLayout::GroupRows(pieces);
  if (rows.empty())
    return;
  const CFTransform xf = GetRotationTransform(t);
  // A left-aligned paragraph of one look can become a single text line, as its rows all start at
  // the same edge. Rows "AB" and "CD" give "AB", character 13, "CD".
  if (m_settings.Justification == 'L' && AllAlike(pieces)) {
    // One text line, its rows joined by line ends.
    QString text;
    for (size_t r = 0; r < rows.size(); ++r) {
      if (r > 0)
        text += QChar(13);
      text += RowText(rows[r]);
    }
    result.Add(JoinedLine(rows.front().front(), text, xf));
    return;
  }
  for (const MTextLayout::Pieces& row : rows) {
    // Otherwise each row is decided for itself: a row of one look becomes one line, a mixed row is
    // copied piece by piece.
    if (AllAlike(row)) {
      result.Add(JoinedLine(row.front(), RowText(row), xf));
      continue;
    }
    for (CDrawObject* piece : row) {
      std::unique_ptr<CDrawObject> copy = piece->Clone();
      copy->Transform(xf);
      result.Add(std::move(copy));
    }
  }
}

// ---------------------------------------------------------------------------
// Properties
// ---------------------------------------------------------------------------

void CMText::GetProperties(quint8& type, int& colorIndex, int& layer, int& lineType, int& width,
                           double& height, QString& text1, QString& text2) const {
  if (CDrawObject* first = GetFirstPiece())
    first->GetProperties(type, colorIndex, layer, lineType, width, height, text1, text2);
  else
    CDrawObject::GetProperties(type, colorIndex, layer, lineType, width, height, text1, text2);
  // Set last, because the first piece has filled in its own type code.
  type = quint8(kTypeCode);
}

void CMText::MatchProperties(CDrawObject* source) {
  if (source == nullptr)
    return;
  // A source that is neither a text line nor a multi-line text leaves the settings alone and
  // passes on only the base properties. The pieces' own records are not touched here.
  if (const CTextLine* text = AsText(source))
    m_settings = text->GetSettings();
  else if (source->GetTypeCode() == kTypeCode)
    m_settings = static_cast<const CMText*>(source)->m_settings;
  CDrawObject::MatchProperties(source);
}

void CMText::MakeCurrent() {
  Settings* configuration = GetSettingValues();
  if (configuration == nullptr)
    return;
  const CTextLine* first = AsText(GetFirstPiece());
  configuration->TextSettingsRecord.CopyFrom(first != nullptr ? first->GetSettings() : m_settings);
  // Must follow the copy, which would overwrite it: the layer comes from the entity, not from the
  // first piece's record.
  configuration->TextSettingsRecord.Layer = GetLayer();
  if (DrawObjectDocument* document = GetDocument())
    document->SetCurrentWidth(m_width);
  if (configuration->UseCurrentLayerForText != 0)
    configuration->CurrentLayer = GetLayer();
}

void CMText::ApplyCurrentSettings() {
  // Fills the paragraph's record only; existing pieces keep their look until ApplySettingsToAll.
  // Without a configuration nothing changes.
  if (const Settings* configuration = GetSettingValues())
    m_settings.CopyFrom(configuration->TextSettingsRecord);
}

void CMText::CollectFontNames(QStringList& names) const {
  // An erased paragraph names no fonts, so it does not make a font count as used.
  if (IsErased())
    return;
  for (const auto& piece : m_pieces) {
    if (AsText(piece.get()) != nullptr)
      piece->CollectFontNames(names);
  }
}
