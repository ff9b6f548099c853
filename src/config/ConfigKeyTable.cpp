// The key table as one list with a hash lookup built once, the plain value
// rules of the kinds, and the set of keys a drawing's own settings may carry.
#include "config/ConfigKeyTable.h"

#include "config/CConfiguration.h"
#include "config/ValueText.h"
#include "platform/Windows1252.h"
#include "util/NumberText.h"
#include "util/PathHelpers.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstring>
#include <memory>
#include <type_traits>

namespace {

// The keys the drawing-settings writer emits: its own lines and the dimension,
// hatch and text sections. The drawing folder and the save-to-original switch,
// which it writes only into the program's own tab files, are left out: a
// drawing never sets a folder.
const char* const kDrawingHalfKeys[] = {
    "3dsurfacecolor", "3dsurfacelayer", "3dsurfacelinetype", "3dsurfacelinewidth", "addressmode",
    "aerialphoto", "alllayeredit", "alltoblack", "alwayscenter", "angledirectionccw",
    "angulararclengthsymbolposition", "angulardegree", "appendpoints", "applytonf", "arclabel",
    "arclabeldelimiter", "arcorder", "arrowangle", "arrowdisplay1", "arrowdisplay2", "arrowlength",
    "arrowlocationtype", "arrowtype", "askfordesc", "askforz", "atbautoplacement", "atbcolor",
    "atbdisplay", "atbeditfields", "atbfont", "atbglobal", "atblabel", "atbsize",
    "atbtextdirection", "autofillet", "autoplacebearings", "autosaveincrementalcount",
    "backgroundcolor", "backwardredraw", "basepointx", "basepointy", "bearingangleentry",
    "bearingazreferenceangle", "bearingbaseangle", "bearingbottomlabelformat",
    "bearingconversionfactor", "bearinglabel", "bearinglabeldegminsec", "bearinglabelmode",
    "bearinglabeloffset", "bearinglabelpickmethod", "bearinglabelspaces", "bearingleadingzero",
    "bearingplacepoint", "bearingreferenceangle", "bearingsideshotmode", "bearingtoplabelformat",
    "bezierarcs", "bylayercolor", "bylayerlinetype", "bylayerlinewidth", "chamferdist1",
    "chamferdist2", "chbearinglabel", "chbearingorder", "chordlabel", "chordorder",
    "cloudbulgefactor", "clouddragmode", "cloudfixed", "cloudfixedsize", "cloudmax", "cloudmin",
    "cogo_addarc", "cogo_addbearinglabel", "cogo_addline", "cogo_adjustptnum", "componentblotout",
    "componentdeflayers", "componentimage", "componentlayer", "componentrotate", "componentscalex",
    "componentscaley", "constructionpoints", "contourfont", "contourlinetypescale",
    "contourreplaceidenticalexisting", "contourtension", "contourtextcontrolbold",
    "contourtextcontrolboxtext", "contourtextcontrollinetype", "contourtextdecimalvalue",
    "contourtextgappercentage", "contourtextsize", "contourtextspacing", "coordlabel",
    "currentlayer", "cursorcolor", "cursorfree", "cursorrotate", "cursorsize", "curvetablemode",
    "decimalmode", "decimalvalue", "deltaanglelabel", "deltaangleorder", "desclabel",
    "dimanglerule", "dimangulardegree", "dimarrowcolor", "dimarrowwidth", "dimblotout", "dimcolor",
    "dimdecimalmode", "dimdecimalvalue", "dimdirection", "dimextensioncolor", "dimextensionwidth",
    "dimfont", "dimfractionalvalue", "dimlayer", "dimleadingzeros", "dimlineangle", "dimlinecolor",
    "dimlinedisplay", "dimlinewidth", "dimmode", "dimshowdash", "dimshowincheslessthanfoot",
    "dimshowunits", "dimtextaspect", "dimtextbold", "dimtextbtwnspace", "dimtextcolor",
    "dimtextfilled", "dimtextlinespacing", "dimtextproportional", "dimtextsize", "dimtextslant",
    "dimtextwidth", "dimunit", "disableimage", "disablelt", "disablelw", "disablexrefs",
    "displaycoordcartesian", "displaycoordmode", "displaycoordnorthingeasting", "displaypoints",
    "dividedistance", "divideequalparts", "dividemode", "drawinglinetypefile", "elevlabel",
    "explodearclabels", "explodedestinationlayer", "extabove", "extbelow", "extdisplay1",
    "extdisplay2", "extoffset", "extstretch", "fastcurve", "fastcurvethreshold", "fasttext",
    "fasttextthreshold", "fillcolor", "filldisplay", "filledfontdisplay", "filletradius",
    "filllayer", "fit", "font", "fractionalvalue", "gridcolor", "griddisplay", "gridoriginx",
    "gridoriginy", "gridsizex", "gridsizey", "hatchangle", "hatchboundary", "hatchcolor",
    "hatchdisplay", "hatchlayer", "hatchname", "hatchscalex", "hatchscaley", "heightlimit",
    "hidedesc", "hideelev", "imagelayer", "imagesizeheight", "imagesizewidth", "indexcontourcolor",
    "indexcontouriscurve", "indexcontourlayer", "indexcontourlevel", "indexcontourlinetype",
    "indexcontourlinewidth", "labelcontours", "landscape", "leaderarrowangle", "leaderarrowcolor",
    "leaderarrowlength", "leaderarrowtype", "leaderarrowwidth", "leaderentityoption",
    "leadertextjust", "leadertextverticalposition", "leadingzeros", "leftoffset", "lighting",
    "linecolor", "linetype", "linetypescale", "linewidth", "linewidthmultiplier",
    "macroalertsenabled", "majorcontourcolor", "majorcontourlevel", "majorcontourlinewidth",
    "majorcontours", "manualentrymode", "menutips", "mincharwidth", "msautofillet", "mscolor1",
    "mscolor10", "mscolor11", "mscolor12", "mscolor13", "mscolor14", "mscolor15", "mscolor16",
    "mscolor2", "mscolor3", "mscolor4", "mscolor5", "mscolor6", "mscolor7", "mscolor8", "mscolor9",
    "msentity", "mslayer1", "mslayer10", "mslayer11", "mslayer12", "mslayer13", "mslayer14",
    "mslayer15", "mslayer16", "mslayer2", "mslayer3", "mslayer4", "mslayer5", "mslayer6",
    "mslayer7", "mslayer8", "mslayer9", "msmaxlines", "msoffset1", "msoffset10", "msoffset11",
    "msoffset12", "msoffset13", "msoffset14", "msoffset15", "msoffset16", "msoffset2", "msoffset3",
    "msoffset4", "msoffset5", "msoffset6", "msoffset7", "msoffset8", "msoffset9",
    "msrubberbanding", "mstype1", "mstype10", "mstype11", "mstype12", "mstype13", "mstype14",
    "mstype15", "mstype16", "mstype2", "mstype3", "mstype4", "mstype5", "mstype6", "mstype7",
    "mstype8", "mstype9", "mswidth1", "mswidth10", "mswidth11", "mswidth12", "mswidth13",
    "mswidth14", "mswidth15", "mswidth16", "mswidth2", "mswidth3", "mswidth4", "mswidth5",
    "mswidth6", "mswidth7", "mswidth8", "mswidth9", "noz", "offset", "orthoangle", "orthomode",
    "orthostop", "orthostopangle", "pentablename", "pointsize", "polygoncenter", "polygoninscribe",
    "polygonsides", "printedlinewidth", "printersettingsname", "printoriginx", "printoriginy",
    "printscale", "printtofile", "profilehorzdist", "profilemode", "profilevertdist",
    "promptcursor", "proximityfixed", "ptlabel", "ptnummode", "r4filletbulge", "r4mode",
    "r4radius", "r4roundedbulge", "r4usefixedradius", "raddiastringincludesymbology",
    "raddiasuppresslinetocenter", "radiuslabel", "radiusorder", "referencepoints", "resortalltabs",
    "resortbralltabs", "resortbyentity", "resortbylayer", "resortbyprintorder",
    "resortcolormapname", "resortdefinitionentities", "resortentity1", "resortentity2",
    "resortentity3", "resortentity4", "resortentity5", "resortentity6", "resortentity7",
    "resortentity8", "resortlayermethod", "restrictcursor", "reversenorthingeasting",
    "rightoffset", "rotate90", "rotateang", "rubberband", "rubberbandcolor",
    "saveworldfilewithextractedimage", "secondaryunit", "shortlayerlist", "shoulderlength",
    "showarclabel", "showbearingtenths", "showchbearing", "showchord", "showdash",
    "showdeltaangle", "showdragimage", "showradius", "showsecondarydimension", "showtangent",
    "showunits", "snapnoneditlayer", "snapparalleloffset", "snappercentage", "snaptogrid",
    "solidfill", "spotelevlabel", "spotelevmarker", "spotelevpoint", "stampadjustx",
    "stampadjusty", "stampdatemdy", "stampenable", "stampfilename", "stamplocation", "stampscale",
    "stampsize", "stamptime", "statusbarstring", "symboliclinetypescale", "tabcolumns", "tabwidth",
    "tandemcursor", "tangentlabel", "tangentorder", "textaboveoffset", "textangle",
    "textappenddimjustification", "textaspect", "textblotout", "textblotoutcolor", "textbold",
    "textbtwnspace", "textcentered", "textcolor", "textdirection", "textdisplay", "textexplode2",
    "textfilled", "textindexermulticopy", "textinlineoffset", "textjust", "textlayer",
    "textlinespace", "textmirrorretainjustification", "textmirrortruemirror", "textplacement",
    "textproportional", "textsize", "textslant", "texttol", "texttoldecimalvalue", "texttolfixed",
    "texttolfractionalvalue", "texttollower", "texttolmult", "texttolupper", "textwordwrap",
    "tolerance", "traportho", "unit", "unitscale", "updatelayer", "useazrefangle",
    "usecontourlinetypescale", "useconversionfactorforbl", "usecurrentlayerfordims",
    "usecurrentlayerfortext", "usedimarrowcolor", "usedimarrowwidth", "usedimextensioncolor",
    "usedimextensionwidth", "usedimlinecolor", "usedimlinewidth", "usedimtextcolor",
    "usedimtextwidth", "usegeorefloc", "useleaderarrowcolor", "useleaderarrows",
    "useleaderarrowwidth", "usemonofont", "usepentable", "useprintersettings", "userefangle",
    "usesymboliclinetypescale", "view3dadjustunassignedz", "volumegriddist",
    "volumesurfacelabellayer", "volumesurfacelabeltextsize", "widthlimit", "xrefbasex",
    "xrefbasey",
};

// Lists of the macro processor that travel with a drawing, and the older
// single bearing label key, which sets two drawing settings.
const char* const kDrawingHalfExtraKeys[] = {
    "globalints", "globaldoubles", "globalpoints", "globalintstrings", "globalstrings",
    "bearinglabelformat",
};

// The address a setting reference reaches in one configuration (null for none).
const void* SettingAddressOf(const std::optional<SettingRef>& setting, CConfiguration& configuration) {
  if (!setting)
    return nullptr;
  return std::visit(
      [&configuration](auto getter) -> const void* {
        auto&& value = getter(configuration);
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(value)>, std::span<char>>)
          return value.data();
        else
          return &value;
      },
      *setting);
}

std::vector<ConfigKey> BuildTable() {
  std::vector<ConfigKey> keys;
  keys.reserve(840);
  AppendDrawingAidKeys(keys);
  AppendFileKeys(keys);
  AppendPropertyKeys(keys);
  AppendTextKeys(keys);
  AppendDimensionKeys(keys);
  AppendCommandKeys(keys);
  AppendDisplayKeys(keys);
  AppendSurveyKeys(keys);

  QSet<QString> drawingHalf;
  for (const char* key : kDrawingHalfKeys)
    drawingHalf.insert(QString::fromLatin1(key));
  for (const char* key : kDrawingHalfExtraKeys)
    drawingHalf.insert(QString::fromLatin1(key));

  // An older name of a drawing setting is as safe as the name written today.
  auto probe = std::make_unique<CConfiguration>();
  QSet<const void*> drawingSettings;
  for (ConfigKey& key : keys) {
    if (drawingHalf.contains(key.Name.toLower())) {
      key.Flags |= kDrawingHalf;
      if (const void* address = SettingAddressOf(key.Setting, *probe))
        drawingSettings.insert(address);
    }
  }
  for (ConfigKey& key : keys) {
    const void* address = SettingAddressOf(key.Setting, *probe);
    if (address && drawingSettings.contains(address) && key.Kind != ConfigKeyKind::Folder)
      key.Flags |= kDrawingHalf;
  }
  return keys;
}

QHash<QString, const ConfigKey*> BuildIndex(const std::vector<ConfigKey>& keys) {
  QHash<QString, const ConfigKey*> index;
  index.reserve(qsizetype(keys.size()));
  for (const ConfigKey& key : keys)
    index.insert(key.Name.toLower(), &key);
  return index;
}

void StoreCharArray(std::span<char> field, const QString& text) {
  if (field.empty())
    return;
  const QByteArray bytes = Windows1252::Encode(text).left(qsizetype(field.size()) - 1);
  std::fill(field.begin(), field.end(), '\0');
  std::memcpy(field.data(), bytes.constData(), size_t(bytes.size()));
}

}  // namespace

const std::vector<ConfigKey>& ConfigKeyTable() {
  static const std::vector<ConfigKey> table = BuildTable();
  return table;
}

const ConfigKey* FindConfigKey(const QString& lowerCaseKey) {
  static const QHash<QString, const ConfigKey*> index = BuildIndex(ConfigKeyTable());
  return index.value(lowerCaseKey, nullptr);
}

double ReadCfgReal(const QString& value) { return ToDouble(value); }

int ReadCfgInteger(const QString& value) { return LeadingInteger(value); }

QString ReadCfgFolder(const CConfiguration& configuration, const QString& value,
                      const QString& defaultSubFolder) {
  if (value.contains(QLatin1Char('~')))
    return configuration.ExpandFolderTilde(value, defaultSubFolder);
  return NativePathFromStored(value);
}

void StoreConfigValue(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  if (!key.Setting)
    return;
  const SettingRef& setting = *key.Setting;
  switch (key.Kind) {
    case ConfigKeyKind::Flag:
      if (int* target = SettingAddress<int>(setting, configuration))
        *target = ParseCfgBool(value);
      break;
    case ConfigKeyKind::Integer:
      if (int* target = SettingAddress<int>(setting, configuration))
        *target = ReadCfgInteger(value);
      break;
    case ConfigKeyKind::StrictInteger:
      if (int* target = SettingAddress<int>(setting, configuration))
        *target = ToInteger(value);
      break;
    case ConfigKeyKind::Real:
      if (double* target = SettingAddress<double>(setting, configuration))
        *target = ReadCfgReal(value);
      break;
    case ConfigKeyKind::Text:
    case ConfigKeyKind::UpperText: {
      const QString text = key.Kind == ConfigKeyKind::UpperText ? value.toUpper() : value;
      if (QString* target = SettingAddress<QString>(setting, configuration))
        *target = text;
      else if (const auto* field = std::get_if<CharArraySetting>(&setting))
        StoreCharArray((*field)(configuration), text);
      break;
    }
    case ConfigKeyKind::Character:
      if (char* target = SettingAddress<char>(setting, configuration); target && !value.isEmpty())
        *target = Windows1252::Encode(value.left(1).toUpper()).at(0);
      break;
    case ConfigKeyKind::Colour:
      if (COLORREF* target = SettingAddress<COLORREF>(setting, configuration))
        *target = configuration.ParseCfgColor(value);
      break;
    case ConfigKeyKind::Angle:
      if (double* target = SettingAddress<double>(setting, configuration))
        *target = configuration.ParseCfgAngle(value);
      break;
    case ConfigKeyKind::FreeAngle:
      if (double* target = SettingAddress<double>(setting, configuration))
        *target = ReadCfgReal(value) / 57.29577951308232;
      break;
    case ConfigKeyKind::Layer:
      if (int* target = SettingAddress<int>(setting, configuration))
        AssignUnlockedLayer(target, ReadCfgInteger(value));
      break;
    case ConfigKeyKind::Folder:
      if (QString* target = SettingAddress<QString>(setting, configuration)) {
        *target = value;
        NormalizeFolder(*target);
      }
      break;
    case ConfigKeyKind::Point:
      if (CFPoint* target = SettingAddress<CFPoint>(setting, configuration))
        *target = configuration.ParseCfgPoint(value);
      break;
    case ConfigKeyKind::List:
    case ConfigKeyKind::Ignored:
      break;
  }
}

void ApplyConfigKey(CConfiguration& configuration, const ConfigKey& key, const QString& value) {
  const QString text =
      key.Kind == ConfigKeyKind::Folder ? ReadCfgFolder(configuration, value, key.FolderDefault) : value;
  if (key.Handler)
    key.Handler(configuration, key, text);
  else
    StoreConfigValue(configuration, key, text);
}
