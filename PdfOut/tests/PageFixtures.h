#pragma once
// Pages drawn through the chart library's metafile recorder, and what a PDF file holds.
#include <functional>
#include <string>
#include <vector>

#include "dc/PDFDC.h"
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
inline std::string PageContent(const std::vector<uint8_t>& emf, std::string* file = nullptr) {
  CPDFDC dc(nullptr);
  dc.Options().compress = false;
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
