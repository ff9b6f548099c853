// The geographic coordinate converter over PROJ, and the run's instance in
// the settings store's slot for it.
#include "images/CGeoConverter.h"

#include "config/CConfiguration.h"

#include <proj.h>

#include <cmath>

namespace {

// Latitude and longitude are converted to drawing coordinates in inches and back, through a PROJ
// transformation to a chosen UTM zone or projected system. The setters only record the target and
// mark the transformation stale; Rebuild creates it when a conversion or the unit factor is next
// asked for. PROJ works in the target's own unit, so the factor to metres found by Rebuild is
// applied on both ways. Failures return 0, and those PROJ reports leave their text in m_lastError.
constexpr int kGeoEPSGLatLong = 4326;
// NAD83 UTM zones exist for zones 1 to 23 (26901 ...); the other zones take WGS 84's (32601 ...).
constexpr int kGeoLastNad83UTMZone = 23;
constexpr int kGeoNad83UTMBase = 26900;
constexpr int kGeoWgs84UTMBase = 32600;

QString EPSGText(int code) {
  return QStringLiteral("EPSG:%1").arg(code);
}

}  // namespace

CGeoConverter::CGeoConverter() : m_context(proj_context_create()) {
  // PROJ's own log output is turned off; its errors are fetched by code in TakeProjError and the
  // conversions.
  if (m_context)
    proj_log_level(m_context, PJ_LOG_NONE);
  else
    m_lastError = QStringLiteral("The coordinate conversion library could not be started.");
}

CGeoConverter::~CGeoConverter() {
  // The transformation was created in the context, so it goes first.
  Close();
  if (m_context)
    proj_context_destroy(m_context);
}

void CGeoConverter::Close() {
  if (m_transform)
    proj_destroy(m_transform);
  m_transform = nullptr;
}

void CGeoConverter::TakeProjError() {
  const int code = m_context ? proj_context_errno(m_context) : 0;
  m_lastError = code != 0 ? QString::fromUtf8(proj_context_errno_string(m_context, code))
                          : QStringLiteral("The coordinate system is not known.");
}

int CGeoConverter::SetUTMZoneFromLongitude(double longitude) {
  m_stale = true;
  m_utmZone = 0;
  m_targetKind = kTargetNone;
  if (!std::isfinite(longitude))
    return 0;
  // Zones are 6 degrees wide, counted from -180: -122.4 gives floor(57.6 / 6) + 1 = 10. The range
  // is tested while the value is still a double, as converting a huge one to int would be
  // undefined.
  const double zone = std::floor((longitude + 180.0) / 6.0) + 1.0;
  if (zone < 1.0 || zone > 60.0)
    return 0;
  m_utmZone = int(zone);
  m_targetKind = kTargetUTM;
  return 1;
}

int CGeoConverter::SetProjectedSystem(int epsgCode) {
  m_stale = true;
  m_statePlaneCode = 0;
  // The former target is given up before the new code is tested, so a refused code leaves no
  // target at all.
  m_targetKind = kTargetNone;
  if (!m_context || epsgCode <= 0)
    return 0;
  PJ* crs = proj_create(m_context, EPSGText(epsgCode).toLatin1().constData());
  // A code that PROJ knows but that is not projected, such as 4326 for plain latitude and
  // longitude, is refused too.
  const bool projected = crs && proj_get_type(crs) == PJ_TYPE_PROJECTED_CRS;
  if (crs)
    proj_destroy(crs);
  if (!projected) {
    TakeProjError();
    return 0;
  }
  m_statePlaneCode = epsgCode;
  m_targetKind = kTargetStatePlane;
  return 1;
}

int CGeoConverter::GetTargetEPSG() const {
  // Zone 10 gives 26910 and zone 33 gives 32633.
  if (m_targetKind == kTargetUTM && m_utmZone > 0)
    return m_utmZone <= kGeoLastNad83UTMZone ? kGeoNad83UTMBase + m_utmZone : kGeoWgs84UTMBase + m_utmZone;
  if (m_targetKind == kTargetStatePlane && m_statePlaneCode > 0)
    return m_statePlaneCode;
  return 0;
}

double CGeoConverter::GetTargetUnitToMeters() {
  return Rebuild() ? m_unitToMeters : 0.0;
}

bool CGeoConverter::Rebuild() {
  // Not stale with no transformation means the last attempt failed; it is not repeated until a
  // setter marks the target stale again.
  if (!m_stale)
    return m_transform != nullptr;
  Close();
  m_stale = false;
  const int code = GetTargetEPSG();
  if (!m_context || code == 0)
    return false;
  const QByteArray target = EPSGText(code).toLatin1();
  PJ* raw = proj_create_crs_to_crs(m_context, EPSGText(kGeoEPSGLatLong).toLatin1().constData(), target.constData(),
                                   nullptr);
  if (!raw) {
    TakeProjError();
    return false;
  }
  // Longitude before latitude, easting before northing, whatever the systems' axis order.
  m_transform = proj_normalize_for_visualization(m_context, raw);
  proj_destroy(raw);
  if (!m_transform) {
    TakeProjError();
    return false;
  }
  // Metres are assumed unless the first axis of the target names another unit, for instance about
  // 0.3048 for feet.
  m_unitToMeters = 1.0;
  if (PJ* crs = proj_create(m_context, target.constData())) {
    if (PJ* axes = proj_crs_get_coordinate_system(m_context, crs)) {
      double factor = 0.0;
      if (proj_cs_get_axis_info(m_context, axes, 0, nullptr, nullptr, nullptr, &factor, nullptr, nullptr, nullptr) &&
          factor > 0.0)
        m_unitToMeters = factor;
      proj_destroy(axes);
    }
    proj_destroy(crs);
  }
  return true;
}

int CGeoConverter::TransformLatLong(double latitude, double longitude, CFPoint& point) {
  if (!Rebuild() || !std::isfinite(latitude) || !std::isfinite(longitude))
    return 0;
  // Clears the error of an earlier point, which would otherwise make this one look failed.
  proj_errno_reset(m_transform);
  const PJ_COORD grid = proj_trans(m_transform, PJ_FWD, proj_coord(longitude, latitude, 0.0, 0.0));
  if (proj_errno(m_transform) != 0 || !std::isfinite(grid.xy.x) || !std::isfinite(grid.xy.y) ||
      grid.xy.x == HUGE_VAL) {
    m_lastError = QString::fromUtf8(proj_context_errno_string(m_context, proj_errno(m_transform)));
    return 0;
  }
  // With a factor of 0.3048, an easting of 100 feet is 30.48 metres, or 1200 inches. On failure
  // the caller's point is not touched.
  point = CFPoint(MetersToInches(grid.xy.x * m_unitToMeters), MetersToInches(grid.xy.y * m_unitToMeters));
  return 1;
}

int CGeoConverter::TransformToLatLong(const CFPoint& point, double& latitude, double& longitude) {
  if (!Rebuild() || !std::isfinite(point.x) || !std::isfinite(point.y))
    return 0;
  proj_errno_reset(m_transform);
  // The forward steps in reverse: inches to metres, then metres to the target's unit.
  const PJ_COORD grid =
      proj_coord(InchesToMeters(point.x) / m_unitToMeters, InchesToMeters(point.y) / m_unitToMeters, 0.0, 0.0);
  const PJ_COORD geographic = proj_trans(m_transform, PJ_INV, grid);
  if (proj_errno(m_transform) != 0 || !std::isfinite(geographic.lp.lam) || !std::isfinite(geographic.lp.phi) ||
      geographic.lp.lam == HUGE_VAL) {
    m_lastError = QString::fromUtf8(proj_context_errno_string(m_context, proj_errno(m_transform)));
    return 0;
  }
  longitude = geographic.lp.lam;
  latitude = geographic.lp.phi;
  return 1;
}

CGeoConverter* GetGeoConverter() {
  // The slot holds a shared_ptr<void>, which remembers how to destroy a CGeoConverter. The pointer
  // returned stays owned by the slot, so callers must not delete it.
  std::shared_ptr<void>& slot = GeoConverterSlot();
  if (!slot)
    slot = std::make_shared<CGeoConverter>();
  return static_cast<CGeoConverter*>(slot.get());
}
