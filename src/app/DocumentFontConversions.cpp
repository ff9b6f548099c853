// CVantroDoc: shape files imported as definitions; shape fonts and the fonts
// of the older and of the other product converted into native fonts.
#include "app/CVantroDoc.h"

#include "components/CComponentDefinition.h"
#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"
#include "entities/CNativeFont.h"
#include "entities/FontServices.h"
#include "entities/TrueTypeConverter.h"
#include "formats/KsdReader.h"
#include "formats/MvdReader.h"
#include "formats/ShapeFileImport.h"
#include "entities/CFontChar.h"
#include "entities/CLayerTable.h"
#include "util/PathHelpers.h"

#include <QFile>
#include <QFileInfo>

namespace {
// The code page an imported definition is tagged with.
constexpr int kImportedCodePage = 437;
}  // namespace

FileResult CVantroDoc::ImportShapeFile(const QString& path) {
  ComponentDefList definitions;
  FileResult result = ::ImportShapeFile(path, definitions);
  if (!result)
    return result;
  definitions.SetCodePage(kImportedCodePage);
  MergeComponentDefinitions(definitions);
  SetModifiedFlag(true);
  return result;
}

namespace {

// Saves the font in the font folder, lists it and lets texts load it afresh.
FileResult SaveConvertedFont(const QString& fontFolder, const CNativeFont& font, FileResult result,
                             const QString& path) {
  if (font.GetCharCount() == 0) {
    result.Fail(QStringLiteral("Error converting: %1").arg(path));
    return result;
  }
  QString error;
  if (!CTrueTypeConverter::SaveNativeFont(font, fontFolder, error)) {
    result.Fail(error);
    return result;
  }
  ::GetFontsList().AddFont(font.GetName());
  ::GetFontsList().WriteListFile();
  ::GetFontCharTable().RemoveAllFonts();
  result.objects = font.GetCharCount();
  result.notes.push_back({QStringLiteral("Font %1 converted and saved: %2 characters.")
                              .arg(font.GetName())
                              .arg(font.GetCharCount())});
  return result;
}

// The characters of definitions named after the font and a three-digit code.
std::unique_ptr<CNativeFont> FontOfCodedDefinitions(const QString& fontName, const ComponentDefList& definitions) {
  auto font = std::make_unique<CNativeFont>(fontName.toUpper());
  for (const auto& definition : definitions) {
    const int code = CNativeFont::CodeFromDefinitionName(fontName, definition->GetName());
    if (code < 0)
      continue;
    auto character = std::make_unique<CFontChar>(CNativeFont::CharDefinitionName(font->GetName(), code));
    for (const auto& member : definition->Members())
      character->AddObject(member->Clone(), true);
    font->SetChar(code, std::move(character));
  }
  return font;
}

}  // namespace

FileResult CVantroDoc::ConvertSHXFont(const QString& path) {
  ComponentDefList definitions;
  FileResult result = ::ImportShapeFile(path, definitions);
  if (!result)
    return result;
  const QString baseName = GetFileBaseName(path);
  return SaveConvertedFont(GetFontPath(), *MakeShapeFont(baseName, baseName, definitions), result, path);
}

FileResult CVantroDoc::ConvertMVFFont(const QString& path) {
  ComponentDefList definitions;
  FileResult result = ReadOldSymbolFile(path, definitions);
  if (!result)
    return result;
  // A glyph's definition is named after the font and its character.
  const QString baseName = GetFileBaseName(path);
  auto font = std::make_unique<CNativeFont>(baseName.toUpper());
  for (const auto& definition : definitions) {
    const QString& name = definition->GetName();
    if (name.isEmpty())
      continue;
    const int code = int(name.back().toLatin1()) & 0xFF;
    auto character = std::make_unique<CFontChar>(CNativeFont::CharDefinitionName(font->GetName(), code));
    for (const auto& member : definition->Members())
      character->AddObject(member->Clone(), true);
    font->SetChar(code, std::move(character));
  }
  return SaveConvertedFont(GetFontPath(), *font, result, path);
}

FileResult CVantroDoc::ConvertFNTFont(const QString& path) {
  // The older product keeps its fonts in its component file form.
  QFile file(path);
  FileResult result;
  if (!file.open(QIODevice::ReadOnly)) {
    result.Fail(QStringLiteral("Error loading: %1").arg(path));
    return result;
  }
  const QByteArray bytes = file.readAll();
  KsdImportOptions options;
  options.header = KsdHeaderMode::kHeaderless;
  CLayerTable layers;
  ForeignDrawingContent content;
  KsdReadOutcome outcome;
  result = ConvertKsdFile(bytes, QFileInfo(path).fileName(), options, layers, content, outcome);
  if (!result)
    return result;
  return SaveConvertedFont(GetFontPath(), *FontOfCodedDefinitions(GetFileBaseName(path), content.definitions),
                           result, path);
}
