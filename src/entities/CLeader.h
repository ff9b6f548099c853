// CLeader, the leader (type code 23; 12 in files up to version 5): an
// arrowhead at vertex 0, a path to the shoulder start, a horizontal shoulder
// and a text beyond it. It keeps only its vertices, its text and a copy of the
// dimension settings; what it shows is a list of pieces it generates and owns.
// Bodies: CLeader.cpp (members, record, protocol) and LeaderLayout.cpp.
#pragma once

#include "entities/CDimensionBase.h"
#include "util/EntityTypeCodes.h"

class CTextLine;

// LeaderEntityOption, the path kind.
namespace LeaderPath {
inline constexpr int kLine = 0;
inline constexpr int kPolyline = 1;
inline constexpr int kCurve = 2;
}  // namespace LeaderPath

// LeaderTextVerticalPosition.
namespace LeaderTextPosition {
inline constexpr int kMidTop = 0;
inline constexpr int kLowTop = 1;
inline constexpr int kUpperTop = 2;
inline constexpr int kMidBox = 3;
inline constexpr int kMidBottom = 4;
inline constexpr int kLowBottom = 5;
}  // namespace LeaderTextPosition

// The points the layout hangs on.
struct LeaderPoints {
  CFPoint arrow;          // vertex 0
  CFPoint second;         // vertex 1
  CFPoint shoulderStart;  // vertex n-2 (vertex 1 with two vertices)
  CFPoint shoulderEnd;
  CFPoint direction;  // (1, 0), (-1, 0) or a short or null vector
};

class CLeader : public CDimensionBase {
  DECLARE_SERIAL(CLeader)

public:
  static constexpr int kTypeCode = EntityType::kLeader;

  // Default settings, no text, no vertices.
  CLeader();
  ~CLeader() override;

  CLeader& CopyFrom(const CLeader& other);

  const QString& GetText() const { return m_override; }
  void SetText(const QString& text);
  // What the leader commands ask before they add a leader: at least two
  // vertices and a text.
  bool IsComplete() const;

  // --- IDimensionObject: the leader text is the override; prefix and suffix stay empty
  void SetDimTexts(const QString& override, const QString& prefix, const QString& suffix) override;
  void SetDimTextFromEntry(const QString& entry) override { SetText(entry); }
  // The text's next line; the origin for a leader without vertices.
  CFPoint GetNextLinePoint() const override;
  // Upright, with the leader's line spacing.
  [[nodiscard]] LetteringText GetLetteringText() const override { return {0.0, false, true}; }

  // --- Layout (LeaderLayout.cpp)
  LeaderPoints GetLeaderPoints() const;
  // Appends path, arrowhead, shoulder and text.
  void Layout(CDrawObjectArray& out) const;
  // The box of the text pieces alone; empty without text.
  CFRect GetTextExtents() const;

  // --- CDrawObject protocol
  void Serialize(CArchive& ar) override;
  int GetTypeCode() const override { return kTypeCode; }
  int GetStoredTypeCode(int fileVersion) const override;
  std::unique_ptr<CDrawObject> Clone() const override;
  bool IsInsideRect(const CFRect& r) const override;
  bool AnyVertexInRect(const CFRect& r) const override;
  bool CrossesRect(const CFTransform& t, const CFRect& r, int option) const override;
  void StretchInRect(const CFTransform& t, const CFRect& r) override;
  void Transform(const CFTransform& t) override;
  void Mirror(const CFPoint& a, const CFPoint& b, const CFTransform& t) override;
  // The width and the leader's settings become the current ones.
  void MakeCurrent() override;
  void MatchProperties(CDrawObject* source) override;
  // "LE" for a one-line text, "LD" for several lines.
  int WriteBatchCommands(BatchCommandWriter& writer) const override;

protected:
  void GeneratePieces(CDrawObjectArray& out) const override { Layout(out); }
  // Also puts the entity on DimLayer and switches tolerances off.
  void KeepSettingsRules() override;
  // Every vertex but the side point.
  void DrawMarks(CWorldDC* dc) const override;

private:
  void AddPath(CDrawObjectArray& out, const LeaderPoints& points) const;
  void AddArrowhead(CDrawObjectArray& out, const LeaderPoints& points, const CDrawObject* path) const;
  std::unique_ptr<CTextLine> CreateTextLine() const;
  void PlaceText(CTextLine& text, const LeaderPoints& points) const;
};
