// "GM" and "AM" bring a geo-referenced map picture from the tile server of
// their setting ("MapTileURL", "AerialTileURL"): the user gives the centre
// (latitude, longitude), the zoom level, the tiles across and down and how
// to place it; the tiles are fetched over https, put together into one PNG
// in the images folder with its world file in Web Mercator metres, and
// placed by hand (".BING") or with its upper-left corner at its UTM position.
#pragma once

#include "commands/CCommand.h"
#include "images/WebMapTiles.h"

#include <memory>

class MapTileFetcher;

class CWebMapCommand : public CCommand {
public:
  CWebMapCommand();
  ~CWebMapCommand() override;

  [[nodiscard]] bool Start() override;
  [[nodiscard]] QString GetPrompt() const override;
  [[nodiscard]] bool IsWaitingForValue() const override { return GetStep() < kFetchStep; }
  bool OnTextInput(const QString& text) override;
  void OnCancel() override;

  // The fetcher of a running request (null before it starts).
  [[nodiscard]] MapTileFetcher* GetFetcher() const { return m_fetcher.get(); }
  // The PNG written by the last request; empty until then.
  [[nodiscard]] const QString& GetImageFile() const { return m_imageFile; }

protected:
  // The setting with the server's template, and its name.
  [[nodiscard]] virtual QString TileTemplate() const = 0;
  [[nodiscard]] virtual QString TileSettingName() const = 0;

private:
  static constexpr int kCentreStep = 0;
  static constexpr int kZoomStep = 1;
  static constexpr int kTilesStep = 2;
  static constexpr int kPlaceStep = 3;
  static constexpr int kFetchStep = 4;

  bool TakeCentre(const QString& text);
  bool TakeZoom(const QString& text);
  bool TakeTiles(const QString& text);
  void StartFetch();
  void OnFetched(bool ok);
  // Writes the PNG and its world file; false with the message shown.
  bool WriteMapImage(const QImage& picture);
  void PlaceMapImage(const QImage& picture);

  std::unique_ptr<MapTileFetcher> m_fetcher;
  double m_latitude = 0.0;
  double m_longitude = 0.0;
  int m_zoom = 17;
  int m_columns = 3;
  int m_rows = 3;
  bool m_byHand = false;
  QString m_imageFile;
};

class CBingMapCommand : public CWebMapCommand {
  DECLARE_SERIAL(CBingMapCommand)

public:
  [[nodiscard]] QString GetTitle() const override {
    return QStringLiteral("Obtain Georegistered image from the map tile server");
  }

protected:
  [[nodiscard]] QString TileTemplate() const override;
  [[nodiscard]] QString TileSettingName() const override { return QStringLiteral("MapTileURL"); }
};

class CGoogleMapCommand : public CWebMapCommand {
  DECLARE_SERIAL(CGoogleMapCommand)

public:
  [[nodiscard]] QString GetTitle() const override {
    return QStringLiteral("Obtain Georegistered image from the aerial tile server");
  }

protected:
  [[nodiscard]] QString TileTemplate() const override;
  [[nodiscard]] QString TileSettingName() const override { return QStringLiteral("AerialTileURL"); }
};
