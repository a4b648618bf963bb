// Any project stream that opens builds, lays out and draws its first chart without fault: the
// chart is recorded into a metafile and that is rasterised small.
#include <cstdint>
#include <memory>

#include "FuzzFileHost.h"
#include "FuzzQt.h"
#include "FuzzSupport.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/gdi/Image.h"
#include "platform/gdi/Metafile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  EnsureQtApplication();
  IStream* stream = CMemoryStream::Create(std::vector<BYTE>(data, data + size));
  CStreamReadBytes source(stream);
  stream->Release();
  CFuzzFileHost host;
  XPtr<XProject> project;
  if (XOpenProject(&project, &host, &source, eflAny, u".ztx") != 0 || !project) return 0;
  XPtr<XChSubChart> subChart;
  if (!project->GetFirstSubChart(&subChart) || !subChart) return 0;
  CZTChart chart(subChart);
  chart.Init(nullptr, nullptr);
  HENHMETAFILE emf = chart.RenderToMetaFile(true, false);
  if (!emf) return 0;
  Gdiplus::Metafile metafile(emf, TRUE);
  std::unique_ptr<Gdiplus::Image> small(metafile.GetThumbnailImage(48, 32));
  return 0;
}
