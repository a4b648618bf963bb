// The chart's export operations: a whole chart as an enhanced metafile, a Windows metafile or a
// raster picture, of this chart or of a fresh chart of a sub-chart, drawn by the chart exporter.
#include <memory>
#include <vector>

#include "ImgKit/CXImgConverter.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "ZTChart/elements/chart/ChartExporter.h"
#include "ZTChart/text/FontEnumerator.h"
#include "platform/gdi/Metafile.h"

namespace {

// The image type a picture file type is encoded with; IMG_UNKNOWN for any other type.
EImgType PictureImageType(EFileType type) {
  switch (type) {
    case eflJpeg: return IMG_JPEG;
    case eflBmp: return IMG_BMP;
    case eflGif: return IMG_GIF;
    case eflTiff: return IMG_TIFF;
    case eflPng: return IMG_PNG;
    default: return IMG_UNKNOWN;
  }
}

std::unique_ptr<CZTChart> MakeChart(XChSubChart* subChart, const CZTChartAttr* attributes) {
  auto chart = std::make_unique<CZTChart>(subChart, attributes);
  chart->Init(nullptr, nullptr);
  return chart;
}

}  // namespace

HENHMETAFILE CZTChart::RenderToMetaFile(bool background, bool wmf) {
  return CChartExporter(*this).RecordMetafile(background, wmf);
}

bool CZTChart::SaveAsMetafile(const WCHAR* path, bool background, IElementView* view, CDSize* size, EPageFile file) {
  return CChartExporter(*this).SaveMetafile(path, background, view, size, file == EPageFile::kScratch);
}

HMETAFILE CZTChart::RenderToWMF(bool background) { return ConvertToWMF(RenderToMetaFile(background, true)); }

HMETAFILE CZTChart::ConvertToWMF(HENHMETAFILE emf) {
  if (!emf) return nullptr;
  // Each text's charset comment gives the next font its character set, so the script survives.
  CMetafileCharsetFix::Apply(emf->bytes);
  constexpr int32_t kFlags = Gdiplus::EmfToWmfBitsFlagsEmbedEmf | Gdiplus::EmfToWmfBitsFlagsNoXORClip;
  const UINT bytes = Gdiplus::Metafile::EmfToWmfBits(emf, 0, nullptr, 8, kFlags);
  std::vector<BYTE> bits(bytes);
  HMETAFILE wmf = nullptr;
  if (bytes && Gdiplus::Metafile::EmfToWmfBits(emf, bytes, bits.data(), 8, kFlags) == bytes)
    wmf = SetMetaFileBitsEx(bytes, bits.data());
  DeleteEnhMetaFile(emf);
  return wmf;
}

bool CZTChart::SaveAsWMF(const WCHAR* path, bool background) {
  if (!path || !*path) return false;
  HMETAFILE wmf = RenderToWMF(background);
  if (!wmf) return false;
  HMETAFILE copy = CopyMetaFileW(wmf, path);
  DeleteMetaFile(wmf);
  if (!copy) return false;
  DeleteMetaFile(copy);
  return true;
}

bool CZTChart::SavePicture(const WCHAR* path, UINT width, UINT height, EImgType type) {
  return CChartExporter(*this).SavePicture(path, width, height, type);
}

bool CZTChart::CreatePicture(const WCHAR* path, XChSubChart* subChart, EFileType type, bool background,
                             const CZTChartAttr* attributes, CDSize* size, double* ratio, UINT rasterLimit) {
  Gdiplus::CLSID encoder;
  const EImgType image = PictureImageType(type);
  if (!path || !*path || !subChart || image == IMG_UNKNOWN || !CXImgConverter::getEncoderCLSID(image, encoder))
    return false;
  std::unique_ptr<CZTChart> chart = MakeChart(subChart, attributes);
  const bool saved = CChartExporter(*chart).SaveRasterPicture(path, background, rasterLimit, image);
  if (size) *size = chart->GetSizeWithMargins();
  if (ratio) *ratio = chart->GetBoxRatio(false);
  return saved;
}

bool CZTChart::CreateMetafile(const WCHAR* path, XChSubChart* subChart, bool background,
                              const CZTChartAttr* attributes, CDSize* size, double* ratio,
                              const CDataInterfaceHolder& holder) {
  if (!subChart) return false;
  CZTChartAttr own = attributes ? *attributes : CZTChartAttr();
  own.waitLinkImages = true;
  std::unique_ptr<CZTChart> chart = MakeChart(subChart, &own);
  CDSize written;
  const bool saved = chart->SaveAsMetafile(path, background, nullptr, &written);
  if (size) *size = written;
  if (ratio) *ratio = chart->GetBoxRatio(false);
  if (holder) chart->tellHeaderBands(holder);
  return saved;
}

bool CZTChart::CreateMPMetafile(const WCHAR* path, XChSubChart* subChart, const CDRect& page, bool background) {
  if (!path || !*path || !subChart) return false;
  CZTChartAttr attributes;
  attributes.waitLinkImages = true;
  attributes.enableViewMargins = false;
  std::unique_ptr<CZTChart> chart = MakeChart(subChart, &attributes);
  if (chart->GetFreeMPObjList().IsEmpty()) return false;
  chart->MPOLayout(&page);
  return CChartExporter(*chart).SaveMPMetafile(path, page, background);
}
