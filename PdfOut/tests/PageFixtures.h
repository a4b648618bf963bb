#pragma once
// Pages drawn through the chart library's metafile recorder, and what a PDF file holds.
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "dc/PDFDC.h"
#include "platform/ByteIO.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/Graphics.h"

// A page of 100 x 50 mm drawn by `draw` in pixels of the screen reference.
inline std::vector<uint8_t> RecordPage(const std::function<void(Gdiplus::Graphics&)>& draw) {
  const RECTL frame{0, 0, 10000, 5000};
  CEmfRecorder recorder(CEmfRecorder::ScreenReference(), &frame);
  {
    Gdiplus::Graphics g(&recorder);
    draw(g);
  }
  return recorder.Finish();
}

// The content operators of the only page, written without compression.
inline std::string PageContent(const std::vector<uint8_t>& emf, std::string* file = nullptr, int colorMode = 0,
                               int fontEmbedding = 1) {
  CPDFDC dc;
  dc.Options().compress = false;
  dc.Options().colorMode = colorMode;
  dc.Options().fontEmbedding = fontEmbedding;
  if (!dc.AddMetafileBytes(emf, nullptr)) return "(not loaded)";
  const std::string pdf = dc.SaveToBytes();
  if (file) *file = pdf;
  const size_t contents = pdf.find("/Contents ");
  const size_t number = std::stoul(pdf.substr(contents + 10));
  const size_t object = pdf.find("\n" + std::to_string(number) + " 0 obj\n");
  const size_t start = pdf.find("stream\n", object) + 7;
  return pdf.substr(start, pdf.find("endstream", start) - start);
}

// The operators after the page prologue, up to the closing of the page's levels.
inline std::string Drawing(const std::string& content) {
  const size_t start = content.find("q\nq\n");
  const size_t end = content.rfind("%%EOF\n");
  if (start == std::string::npos || end == std::string::npos) return content;
  return content.substr(start + 4, end - start - 4);
}

// A metafile written record by record: a page of 100 x 50 mm on a device of 10 pixels per mm.
class CEmfBuilder {
public:
  explicit CEmfBuilder(uint16_t handles = 4) : m_handles(handles) {}
  CEmfBuilder& Record(uint32_t type, std::initializer_list<uint32_t> fields) {
    return Record(type, std::vector<uint32_t>(fields));
  }
  CEmfBuilder& Record(uint32_t type, const std::vector<uint32_t>& fields) {
    m_records.U32(type);
    m_records.U32(uint32_t(8 + 4 * fields.size()));
    for (uint32_t f : fields) m_records.U32(f);
    ++m_count;
    return *this;
  }
  static uint32_t F(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, 4);
    return bits;
  }
  static uint32_t I(int32_t v) { return uint32_t(v); }
  std::vector<uint8_t> Bytes() const {
    CByteWriter out;
    out.U32(1);
    out.U32(108);
    for (int32_t v : {0, 0, 999, 499, 0, 0, 9999, 4999}) out.I32(v);
    out.U32(0x464D4520);
    out.U32(0x10000);
    out.U32(uint32_t(108 + m_records.Size() + 20));
    out.U32(m_count + 2);
    out.U16(m_handles);
    out.U16(0);
    for (uint32_t v : {0u, 0u, 0u, 1000u, 500u, 100u, 50u, 0u, 0u, 0u, 100000u, 50000u}) out.U32(v);
    out.Bytes(m_records.Data().data(), m_records.Size());
    for (uint32_t v : {14u, 20u, 0u, 16u, 20u}) out.U32(v);
    return out.Data();
  }

private:
  uint16_t m_handles;
  CByteWriter m_records;
  uint32_t m_count = 0;
};
