#pragma once
// The text records EXTTEXTOUT and POLYTEXTOUT: each run is converted to Unicode, given a face
// that covers it and reported to the font manager in the analysis pass, and drawn with its
// background, clip, alignment and decorations in the output pass.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "dc/PDFDC.h"
#include "emf/Emf.h"

class CFontObject;

// One text run.
class CEmfText {
public:
  enum Options : uint32_t { Opaque = 2, Clipped = 4, GlyphIndex = 0x10, RightToLeft = 0x80 };

  int32_t refX = 0, refY = 0;
  uint32_t options = 0;
  std::array<int32_t, 4> rect{0, 0, -1, -1};
  std::u16string text;
  std::string narrow;  // the A forms' bytes, until the analysis converts them
  std::vector<int32_t> widths;
  bool plainText = true;
  std::u16string face;
  uint32_t codePage = 0;
  uint8_t charSet = 0;

  bool HasRect() const { return !(rect[0] == 0 && rect[1] == 0 && rect[2] == -1 && rect[3] == -1); }
  // The conversions of the analysis pass.
  void Analyse(CPDFDC& dc);
  // False only when no font can be selected.
  bool Draw(CPDFDC& dc);

private:
  // Where the run goes: its text matrix (text space to logical units), advances and size.
  struct CPlacement {
    CPdfPoint at;
    CXForm m{};
    std::vector<double> advances;
    double size = 0, total = 0, cos = 1, sin = 0, flip = 1;
    bool centre = false, right = false;
  };
  void WidenNarrow(uint32_t codePage);
  CPlacement Place(CPDFDC& dc, const CFontObject& font) const;
  // The box of the glyphs' ink on the page, where it is known.
  std::optional<std::array<double, 4>> InkOnPage(CPDFDC& dc, const CFontObject& font) const;
  void DrawOutput(CPDFDC& dc, CFontObject& font);
  bool m_analysed = false;
};

class CEmfExtTextOutRecord : public CEmfRecord {
public:
  CEmfExtTextOutRecord(uint32_t type, std::vector<CEmfText> runs) : CEmfRecord(type), m_runs(std::move(runs)) {}
  bool Play(CPDFDC& dc, const CEmfRecord* next) override;
  bool KeepsTextOpen() const override { return true; }
  const std::vector<CEmfText>& Runs() const { return m_runs; }

private:
  std::vector<CEmfText> m_runs;
};
