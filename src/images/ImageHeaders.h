// What a picture file's first bytes say before it is decoded: its kind by
// signature, its depth, and the resolution it carries.
#pragma once

#include <QByteArray>

// Bytes enough for every signature and header looked at here (a PCD's
// signature lies at 2048).
inline constexpr qsizetype kKindHeadBytes = 4096;

// The kind by signature; ImageKind::kNone when none matches.
[[nodiscard]] int KindByContent(const QByteArray& data);
// The kind refined by the depth its header gives; the kind as given when the
// header cannot be read.
[[nodiscard]] int RefineKindByDepth(const QByteArray& data, int kind);

// A resolution as files carry it: unit 1 none (aspect only), 2 per inch, 3
// per centimetre.
struct ImageResolution {
  double x = 300.0;
  double y = 300.0;
  int unit = 1;
};
// The resolution of a JPEG, BMP or PNG header; the rest (and a header
// without one) 300 x 300, unit 1.
[[nodiscard]] ImageResolution HeaderResolution(const QByteArray& data, int kind);
