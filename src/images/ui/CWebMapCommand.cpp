// The web map commands and their rows.
#include "images/ui/CWebMapCommand.h"

#include "app/DrawingTransaction.h"
#include "commands/CommandRoutines.h"
#include "commands/CommandRows.h"
#include "config/Settings.h"
#include "config/ui/MessageBoxRoutine.h"
#include "images/CBitmapObject.h"
#include "images/CGeoConverter.h"
#include "images/CISImageEx.h"
#include "images/PendingImage.h"
#include "images/ui/CBitmapCommand.h"
#include "images/ui/MapTileFetcher.h"
#include "platform/MessageBoxService.h"
#include "platform/WaitCursor.h"
#include "util/CommandIds.h"
#include "util/NumberText.h"

#include <QDir>

#include <cmath>

// Asks step by step for a centre, a zoom level, a tile grid and a placement, then fetches the
// tiles, writes them as one picture and places it in the drawing. OnTextInput hands each answer to
// its check and moves on only when the value was taken. The last answer starts the fetcher, whose
// Finished signal leads through OnFetched to WriteMapImage and PlaceMapImage. Both read the tile
// range from the fetcher, so it must live until the image is placed.
IMPLEMENT_SERIAL(CBingMapCommand, CCommand, 1, ClassCategory::plain);
IMPLEMENT_SERIAL(CGoogleMapCommand, CCommand, 1, ClassCategory::plain);

// Constructor and destructor are defined here because the header only forward-declares
// MapTileFetcher, and unique_ptr needs the complete type to delete it.
CWebMapCommand::CWebMapCommand() = default;

CWebMapCommand::~CWebMapCommand() = default;

// The setting is read at each call: Start checks the template, and StartFetch reads it again when
// the questions are answered.
QString CBingMapCommand::TileTemplate() const {
  return GetSettingValues()->MapTileURL;
}

QString CGoogleMapCommand::TileTemplate() const {
  return GetSettingValues()->AerialTileURL;
}

bool CWebMapCommand::Start() {
  // Without a usable server the command says so and ends.
  const QString urlTemplate = TileTemplate();
  if (const TileTemplateFault fault = CheckTileTemplate(urlTemplate); fault != TileTemplateFault::kNone) {
    ShowMessageBox(TileTemplateFaultText(fault, TileSettingName(), urlTemplate), MB_OK | MB_ICONEXCLAMATION);
    return true;
  }
  return false;
}

QString CWebMapCommand::GetPrompt() const {
  switch (GetStep()) {
    case kCentreStep: return QStringLiteral("Enter latitude,longitude of the map centre> ") + GetInputText();
    case kZoomStep:
      return QStringLiteral("Enter zoom level (0-%1) <%2> > ").arg(kMaxMapZoom).arg(m_zoom) + GetInputText();
    case kTilesStep:
      return QStringLiteral("Enter tiles across,down (1-%1) <%2,%3> > ")
                 .arg(kMaxMapTilesAcross)
                 .arg(m_columns)
                 .arg(m_rows) +
             GetInputText();
    case kPlaceStep:
      return QStringLiteral("Place image by Hand or at its Position? (H/P) <P> > ") + GetInputText();
    default: return QStringLiteral("Fetching map tiles... (Escape cancels)");
  }
}

bool CWebMapCommand::TakeCentre(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  bool latitudeRead = false;
  bool longitudeRead = false;
  // Anything but two parts leaves both flags false, so "34.05" alone is refused by the same
  // message as unreadable numbers.
  const double latitude = parts.size() == 2 ? ParseCNumber(parts[0].trimmed(), &latitudeRead) : 0.0;
  const double longitude = parts.size() == 2 ? ParseCNumber(parts[1].trimmed(), &longitudeRead) : 0.0;
  if (!latitudeRead || !longitudeRead) {
    RefuseTypedInput(QStringLiteral("Enter the latitude and longitude in degrees, such as 34.05,-117.2: %1")
                         .arg(text.trimmed()));
    return false;
  }
  // Web Mercator ends near 85.0511 degrees north and south. Longitude 180 is refused while -180 is
  // taken, as both are the same meridian.
  if (std::fabs(latitude) > kMaxMapLatitude || longitude < -180.0 || longitude >= 180.0) {
    RefuseTypedInput(QStringLiteral("The latitude must lie from -85.0511 to 85.0511 and the longitude from -180 "
                                    "up to 180 degrees: %1")
                         .arg(text.trimmed()));
    return false;
  }
  m_latitude = latitude;
  m_longitude = longitude;
  return true;
}

bool CWebMapCommand::TakeZoom(const QString& text) {
  bool read = false;
  const int zoom = ParseCInteger(text.trimmed(), &read);
  if (!read) {
    RefuseTypedInput(QStringLiteral("Enter a whole number: %1").arg(text.trimmed()));
    return false;
  }
  if (zoom < 0 || zoom > kMaxMapZoom) {
    RefuseOutOfRange(text, 0, kMaxMapZoom);
    return false;
  }
  m_zoom = zoom;
  return true;
}

bool CWebMapCommand::TakeTiles(const QString& text) {
  const QStringList parts = text.split(QLatin1Char(','));
  bool columnsRead = false;
  // Starts true so that a single number passes the check below: "3" gives three columns and three
  // rows. With three parts, as in "1,2,3", columnsRead stays false and the input is refused.
  bool rowsRead = true;
  const int columns = parts.size() <= 2 ? ParseCInteger(parts[0].trimmed(), &columnsRead) : 0;
  // One number asks for a square.
  const int rows = parts.size() == 2 ? ParseCInteger(parts[1].trimmed(), &rowsRead) : columns;
  if (!columnsRead || !rowsRead) {
    RefuseTypedInput(QStringLiteral("Enter the tiles across and down, such as 3,3: %1").arg(text.trimmed()));
    return false;
  }
  if (columns < 1 || columns > kMaxMapTilesAcross || rows < 1 || rows > kMaxMapTilesAcross) {
    RefuseOutOfRange(text, 1, kMaxMapTilesAcross);
    return false;
  }
  m_columns = columns;
  m_rows = rows;
  return true;
}

bool CWebMapCommand::OnTextInput(const QString& input) {
  QString text = input;
  const int hasText = BeginTextInput(text);
  // Tested before the step, so Escape still cancels during the fetch, while other text typed then
  // is dropped.
  if (IsEscapeTyped()) {
    CancelIfEscape(true);
    return true;
  }
  const int step = GetStep();
  if (step >= kFetchStep)
    return true;
  bool taken = true;
  // The centre has no default, so an empty answer keeps this step. At the later steps an empty
  // answer keeps the value the member already holds.
  if (step == kCentreStep)
    taken = hasText != 0 && TakeCentre(text);
  else if (step == kZoomStep && hasText != 0)
    taken = TakeZoom(text);
  else if (step == kTilesStep && hasText != 0)
    taken = TakeTiles(text);
  else if (step == kPlaceStep && hasText != 0) {
    const QString letter = text.trimmed().toUpper();
    if (letter == QLatin1String("H") || letter == QLatin1String("P"))
      m_byHand = letter == QLatin1String("H");
    else {
      RefuseTypedInput(QStringLiteral("Enter H or P: %1").arg(text.trimmed()));
      taken = false;
    }
  }
  if (!taken) {
    EndTextInput(text, 0);
    return true;
  }
  NextStep();
  EndTextInput(text, 1);
  // Reached once the placement step has been answered; from here on the command waits for the
  // fetcher and no longer for input.
  if (GetStep() == kFetchStep)
    StartFetch();
  return true;
}

void CWebMapCommand::StartFetch() {
  // Finished is connected before Start is called, so a request that ends early is not missed. The
  // lambda uses this, and the connection ends with the fetcher the command owns.
  m_fetcher = std::make_unique<MapTileFetcher>();
  // The command is no QObject: the fetcher it owns is the connection's context.
  QObject::connect(m_fetcher.get(), &MapTileFetcher::Finished, m_fetcher.get(), [this](bool ok) { OnFetched(ok); });
  const MapTileRange range = TilesAroundPoint(m_latitude, m_longitude, m_zoom, m_columns, m_rows);
  if (!m_fetcher->Start(TileTemplate(), TileSettingName(), range)) {
    ShowMessageBox(m_fetcher->ErrorText(), MB_OK | MB_ICONEXCLAMATION);
    EndCommand();
    return;
  }
  UpdatePromptBar(2, GetPrompt());
}

void CWebMapCommand::OnCancel() {
  // Null while the questions are still being asked. A running request is aborted before the base
  // class cancels the command.
  if (m_fetcher)
    m_fetcher->Abort();
  CCommand::OnCancel();
}

// Called by the fetcher's signal and not from OnTextInput, so each way out has to see that the
// command ends.
void CWebMapCommand::OnFetched(bool ok) {
  if (!ok) {
    ShowMessageBox(m_fetcher->ErrorText(), MB_OK | MB_ICONEXCLAMATION);
    EndCommand();
    return;
  }
  const WaitCursor wait;
  const MapTileRange& range = m_fetcher->Range();
  const QImage picture = AssembleMapTiles(m_fetcher->Tiles(), range.columns, range.rows);
  if (picture.isNull() || !WriteMapImage(picture)) {
    EndCommand();
    return;
  }
  PlaceMapImage(picture);
  // Placing by hand has already ended the command inside PlaceMapImage; the test keeps it from
  // being ended twice.
  if (!IsEnded())
    EndCommand();
}

bool CWebMapCommand::WriteMapImage(const QImage& picture) {
  QString folder = GetSettingValues()->ImagePath;
  // mkpath also succeeds when the folder is already there, so it serves as the check and creates
  // missing parents in the same call.
  if (folder.isEmpty() || !QDir().mkpath(folder)) {
    ShowMessageBox(QStringLiteral("Error creating image.\n\nThe images folder < %1 > cannot be made.").arg(folder),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  const MapTileRange& range = m_fetcher->Range();
  double top = 0.0;
  double left = 0.0;
  MapRangeUpperLeft(range, top, left);
  const QString path = MakeMapImageFileName(folder, top, left);
  CISImageEx image;
  int code = image.FromQImage(picture);
  // The file is written only if the conversion succeeded; one code then reports the failure of
  // either step.
  if (code == ImageError::kNone)
    code = image.WriteImageFile(path, ImageKind::kPng);
  if (code != ImageError::kNone) {
    ShowMessageBox(QStringLiteral("Error creating image.\n\n< %1 >: %2").arg(path, CISImageEx::GetErrorText(code)),
                   MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  // The world file keeps the picture's Web Mercator position for other programs.
  WorldFileValues values;
  QString error;
  // A missing world file is only a notice: the PNG is complete by now, and the image is placed
  // without it.
  if (!WebMercatorWorldFile(range, values, error) || !WriteWorldFileValues(MakeWorldFileName(path), values))
    ShowPromptMessage(QStringLiteral("[The world file of %1 could not be written]").arg(path));
  m_imageFile = path;
  return true;
}

void CWebMapCommand::PlaceMapImage(const QImage& picture) {
  const MapTileRange& range = m_fetcher->Range();
  // The size on the ground, at the resolution of the map's centre.
  const double resolution = GroundResolutionInches(range.zoom, m_latitude);
  // Pixels times ground size per pixel, with one factor for both axes: 768 pixels at 40 inches
  // each make 30720 inches.
  const CFPoint size(picture.width() * resolution, picture.height() * resolution);
  if (m_byHand) {
    // The follow-up command gets the picture through this shared record, so it is filled before
    // that command is posted. The rectangle starts at the origin and carries only the size.
    PendingImage& pending = GetPendingImage();
    pending.fileName = m_imageFile;
    pending.rect = CFRect(0.0, 0.0, size.x, size.y);
    pending.snapshot = false;
    // Started once this command has ended (both are posted, in this order).
    EndCommand();
    PostCommand(CommandIds::kDotBING);
    return;
  }
  double top = 0.0;
  double left = 0.0;
  MapRangeUpperLeft(range, top, left);
  CGeoConverter* converter = GetGeoConverter();
  CFPoint upperLeft(0.0, size.y);
  // The zone must be set before the point is converted; the || keeps that order and skips the
  // conversion when no zone was found. On failure upperLeft is set again, as the conversion may
  // have changed it.
  if (converter->SetUTMZoneFromLongitude(left) == 0 || converter->TransformLatLong(top, left, upperLeft) == 0) {
    upperLeft = CFPoint(0.0, size.y);
    ShowPromptMessage(QStringLiteral("[The map's position could not be converted to UTM: it is placed at the origin]"));
  }
  // The image is inserted at its lower-left corner, one height below the upper-left one. With the
  // fallback (0, size.y) this gives exactly (0, 0).
  const CFPoint insertion(upperLeft.x, upperLeft.y - size.y);
  const int layer = CBitmapCommand::NewImageLayer();
  auto image = std::make_unique<CBitmapObject>(insertion, size, layer, m_imageFile);
  image->SetFileName(m_imageFile);
  image->SetFrameRect(CFRect(insertion, insertion + size));
  // The change takes over the image, so the local pointer is empty after Add.
  DrawingTransaction change = BeginChange(kUndoAdd);
  change.Add(std::move(image));
  change.Commit();
  SetCurrentLayer(layer);
  // A UTM position can lie far from what the view shows, so the view is zoomed to bring the new
  // image into sight.
  RequestZoomAll(Host());
}

namespace {

constexpr CommandRow kWebMapCommandRows[] = {
    {"GM", CommandIds::kGM, RUNTIME_CLASS(CBingMapCommand), "Geo-Referenced Bing Map Image", "Images", 10},
    {"AM", CommandIds::kAM, RUNTIME_CLASS(CGoogleMapCommand), "Geo-Referenced Aerial Map Image", "Images", 11},
};

}  // namespace

COMMAND_FAMILY(WebMapCommands, CommandSet::kMain, kWebMapCommandRows)
