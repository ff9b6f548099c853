// A font of plain strokes written to a temporary font folder and one-character
// text pieces in it, for the multi-line text tests: every letter is one
// stroke from x = 0 to its width, so a piece's box is known exactly.
#pragma once

#include "entities/CFontChar.h"
#include "entities/CFontsList.h"
#include "entities/CLine.h"
#include "entities/CNativeFont.h"
#include "entities/CTextLine.h"
#include "entities/DrawObjectContext.h"
#include "entities/FontServices.h"
#include "entities/MTextLayout.h"

#include <QTemporaryDir>

#include <memory>
#include <vector>

class MTextFontFixture {
public:
  // Letters a to z 0.6 wide, W 3.0 wide; no blank, tab or line end in the font.
  MTextFontFixture() : m_scope(m_context) {
    const QString folder = m_folder.path() + QLatin1Char('/');
    auto font = std::make_unique<CNativeFont>(QStringLiteral("MAIN"));
    for (int code = 'a'; code <= 'z'; ++code)
      font->SetChar(code, Stroke(0.6));
    font->SetChar('W', Stroke(3.0));
    font->WriteFile(folder + QStringLiteral("MAIN.zqf"));
    m_fonts.GetFontsList().Load(folder);
  }

  // Width 1, height 1, spacing 0.25 widths, blanks 0.5, lines 1.5 heights apart.
  static CTextSettings Record() {
    CTextSettings s;
    s.SetFontName(QStringLiteral("MAIN"));
    s.CharSize = CFSize(1.0, 1.0);
    s.CharSpacing = 0.25;
    s.SpaceWidth = 0.5;
    s.LineSpacing = 1.5;
    return s;
  }

  static std::unique_ptr<CTextLine> Piece(QChar ch, const CFPoint& start, const CTextSettings& s = Record()) {
    auto piece = std::make_unique<CTextLine>();
    piece->SetSettings(s);
    piece->SetVertex(0, start);
    piece->SetText(QString(ch));
    return piece;
  }

  // One piece per character on the baseline y, one unit apart (so the
  // reading order is the text's order before any layout).
  static std::vector<std::unique_ptr<CTextLine>> MakePieces(const QString& text, double y,
                                                            const CTextSettings& s = Record()) {
    std::vector<std::unique_ptr<CTextLine>> pieces;
    for (qsizetype i = 0; i < text.size(); ++i)
      pieces.push_back(Piece(text[i], CFPoint(double(i), y), s));
    return pieces;
  }

  static MTextLayout::Pieces Borrow(const std::vector<std::unique_ptr<CTextLine>>& owned) {
    MTextLayout::Pieces pieces;
    for (const auto& piece : owned)
      pieces.push_back(piece.get());
    return pieces;
  }

  static std::vector<CFPoint> Starts(const std::vector<std::unique_ptr<CTextLine>>& owned) {
    std::vector<CFPoint> starts;
    for (const auto& piece : owned)
      starts.push_back(piece->Vertex(0));
    return starts;
  }

private:
  static std::unique_ptr<CFontChar> Stroke(double width) {
    auto definition = std::make_unique<CFontChar>();
    definition->AddObject(std::make_unique<CLine>(CFPoint(0.0, 0.0), CFPoint(width, 1.0), 0, 0, 0, 0), true);
    return definition;
  }

  TestDrawObjectContext m_context;
  ScopedDrawObjectContext m_scope;
  QTemporaryDir m_folder;
  ScopedFontServices m_fonts;
};
