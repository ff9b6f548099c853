// Native fonts: character definitions by code, and the font file form (the
// native container of type 5 holding the definitions at version 1).
#include "entities/CNativeFont.h"

#include "entities/CFontChar.h"
#include "entities/DrawObjectContext.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "platform/Windows1252.h"
#include "util/NativeContainer.h"

#include <QBuffer>
#include <QFileInfo>

namespace {

// Readers pass over this block at the head of the contents.
constexpr int kLeadingBlockSize = 256;
constexpr int kFontCodeDigits = 3;

constexpr int kNotNative = 6;
constexpr int kNotComponent = 7;
constexpr int kUnreadableVersion = 1;

// Font characters belong to no drawing: they are read against a document of
// their own at the font file's version, so entities made by class name take
// that version and never touch the open drawing's layers.
class FontReadingContext : public DefaultDrawObjectContext {
public:
  explicit FontReadingContext(DrawObjectContext& outer) : m_outer(outer) {
    m_document.SetFileVersion(1);
    SetCurrentDocument(&m_document);
  }
  CLinetypeMgr& GetLinetypeMgr() override { return m_outer.GetLinetypeMgr(); }

private:
  DrawObjectContext& m_outer;
  HeadlessDocument m_document;
};

}  // namespace

CNativeFont::CNativeFont(const QString& name) : m_name(name) {}

CNativeFont::~CNativeFont() = default;

QString CNativeFont::CharDefinitionName(const QString& fontName, int code) {
  if (code < 0 || code > 999)
    return fontName + QString::number(code);
  // Built for every character a text measures: no formatting machinery.
  static_assert(kFontCodeDigits == 3);
  const char digits[kFontCodeDigits] = {char('0' + code / 100), char('0' + code / 10 % 10), char('0' + code % 10)};
  QString name;
  name.reserve(fontName.size() + kFontCodeDigits);
  name += fontName;
  name += QLatin1String(digits, kFontCodeDigits);
  return name;
}

int CNativeFont::CodeFromDefinitionName(const QString& fontName, const QString& definitionName) {
  if (definitionName.size() != fontName.size() + kFontCodeDigits ||
      !definitionName.startsWith(fontName, Qt::CaseInsensitive))
    return -1;
  int code = 0;
  for (int i = fontName.size(); i < definitionName.size(); ++i) {
    const QChar c = definitionName[i];
    if (c < QLatin1Char('0') || c > QLatin1Char('9'))
      return -1;
    code = code * 10 + (c.unicode() - '0');
  }
  return code < kCharCount ? code : -1;
}

CFontChar* CNativeFont::GetChar(int code) const {
  if (code < 0 || code >= kCharCount)
    return nullptr;
  return m_chars[size_t(code)].get();
}

void CNativeFont::SetChar(int code, std::unique_ptr<CFontChar> definition) {
  if (code < 0 || code >= kCharCount)
    return;
  if (definition)
    definition->SetName(CharDefinitionName(m_name, code));
  m_chars[size_t(code)] = std::move(definition);
}

int CNativeFont::GetCharCount() const {
  int count = 0;
  for (const std::unique_ptr<CFontChar>& definition : m_chars)
    count += definition ? 1 : 0;
  return count;
}

int CNativeFont::GetCodePage() const {
  const CFontChar* a = GetChar('A');
  return a ? a->GetCodePage() : 0;
}

bool CNativeFont::IsFilled() const {
  const CFontChar* a = GetChar('A');
  return a && a->GetFilled() != 0;
}

std::unique_ptr<CNativeFont> CNativeFont::ReadFile(const QString& path) {
  const QFileInfo info(path);
  if (!info.exists())
    throw CFileException(CFileException::fileNotFound, path);
  // A font file is small; a far larger one is not a font.
  if (info.size() > kMaxContentsSize)
    throw CVTDException(kNotNative, path);
  const NativeContainerContents container = ReadNativeContainer(path, kMaxContentsSize);
  const quint8 type = container.header.GetType();
  const NativeType kind = ClassifyNativeType(type);
  const int schema = kind.schema;
  const bool component = kind.kind == NativeKind::font || kind.kind == NativeKind::component;
  if (!component)
    throw CVTDException(kNotComponent, path);
  if (type != kFontTypeByte && schema != 1)
    throw CVTDException(kUnreadableVersion, path);

  return ReadContents(info.completeBaseName().toUpper(), container.contents);
}

std::unique_ptr<CNativeFont> CNativeFont::ReadContents(const QString& fontName, const QByteArray& contents) {
  QBuffer buffer;
  buffer.setData(contents);
  buffer.open(QIODevice::ReadOnly);
  std::vector<std::unique_ptr<CFontChar>> definitions;
  {
    FontReadingContext context(GetDrawObjectContext());
    const ScopedDrawObjectContext scope(context);
    CArchive ar(&buffer, CArchive::load);
    ar.ReadClassAs(RUNTIME_CLASS(CFontChar));
    ar.Skip(kLeadingBlockSize);
    // The framework's object-array form; the characters read before a fault are dropped with the font.
    ar.ReadObjectArray(ClassCategory::plain, RUNTIME_CLASS(CFontChar),
                       [&definitions](std::unique_ptr<CObject> object) {
                         if (object)
                           definitions.emplace_back(static_cast<CFontChar*>(object.release()));
                       });
  }
  // The strokes were read against the reading context's private document,
  // which ends here: they must not keep it.
  for (const std::unique_ptr<CFontChar>& definition : definitions)
    for (const auto& stroke : definition->Members())
      stroke->SetDocument(nullptr);

  auto font = std::make_unique<CNativeFont>(fontName);
  for (std::unique_ptr<CFontChar>& definition : definitions) {
    const int code = CodeFromDefinitionName(font->m_name, definition->GetName());
    if (code >= 0 && !font->m_chars[size_t(code)])
      font->SetChar(code, std::move(definition));
  }
  return font;
}

void CNativeFont::WriteFile(const QString& path, const QString& writerText) const {
  std::vector<CObject*> definitions;
  CFRect extents;
  bool first = true;
  for (const std::unique_ptr<CFontChar>& definition : m_chars) {
    if (!definition)
      continue;
    definitions.push_back(definition.get());
    const CFRect box = definition->GetExtents();
    if (first) {
      extents = box;
      first = false;
    } else {
      extents.left = std::min(extents.left, box.left);
      extents.bottom = std::min(extents.bottom, box.bottom);
      extents.right = std::max(extents.right, box.right);
      extents.top = std::max(extents.top, box.top);
    }
  }
  QByteArray contents;
  {
    QBuffer buffer(&contents);
    buffer.open(QIODevice::WriteOnly);
    CArchive ar(&buffer, CArchive::store);
    const QByteArray block(kLeadingBlockSize, '\0');
    ar.Write(block.constData(), block.size());
    ar.WriteObjectArray(definitions);
    ar.Close();
  }
  WriteNativeContainer(path, CZQDHeader(kFontTypeByte, extents, 0), Windows1252::Encode(writerText), contents);
}
