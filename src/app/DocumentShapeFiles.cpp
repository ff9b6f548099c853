// CVantroDoc: compiled shape files imported as definitions or converted into
// native fonts.
#include "app/CVantroDoc.h"

#include "components/CComponentDefinition.h"
#include "entities/CFontCharTable.h"
#include "entities/CFontsList.h"
#include "entities/CNativeFont.h"
#include "entities/FontServices.h"
#include "entities/TrueTypeConverter.h"
#include "formats/ShapeFileImport.h"
#include "util/PathHelpers.h"

namespace {
// The code page an imported definition is tagged with.
constexpr int kImportedCodePage = 437;
}  // namespace

// A failed read returns before the document is touched. On success the definitions get their code
// page while still in the local list, then are merged and the document is marked modified.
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

// The shapes read here serve only as the source of the font's characters; they are never merged
// into the drawing.
FileResult CVantroDoc::ConvertSHXFont(const QString& path) {
  ComponentDefList definitions;
  FileResult result = ::ImportShapeFile(path, definitions);
  if (!result)
    return result;
  const QString baseName = GetFileBaseName(path);
  std::unique_ptr<CNativeFont> font = MakeShapeFont(baseName, baseName, definitions);
  // A file can be read and still yield no characters; failing here keeps an empty font from being
  // written.
  if (font->GetCharCount() == 0) {
    result.Fail(QStringLiteral("Error Converting: ") + path);
    return result;
  }
  QString error;
  // Saving comes before the fonts list and character table change, so a failed save leaves both as
  // they were.
  if (!CTrueTypeConverter::SaveNativeFont(*font, GetFontPath(), error)) {
    result.Fail(error);
    return result;
  }
  ::GetFontsList().AddFont(font->GetName());
  ::GetFontsList().WriteListFile();
  // Texts load the new file at their next draw.
  ::GetFontCharTable().RemoveAllFonts();
  // For a conversion the object count reports characters, not drawing objects.
  result.objects = font->GetCharCount();
  result.notes.push_back({QStringLiteral("Font %1 converted and saved: %2 characters.")
                              .arg(font->GetName())
                              .arg(font->GetCharCount())});
  return result;
}
