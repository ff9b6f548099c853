// Builds the native fonts the program ships (data/Fonts): the single-stroke
// fonts from the Hershey fonts of hershey-fonts-data and ARIAL from DejaVu
// Sans of fonts-dejavu-core through the TrueType conversion.
//
//   tv_make_fonts OUTPUT_FOLDER [HERSHEY_FOLDER] [DEJAVU_SANS_TTF]
#include "HersheyFont.h"

#include "entities/CNativeFont.h"
#include "entities/TrueTypeConverter.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

namespace {

struct HersheySource {
  const char* fontName;
  const char* file;
};

// MAIN first: it is the substitute of every missing font.
constexpr HersheySource kHersheyFonts[] = {
    {"MAIN", "rowmans.jhf"},      // roman simplex
    {"TEXT", "futural.jhf"},      // sans simplex
    {"ENGINEER", "rowmand.jhf"},  // roman duplex
    {"ARCHITEK", "scripts.jhf"},  // script simplex
};

int Fail(const QString& text) {
  std::fprintf(stderr, "%s\n", qPrintable(text));
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() < 2)
    return Fail(QStringLiteral("usage: tv_make_fonts OUTPUT_FOLDER [HERSHEY_FOLDER] [DEJAVU_SANS_TTF]"));
  const QString output = args[1];
  const QString hershey = args.size() > 2 ? args[2] : QStringLiteral("/usr/share/hershey-fonts");
  const QString dejaVu = args.size() > 3 ? args[3] : QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  if (!QDir().mkpath(output))
    return Fail(QStringLiteral("cannot create %1").arg(output));

  QString error;
  for (const HersheySource& source : kHersheyFonts) {
    std::unique_ptr<CNativeFont> font =
        ReadHersheyFont(hershey + QLatin1Char('/') + QLatin1String(source.file), QLatin1String(source.fontName), error);
    if (!font || !CTrueTypeConverter::SaveNativeFont(*font, output, error))
      return Fail(error);
    std::printf("%s: %d characters\n", source.fontName, font->GetCharCount());
  }

  CTrueTypeConverter converter;
  if (!converter.SelectFile(dejaVu))
    return Fail(QStringLiteral("%1 is not a TrueType font").arg(dejaVu));
  std::unique_ptr<CNativeFont> arial = converter.ConvertTrueTypeFont(QStringLiteral("ARIAL"), 'A', error);
  if (!arial || !CTrueTypeConverter::SaveNativeFont(*arial, output, error))
    return Fail(error);
  std::printf("ARIAL: %d characters\n", arial->GetCharCount());
  return 0;
}
