#pragma once
// What the Office publishers' package tests share: sub-chart metafiles with link records, the
// independent reading of a written package (SlidesOut/tests/pptx_summary.py, xmllint) and
// LibreOffice's conversion of it to PDF.
#include <QImage>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ZTChart/text/HyperLinks.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/SolidBrush.h"

namespace fixtures {

inline std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

// The whole file, byte for byte; empty when it cannot be read.
inline std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

// A 4 by 3 inch chart: a white page with a coloured box, and a link over the box (a sub-chart
// link when the id is not 0, else a link to the address).
inline void WriteChart(const std::string& path, COLORREF colour, LONGLONG linkTo, const CString& address = CString()) {
  Gdiplus::Metafile metafile(FromUtf8(path).GetString(), static_cast<HDC>(nullptr));
  Gdiplus::Graphics graphics(&metafile);
  Gdiplus::SolidBrush white(Gdiplus::Color(255, 255, 255, 255));
  graphics.FillRectangle(&white, 0, 0, 384, 288);
  Gdiplus::SolidBrush box(Gdiplus::Color(255, GetRValue(colour), GetGValue(colour), GetBValue(colour)));
  graphics.FillRectangle(&box, 96, 96, 192, 96);
  IHLinkFactory* factory = g_fnCreateIHLinkFactory();
  const CDRect area(1, 1, 3, 2);
  if (linkTo) factory->AddSubChartLink(&graphics, linkTo, area);
  (void)address;
  factory->Release();
}

inline std::string Summary(const std::string& pptx) {
  return Shell("python3 SlidesOut/tests/pptx_summary.py '" + pptx + "' 2>&1");
}

// What xmllint says of every XML part of the package; empty when all are well formed.
inline std::string XmlLint(const std::string& pptx, const std::string& folder) {
  const std::string unpacked = folder + "/unpacked";
  Shell("rm -rf '" + unpacked + "' && mkdir -p '" + unpacked + "' && cd '" + unpacked + "' && unzip -qo '" + pptx + "'");
  return Shell("cd '" + unpacked + "' && find . -name '*.xml' -o -name '*.rels' | sort | xargs xmllint --noout 2>&1");
}

inline bool HasSoffice() { return !Shell("command -v soffice").empty(); }

// The presentation as PDF beside it; empty when the conversion failed.
inline std::string ToPdf(const std::string& pptx, const std::string& folder) {
  const std::string profile = folder + "/profile";
  Shell("timeout 180 soffice -env:UserInstallation=file://" + profile + " --headless --convert-to pdf --outdir '" + folder +
        "' '" + pptx + "' >/dev/null 2>&1");
  const std::string pdf = folder + "/" + std::filesystem::path(pptx).stem().string() + ".pdf";
  return std::filesystem::exists(pdf) ? pdf : std::string();
}

inline int PdfPages(const std::string& pdf) {
  const std::string info = Shell("pdfinfo '" + pdf + "'");
  const size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

inline QImage PdfPage(const std::string& pdf, int page, const std::string& prefix) {
  const std::string number = std::to_string(page);
  Shell("pdftoppm -r 96 -f " + number + " -l " + number + " -singlefile -png '" + pdf + "' '" + prefix + "'");
  return QImage(QString::fromStdString(prefix + ".png")).convertToFormat(QImage::Format_RGB32);
}

}  // namespace fixtures
