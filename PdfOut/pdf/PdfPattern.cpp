#include "pdf/PdfPattern.h"

#include <cstdlib>

#include "pdf/PdfDocument.h"
#include "pdf/PdfImage.h"

namespace {

std::string Line(int x0, int y0, int x1, int y1) {
  return std::to_string(x0) + " " + std::to_string(y0) + " m " + std::to_string(x1) + " " + std::to_string(y1) + " l h\n";
}

// The hatch lines of one 32 x 32 cell.
std::string HatchLines(uint32_t style) {
  std::string out;
  if (style == 0 || style == 4)
    for (int o = 0; o < 32; o += 8) out += Line(0, o, 32, o);
  if (style == 1 || style == 4)
    for (int o = 0; o < 32; o += 8) out += Line(o, 0, o, 32);
  if (style == 2 || style == 5)
    for (int o = 0; o <= 56; o += 8) out += Line(o, 0, o - 32, 32);
  if (style == 3 || style == 5)
    for (int o = -32; o <= 24; o += 8) out += Line(o, 0, o + 32, 32);
  return out;
}

}  // namespace

CPdfHatchPattern::CPdfHatchPattern(CPdfHolder* holder, CPdfObj* extGState, uint32_t style, int32_t originX,
                                   int32_t originY, bool compress)
    : CPdfStreamedObj(holder, "Pattern", nullptr, false),
      m_extGState(extGState),
      m_style(style % 6),
      m_x(Offset(originX)),
      m_y(Offset(originY)) {
  MakeIndirect();
  if (compress) SetFlate(false, false, 4096);
}

int CPdfHatchPattern::Offset(int32_t origin) {
  const int64_t o = origin;
  return int(o >= 0 ? o % 8 : 8 - (-o % 8));
}

uint32_t CPdfHatchPattern::Key(uint32_t style, int32_t originX, int32_t originY) {
  return (style % 6) | uint32_t(Offset(originX)) << 16 | uint32_t(Offset(originY)) << 24;
}

void CPdfHatchPattern::WriteEntries(std::string& out) {
  CPdfStreamedObj::WriteEntries(out);
  out += "/PatternType 1/PaintType 2/TilingType 1\n/BBox[" + std::to_string(m_x - 1) + " " + std::to_string(m_y - 1) +
         " " + std::to_string(m_x + 33) + " " + std::to_string(m_y + 33) + "]/XStep 32/YStep 32\n" +
         "/Resources<</ProcSet[/PDF]/ExtGState<</G1 " + m_extGState->Ref() + ">> >>\n";
}

void CPdfHatchPattern::WriteData() {
  const std::string content = "/G1 gs[]0 d 1 0 0 1 " + std::to_string(m_x) + " " + std::to_string(m_y) + " cm\n" +
                              HatchLines(m_style) + "f\n";
  WriteFiltered(content.data(), content.size(), true);
}

CPdfImagePattern::CPdfImagePattern(CPdfHolder* holder, CPdfObj* extGState, CPdfImage* image, int32_t width,
                                   int32_t height, bool topDown, int32_t originX, int32_t originY, bool compress)
    : CPdfStreamedObj(holder, "Pattern", nullptr, true),
      m_width(std::abs(width)),
      m_height(std::abs(height)),
      m_topDown(topDown),
      m_x(Phase(originX, m_width)),
      m_y(Phase(originY, m_height)) {
  MakeIndirect();
  CPdfResources* resources = Resources();
  m_state = resources->FindOrAddResource(CPdfResources::ExtGState, extGState);
  m_image = image->GetResourceName(resources);
  if (compress) SetFlate(false, false, 4096);
}

int CPdfImagePattern::Phase(int32_t origin, int32_t size) {
  if (size <= 0) return 0;
  const int64_t o = origin;
  return int(o >= 0 ? o % size : size - (-o % size));
}

void CPdfImagePattern::WriteEntries(std::string& out) {
  CPdfStreamedObj::WriteEntries(out);
  out += "/PatternType 1/PaintType 1/TilingType 1\n/BBox[" + std::to_string(m_x - 1) + " " + std::to_string(m_y - 1) +
         " " + std::to_string(m_x + m_width + 1) + " " + std::to_string(m_y + m_height + 1) +
         "]/XStep " + std::to_string(m_width) + "/YStep " + std::to_string(m_height);
}

void CPdfImagePattern::WriteData() {
  // An image's first row is its top; the pattern's space runs up the page, so a bitmap stored
  // bottom row first is turned over to stand upright.
  const double h = m_topDown ? m_height : -m_height, y = m_topDown ? m_y : m_y + m_height;
  const std::string content = "/" + m_state + " gs\n" + FormatReal(m_width, 6) + " 0 0 " + FormatReal(h, 6) + " " +
                              FormatReal(m_x, 6) + " " + FormatReal(y, 6) + " cm\n/" + m_image + " Do\n";
  WriteFiltered(content.data(), content.size(), true);
}
