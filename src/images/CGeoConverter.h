// The geographic coordinate converter: latitude and longitude (WGS 84) into
// grid coordinates of a UTM zone or a state-plane system, in drawing units
// (US survey inches), and back. PROJ does the conversions, linked, with its
// systems named by EPSG codes; the settings store keeps the one instance.
#pragma once

#include "geometry/CFPoint.h"

#include <QString>

struct pj_ctx;
struct PJconsts;

class CGeoConverter {
public:
  // The target kinds.
  static constexpr int kTargetNone = 0;
  static constexpr int kTargetStatePlane = 1;
  static constexpr int kTargetUTM = 2;

  CGeoConverter();
  virtual ~CGeoConverter();
  CGeoConverter(const CGeoConverter&) = delete;
  CGeoConverter& operator=(const CGeoConverter&) = delete;

  // The zone of the 6-degree band holding the longitude; 1 when it is 1 to
  // 60 (the target becomes that UTM zone), else 0 with no target.
  int SetUTMZoneFromLongitude(double longitude);
  // A state-plane system (or any other projected one, such as Web Mercator)
  // by its EPSG code; 1 when PROJ
  // knows it as a projected system, else 0 with no target.
  int SetProjectedSystem(int epsgCode);
  // 1 with the grid point (easting, northing) in US survey inches; 0 with
  // the point untouched when there is no target or the conversion fails.
  int TransformLatLong(double latitude, double longitude, CFPoint& point);
  // The way back: degrees from a grid point in US survey inches.
  int TransformToLatLong(const CFPoint& point, double& latitude, double& longitude);

  [[nodiscard]] static double MetersToInches(double meters) { return meters / kMetersPerUSSurveyInch; }
  [[nodiscard]] static double InchesToMeters(double inches) { return inches * kMetersPerUSSurveyInch; }
  [[nodiscard]] int GetTargetKind() const { return m_targetKind; }
  [[nodiscard]] int GetUTMZone() const { return m_utmZone; }
  // The EPSG code of the target system; 0 without one.
  [[nodiscard]] int GetTargetEPSG() const;
  // Metres per unit of the target system's axes (0.3048006096012192 for US survey feet).
  [[nodiscard]] double GetTargetUnitToMeters();
  // Why the last definition or conversion failed (PROJ's words).
  [[nodiscard]] const QString& GetLastError() const { return m_lastError; }

  // 1/12 of 1200/3937 m.
  static constexpr double kMetersPerUSSurveyInch = 0.025400050800101603;

private:
  // Rebuilds the transformation when the target changed; false without one.
  bool Rebuild();
  void Close();
  void TakeProjError();

  pj_ctx* m_context = nullptr;
  PJconsts* m_transform = nullptr;
  int m_targetKind = kTargetStatePlane;
  int m_statePlaneCode = 0;
  int m_utmZone = 0;
  double m_unitToMeters = 1.0;
  bool m_stale = true;
  QString m_lastError;
};

// The run's converter, made on the first call; DeleteConfigurationGlobals frees it.
CGeoConverter* GetGeoConverter();
