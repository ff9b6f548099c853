// CPointObject, the point entity (type code 1): a drafting or survey point with
// its number, description and label settings held as extended data, the
// plus-shaped marker of a fixed screen size, and the label objects it builds.
#pragma once

#include "entities/CDrawObject.h"
#include "entities/DrawObjectArray.h"
#include "entities/SurveyPointCapable.h"
#include "entities/SurveyPointValues.h"
#include "util/EntityTypeCodes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>

// The 288-byte label-settings record ("F2FVars") a labelled point stores as a blob.
using F2FVarsRecord = std::array<char, 288>;

// Field offsets of the record that the point reads.
namespace F2FVarsField {
inline constexpr int kTextScaleFactor = 0;      // double
inline constexpr int kUseElevMarker = 28;       // int32
inline constexpr int kLabelDisplay = 192;       // 4 x int32, by label kind
inline constexpr int kLabelSize = 208;          // 4 x double, by label kind
inline constexpr int kUseScreenSizeText = 272;  // int32
}  // namespace F2FVarsField

// Label kinds, the index of the record's four-element fields.
enum PointLabelKind { kLabelDescription = 0, kLabelNumber = 1, kLabelCoordinates = 2, kLabelElevation = 3 };

class PointLabelSummary;
struct PointLabelLook;

// One label as measuring it gives, without the label.
struct PointLabelMeasure {
  int layer = 0;
  COLORREF colour = 0;
  // The character height of a text, 0 for any other object.
  float height = 0.0f;
  CFRect box;
};
using PointLabelMeasures = std::array<PointLabelMeasure, 4>;

// What the point asks of the survey subsystem and the application: the
// current field-to-finish label settings, the label builders, the state that
// sizes labels, and the elevation-marker component. The neutral services
// build no labels; the survey subsystem installs its own.
class PointLabelServices {
public:
  virtual ~PointLabelServices() = default;

  // The current label settings that new labelled points copy.
  virtual F2FVarsRecord& CurrentLabelRecord() { return m_record; }
  virtual QString CurrentLabelFont() const { return m_font; }
  virtual void SetCurrentLabelFont(const QString& font) { m_font = font; }
  virtual QString CurrentElevMarkerName() const { return m_marker; }
  virtual void SetCurrentElevMarkerName(const QString& name) { m_marker = name; }

  // The label builders: a new label object of its kind, or null. Called from
  // several threads at once when many points get their labels together.
  virtual std::unique_ptr<CDrawObject> PlacePointNumberLabel(const Point3D& /*p*/, const QString& /*number*/,
                                                             const F2FVarsRecord& /*record*/,
                                                             const QString& /*font*/) {
    return nullptr;
  }
  virtual std::unique_ptr<CDrawObject> PlaceDescriptionLabel(const Point3D& /*p*/, const QString& /*number*/,
                                                             const QString& /*description*/,
                                                             const F2FVarsRecord& /*record*/,
                                                             const QString& /*font*/) {
    return nullptr;
  }
  virtual std::unique_ptr<CDrawObject> PlaceCoordinateLabel(const Point3D& /*p*/, const QString& /*number*/,
                                                            const QString& /*text*/,
                                                            const F2FVarsRecord& /*record*/,
                                                            const QString& /*font*/) {
    return nullptr;
  }
  virtual std::unique_ptr<CDrawObject> PlaceElevationLabel(const Point3D& /*p*/, const QString& /*number*/,
                                                           const F2FVarsRecord& /*record*/,
                                                           const QString& /*font*/) {
    return nullptr;
  }
  // Measures the labels the builders above would make for the point, in the
  // order the point builds them (number, description, elevation,
  // coordinates), without making them: what each label's layer, colour,
  // character height and box would be, bit for bit. coordinates is the
  // coordinate label's text. False when they must be built to be measured.
  // Called from several threads at once.
  virtual bool MeasurePointLabels(const Point3D& /*p*/, QStringView /*number*/, QStringView /*description*/,
                                  QStringView /*coordinates*/, const F2FVarsRecord& /*record*/,
                                  const QString& /*font*/, PointLabelMeasures& /*out*/, int& /*count*/) {
    return false;
  }

  // A print run is in progress (labels then take the print scale).
  virtual bool IsPrintRunning() { return false; }
  // A command processor exists and no command, or a transparent one, runs.
  virtual bool IsCommandIdleOrTransparent() { return false; }
  // The current document's extents; empty without a document.
  virtual CFRect DocumentExtents() { return CFRect(); }
  // The world length of a screen length in inches; 0 without a view.
  virtual double ScreenToWorldLength(double /*inches*/) { return 0.0; }

  // The current document has a component definition of that name.
  virtual bool HasComponentDefinition(const QString& /*name*/) { return false; }
  // Loads a component file into the current document; false when it fails.
  virtual bool LoadComponentFile(const QString& /*path*/) { return false; }

private:
  F2FVarsRecord m_record{};
  QString m_font;
  QString m_marker;
};

// The services in use (neutral ones until some are installed).
PointLabelServices& GetPointLabelServices();
// Installs services (null: the neutral ones); answers the ones replaced.
PointLabelServices* SetPointLabelServices(PointLabelServices* services);

class ScopedPointLabelServices {
public:
  explicit ScopedPointLabelServices(PointLabelServices& services)
      : m_previous(SetPointLabelServices(&services)) {}
  ~ScopedPointLabelServices() { SetPointLabelServices(m_previous); }
  ScopedPointLabelServices(const ScopedPointLabelServices&) = delete;
  ScopedPointLabelServices& operator=(const ScopedPointLabelServices&) = delete;

private:
  PointLabelServices* m_previous;
};

// One vertex, the location; the elevation is that vertex's "3D0". The stored
// record is the base record; the labels are never stored. The elevation,
// number, description and label settings are held in the point's own form
// (SurveyPointValues) while they stand as the list would hold them alone; the
// extended-data list is made when saving or when something else asks for it.
class CPointObject : public CDrawObject, public ISurveyPointObject {
  DECLARE_SERIAL(CPointObject)

public:
  CPointObject();
  CPointObject(const CFPoint& p, int layer, COLORREF color, int lineType);
  CPointObject(double x, double y, double z, int layer, COLORREF color, int lineType);
  // At (x, y), with the elevation z when given, in the style of like: its
  // colour, width, layer and linetype with their names, taken as they are
  // (points loaded by the million on several threads look none of them up).
  CPointObject(const CPointObject& like, double x, double y, std::optional<double> z);
  // The same with the number and description (each when not empty) and the
  // label settings (the shared bytes, when not empty) of a loaded point, as
  // their setters would leave them, without a text made or looked up twice.
  CPointObject(const CPointObject& like, double x, double y, std::optional<double> z, QStringView number,
               const QString& description, const QByteArray& labelSettings, const QString& font,
               const QString& marker);
  ~CPointObject() override;
  // Points live in CPointObjectBlocks: a load makes millions on several threads.
  static void* operator new(std::size_t bytes);
  static void operator delete(void* object, std::size_t bytes) noexcept;

  // The base record; a list read of only the point's own values is taken
  // into its own form.
  void Serialize(CArchive& ar) override;

  // --- Label settings and labels
  // Replaces the stored settings; with the flag off the point keeps none.
  void StoreLabelSettings(bool on, const F2FVarsRecord& record, const QString& font, const QString& marker);
  // The same with the record's bytes shared: the points of one load keep one
  // copy (LabelSettingsBytes makes it). The stored form is the same.
  void StoreLabelSettings(bool on, const QByteArray& record, const QString& font, const QString& marker);
  [[nodiscard]] static QByteArray LabelSettingsBytes(const F2FVarsRecord& record);
  void StoreCurrentLabelSettings(bool on);
  // False without a font or a positive blob; a shorter blob leaves the rest of
  // the record as it was.
  bool LoadLabelSettings(F2FVarsRecord& record, QString& font, QString& marker) const;
  // Builds the labels when missing or, with screen-size labels, when the zoom
  // moved; true when the point has labels afterwards.
  bool EnsureLabels() const;
  // Measures the labels of the points of the array that have none built and
  // keeps only their layers and boxes, on several threads when there are many
  // (parts: how many; 0 lets the count decide). Parts, layers, extents and
  // drawing then answer without labels; they are built when drawn at a size
  // that shows: four text objects a point would hold gigabytes for a million
  // points. Screen-size labels are left to be built as drawn.
  static void SummarizeLabels(const CDrawObjectArray& objects, qsizetype parts = 0);
  // The same for the objects of a change, before their extents are counted.
  static void SummarizeLabels(const CDrawObjectPtrArray& objects, qsizetype parts = 0);
  bool HasLabelSummary() const { return m_labelSummary != nullptr; }
  // Its extents come from the summary with every label shown, reading only:
  // many such points may be counted on several threads at once.
  bool HasExtentsFromSummary() const;
  // GetExtents of a point HasExtentsFromSummary answers true for, with
  // shownLook the look last found with every part shown (a walk over one
  // load's points then looks at the layers once); false, r untouched, for
  // any other point. The layers must not change while shownLook is kept.
  bool SummaryExtents(CFRect& r, const PointLabelLook*& shownLook) const;
  // The summary's layer, colour, height and box of each label, measured as
  // the labels would be built and measured (the test of the summary).
  bool MeasureLabels(PointLabelMeasures& out, int& count) const;
  // Labels sized on the screen: the box their shown labels span about the
  // point at any zoom, in screen inches from the point (empty when none is
  // shown); false for other points. Their world size follows the zoom, so
  // fitting a view must count them at the zoom it fits, not the current one.
  bool ScreenLabelReach(CFRect& inches) const;
  // Appends the labels on displayed layers (borrowed).
  bool GetVisibleLabels(CDrawObjectPtrArray& out) const;
  // all and clone: clones of every label; all: the labels themselves
  // (borrowed); clone: clones of the displayed ones.
  bool GetLabels(CDrawObjectArray& clones, CDrawObjectPtrArray& shared, bool all, bool clone);
  bool LoadElevationMarker(const QString& name) const;
  // The labels built for drawing (empty when none are).
  const CDrawObjectArray& Labels() const;
  // The look of the point's labels that a point on the same pixel must share
  // to draw nothing there: the summary's shared look, the point itself while
  // its labels are built, null without labels.
  [[nodiscard]] const void* PixelLabelLook() const;
  // Counts up whenever any point builds, drops or summarises its labels, so
  // whoever grouped points by PixelLabelLook knows to look again.
  [[nodiscard]] static std::uint64_t LabelLookRevision();
  double GetLabelScale() const;

  // --- Protocol
  void DrawIt(CWorldDC* dc, const CFTransform& t, int drawOption, int markOption) override;
  void GetDevicePoints(CWorldDC* dc, const CFTransform& t, std::vector<CFPoint>& points,
                       int& value) const override;
  bool IsInsideRect(const CFRect& r) const override;
  int PolygonTestOwn(const CFTransform& t, const std::vector<CFPoint>& polygon, int option) const override;
  int GetPartLayer(int part) const override;
  int GetPartCount() const override;
  void ExplodeXf(CDefinitionPtrArray* definitions, CDrawObjectArray& result, const CFTransform& t) override;
  std::unique_ptr<CDrawObject> Clone() const override;
  void GetExtentsXf(CFRect& r, const CFTransform& t) const override;
  int WriteBatchCommands(BatchCommandWriter& writer) const override;
  bool UsesLineType() const override { return false; }
  void GetInfoText(QString& text) const override;
  void InvalidateExtents() override;
  void MakeCurrent() override;
  int GetTypeCode() const override { return EntityType::kPoint; }
  void MarkLayerUsed(CLayerTable& table) override;
  bool IsOnLayer(int layer) const override;
  // The 3D location when every vertex has an elevation, else the location.
  int AddSnapCandidates(SnapTrackerServices& tracker) const override;
  ISurveyPointObject* AsSurveyPoint() override { return this; }
  double ApproximateLength() const override { return 0.0; }
  bool HasPointNumber() const override;
  // Stores a number kept only as an integer as text too (older records).
  void GetPointNumber(QString& text) override;
  // The number as text without storing it.
  [[nodiscard]] QString PointNumberText() const;
  void SetPointNumber(const QString& text) override;
  void GetDescription(QString& text) const override;
  void SetDescription(const QString& text) override;
  bool HasLabelSettings() const override;

  // Assign unless it is this point; labels are not copied.
  virtual CPointObject& CopyFrom(const CPointObject& other);

protected:
  [[nodiscard]] const CompactXDataForm* CompactForm() const override;
  // The point's own form of its extended values (entities/CompactXData.h).
  bool FindCompactDouble(const QString& name, double& value) const;
  bool FindCompactString(const QString& name, QString& value) const;
  [[nodiscard]] const QByteArray* FindCompactBlob(const QString& name) const;
  bool SetCompactDouble(const QString& name, double value);
  bool SetCompactString(const QString& name, const QString& value);
  [[nodiscard]] std::unique_ptr<XDataMgr> MakeCompactXDataList() const;
  bool CopyCompactXData(const CDrawObject& other);
  void DropCompactXData() const;

private:
  class ValuesForm;

  // 1, or less when the whole drawing is tiny on screen.
  static double ScreenLabelFactor(double zoom);
  // The labels of these settings, built into out; tagged: with the point's
  // number, as labels kept are (measured ones need none).
  void BuildLabels(CDrawObjectArray& out, const F2FVarsRecord& record, const QString& font,
                   const QString& marker, bool tagged = true) const;
  struct LabelSettings {
    F2FVarsRecord record{};
    QString font;
    QString marker;
    // The shared settings these were read from, while they stand for them.
    const PointLabelSettingsData* source = nullptr;
  };
  // Neither labels nor a summary, and labels that do not follow the screen
  // (settings: theirs); apart: they may be built on another thread.
  bool NeedsLabelSummary(LabelSettings& settings, bool& apart) const;
  template <class Objects>
  static void SummarizeLabelsOf(const Objects& objects, qsizetype parts);
  // Measures the labels, keeping the summary; apart: false, keeping nothing,
  // when one may only be measured on the calling thread.
  bool Summarize(const LabelSettings& settings, bool apart) const;
  // Measures the labels of these settings (by the services when they can,
  // else built and dropped); false when one may only be measured on the
  // calling thread and apart is set.
  bool MeasureLabelsOf(const LabelSettings& settings, bool apart, PointLabelMeasures& out, int& count) const;
  // The union of the summarized boxes on shown layers (empty ones left out);
  // false when no summarized label is on a shown layer. exact: bit for bit
  // (the labels measured again when only some are shown), else as the
  // summary's fractions give it.
  bool ShownSummaryBox(CFRect& box, bool exact) const;
  // The labels built for drawing, kept in the base's side record (null
  // until some are built).
  class PointLabelObjects;
  PointLabelObjects* FindLabelObjects() const;
  void DropBuiltLabels() const;
  // True when summarized labels need not be built for this drawing: none is
  // shown, or those shown fit in one pixel (shown: some is on a shown layer).
  bool SkipsLabelDrawing(CWorldDC& dc, const CFTransform& t, bool& shown) const;

  // How each label of a point shows on one picture.
  enum class LabelForm : unsigned char { kHidden, kBox, kCrowded, kText };
  struct LabelPlan {
    int count = 0;
    std::array<LabelForm, 4> forms{};
    std::array<COLORREF, 4> colours{};
    std::array<CFRect, 4> boxes{};
    std::array<double, 4> heights{};
    bool shown = false;
    bool text = false;
  };
  // The form of each label by its size and crowding on a copying screen
  // picture, from the summary or the built labels; false elsewhere (paper,
  // exclusive-or images, placements under a transform), where every label
  // is drawn as a text.
  bool PlanLabels(CWorldDC& dc, const CFTransform& t, LabelPlan& plan) const;
  // Level of detail: a point of the same pen, marker size and label look was
  // drawn on the same pixel of this screen picture already. Its marker would
  // paint the same pixels and its labels fall where that point's lie (drawn
  // or crowded out), so it draws nothing.
  bool SharesDrawnPixel(CWorldDC& dc, const CFTransform& t, const CFPoint& p, int halfPixels) const;
  // Draws the labels by the plan: texts and boxes (crowded ones not at all).
  void DrawPlannedLabels(CWorldDC& dc, const LabelPlan& plan);

  // The extended values in the point's own form while HoldsCompactXData.
  mutable SurveyPointValues m_values;
  // What measuring the labels gave, while none are built.
  mutable std::unique_ptr<PointLabelSummary> m_labelSummary;
};
