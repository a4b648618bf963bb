// The small pictures that stand for charts and box designs: the preview a project file stores (a
// Windows metafile, or an 8-bit BMP when the metafile does not fit the caller's buffer), template
// thumbnails made from stored previews, the file dialog's preview bitmap, and a box design drawn
// into a dialog's rectangle.
#include "ZTChart/elements/chart/ChartPreviews.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>

#include "VLZtxx/files/ProjectFiles.h"
#include "VLZtxx/utils/DefaultStyles.h"
#include "ZTChart/elements/chart/CViewInfo.h"
#include "ZTChart/elements/chart/CZTChart.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/Pen.h"
#include "platform/gdi/SolidBrush.h"
#include "vlx/XBacking.h"
#include "vlx/XChDesign.h"
#include "vlx/XIFHolder.h"

namespace {

constexpr UINT kBmpHeaders = 14 + 40 + 256 * 4;
constexpr BYTE kWhiteIndex = 255;
constexpr int kDialogSide = 176;
constexpr COLORREF kWhite = 0xFFFFFF;

// The fixed palette of stored BMP previews: greys, with a 6 x 6 x 6 colour cube over the first
// 216 entries whose green and blue steps are swapped in the index.
struct PaletteEntry {
  BYTE red, green, blue;
};
const std::array<PaletteEntry, 256>& PreviewPalette() {
  static const auto palette = [] {
    std::array<PaletteEntry, 256> entries{};
    for (int i = 0; i < 256; ++i) entries[i] = {BYTE(i), BYTE(i), BYTE(i)};
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) entries[36 * r + 6 * g + b] = {BYTE(51 * r), BYTE(51 * b), BYTE(51 * g)};
    return entries;
  }();
  return palette;
}

int Distance(const PaletteEntry& entry, int red, int green, int blue) {
  const int dr = entry.red - red, dg = entry.green - green, db = entry.blue - blue;
  return dr * dr + dg * dg + db * db;
}

// The nearest palette entry: the nearest cube colour or the nearest of the greys above the cube,
// a grey winning a tie so that white stays the background's index.
BYTE NearestIndex(int red, int green, int blue) {
  const auto step = [](int channel) { return (channel + 25) / 51; };
  const int cube = 36 * step(red) + 6 * step(blue) + step(green);
  const int grey = std::clamp((red + green + blue + 1) / 3, 216, 255);
  const auto& palette = PreviewPalette();
  return BYTE(Distance(palette[grey], red, green, blue) <= Distance(palette[cube], red, green, blue) ? grey : cube);
}

void PutWord(BYTE* at, uint16_t value) { at[0] = BYTE(value), at[1] = BYTE(value >> 8); }
void PutLong(BYTE* at, uint32_t value) {
  for (int i = 0; i < 4; ++i) at[i] = BYTE(value >> (8 * i));
}

UINT BmpStride(int width) { return UINT(width + 3) & ~3u; }

// The file and info headers and the palette of a bottom-up 8-bit BMP.
void WriteBmpHeaders(BYTE* out, int width, int height) {
  const UINT image = BmpStride(width) * UINT(height);
  std::memset(out, 0, kBmpHeaders);
  PutWord(out, 0x4D42);
  PutLong(out + 2, kBmpHeaders + image);
  PutLong(out + 10, kBmpHeaders);
  PutLong(out + 14, 40);
  PutLong(out + 18, uint32_t(width));
  PutLong(out + 22, uint32_t(height));
  PutWord(out + 26, 1);
  PutWord(out + 28, 8);
  PutLong(out + 34, image);
  PutLong(out + 46, 256);
  PutLong(out + 50, 256);
  BYTE* entry = out + 54;
  for (const PaletteEntry& colour : PreviewPalette()) {
    entry[0] = colour.blue, entry[1] = colour.green, entry[2] = colour.red;
    entry += 4;
  }
}

// The metafile drawn at exactly width x height on white, as palette indexes, bottom row first.
bool WriteBmpPixels(Gdiplus::Metafile& metafile, int width, int height, BYTE* out) {
  const UINT stride = BmpStride(width);
  std::memset(out, kWhiteIndex, size_t(stride) * UINT(height));
  std::unique_ptr<Gdiplus::Image> thumbnail(metafile.GetThumbnailImage(UINT(width), UINT(height)));
  if (!thumbnail) return false;
  Gdiplus::Bitmap pixels(width, height);
  {
    Gdiplus::Graphics g(&pixels);
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFF, 0xFF, 0xFF, 0xFF));
    g.FillRectangle(&white, Gdiplus::RectF(0, 0, Gdiplus::REAL(width), Gdiplus::REAL(height)));
    g.DrawImage(thumbnail.get(), Gdiplus::RectF(0, 0, Gdiplus::REAL(width), Gdiplus::REAL(height)));
  }
  for (int y = 0; y < height; ++y) {
    BYTE* row = out + size_t(height - 1 - y) * stride;
    for (int x = 0; x < width; ++x) {
      Gdiplus::Color colour;
      pixels.GetPixel(x, y, &colour);
      row[x] = NearestIndex(colour.GetR(), colour.GetG(), colour.GetB());
    }
  }
  return true;
}

// A box design's sample box, laid out alone, without a chart or a parent.
struct CDesignSample {
  XPtr<XChPosition> position;
  std::unique_ptr<CZTBox> box;
};

std::optional<CDesignSample> LaidOutSample(XChBoxDesign* design) {
  CDesignSample sample;
  if (!design || !design->GetAsPosition(&sample.position) || !sample.position) return std::nullopt;
  // The level only chooses per-level sizes, which a box without a chart does not have.
  sample.box = std::make_unique<CZTBox>(nullptr, nullptr, sample.position.get(), 1);
  sample.box->Layout(nullptr);
  return sample;
}

// A box design drawn alone, shadows first.
HENHMETAFILE RecordBoxDesign(XChBoxDesign* design) {
  const std::optional<CDesignSample> sample = LaidOutSample(design);
  if (!sample) return nullptr;
  CZTBox& box = *sample->box;
  const CDRect frame = box.GetDrawRect();
  Gdiplus::Metafile metafile(nullptr, Gdiplus::EmfTypeEmfOnly);
  {
    Gdiplus::Graphics g(&metafile);
    g.SetPageUnit(Gdiplus::UnitInch);
    g.SetClip(Gdiplus::RectF(Gdiplus::REAL(frame.left), Gdiplus::REAL(frame.top), Gdiplus::REAL(frame.Width()),
                             Gdiplus::REAL(frame.Height())));
    Gdiplus::SolidBrush white(Gdiplus::Color(0xFF, 0xFF, 0xFF, 0xFF));
    constexpr Gdiplus::REAL kMark = 0.001f;
    g.FillRectangle(&white, Gdiplus::REAL(frame.left), Gdiplus::REAL(frame.top), kMark, kMark);
    g.FillRectangle(&white, Gdiplus::REAL(frame.right - kMark), Gdiplus::REAL(frame.bottom - kMark), kMark, kMark);
    CViewInfo vi(1.0, nullptr);
    vi.SetDCMetafile(true, false);
    vi.SetPenExtentClip(true);
    vi.SetRenderLayer(ezrlShadows);
    box.Render(&g, &vi);
    vi.SetRenderLayer(ezrlBoxes);
    box.Render(&g, &vi);
  }
  return metafile.GetHENHMETAFILE();
}

// The whole sub-chart; templates leave out what their pictures do not need.
HENHMETAFILE RecordSubChart(XChSubChart* subChart) {
  CZTChartAttr attributes;
  XProject* project = XGetProject(subChart);
  XVersion* version = project ? project->GetVersion() : nullptr;
  const LONG kind = version ? version->GetTemplateKind() : -1;
  if (kind == ettDesign) {
    attributes.ignoreCollapsed = true;
    attributes.value = 3;
  }
  if (kind == ettDesign || kind == ettBranch)
    attributes.removeTitle = attributes.removeSpaces = attributes.removeHeadersFooters = true;
  CZTChart chart(subChart, &attributes);
  chart.Init(nullptr, nullptr);
  return chart.RenderToMetaFile(true, false);
}

HENHMETAFILE RecordPreview(vlx::XObj* object) {
  if (auto* design = dynamic_cast<XChBoxDesign*>(object)) return RecordBoxDesign(design);
  if (auto* subChart = dynamic_cast<XChSubChart*>(object)) return RecordSubChart(subChart);
  return nullptr;
}

// The picture fitted into the box, keeping its aspect.
void FitBmp(const Gdiplus::Metafile& metafile, int& width, int& height) {
  const long long pictureWidth = std::max<UINT>(metafile.GetWidth(), 1),
                  pictureHeight = std::max<UINT>(metafile.GetHeight(), 1);
  const long long fitted = width * pictureHeight / pictureWidth;
  if (fitted > height)
    width = int(height * pictureWidth / pictureHeight);
  else
    height = int(fitted);
}

// Unless the buffer is too small even for the BMP; width and height then tell its size.
int WriteBmpPreview(Gdiplus::Metafile& metafile, BYTE* buffer, LONG& size, int& width, int& height) {
  FitBmp(metafile, width, height);
  if (width <= 0 || height <= 0) return IMG_UNKNOWN;
  const uint64_t total = kBmpHeaders + uint64_t(BmpStride(width)) * uint64_t(height);
  if (!buffer || size < 0 || total > uint64_t(size)) return IMG_UNKNOWN;
  WriteBmpHeaders(buffer, width, height);
  if (!WriteBmpPixels(metafile, width, height, buffer + kBmpHeaders)) return IMG_UNKNOWN;
  size = LONG(total);
  return IMG_BMP;
}

struct ThumbnailSource {
  LONG templateType = ettNone;
  CProjectFileInfo::Preview preview;
};

LONG TemplateTypeOf(const CProjectFileInfo& info) {
  const LONG fileType = info.fileType & 0xFFFF;
  const bool isTemplate =
      fileType == eflTemplate4 || fileType == eflTemplate5 || fileType == eflTemplate6 || fileType == eflTemplate7;
  return isTemplate ? int16_t(info.fileType >> 16) : LONG(ettNone);
}

// A branch template opened through the engine draws its sample; anything else tells what it stores.
bool ReadThumbnailSource(XIFHolder* holder, const WCHAR* path, ETemplateType type, bool open, ThumbnailSource& source) {
  CProjectFileInfo info;
  if (type == ettBranch && open) {
    XPtr<XProject> project;
    if (XOpenProjectFile(&project, holder, path, eflByExtension, ettNone) != 0 || !project) return false;
    constexpr DWORD kFreshPreview = 0x10;
    project->GetInfo(info, CProjectFileInfo::kMaskPreview | kFreshPreview);
  } else if (XGetProjectFileInfo(&info, path, CProjectFileInfo::kMaskPreview) != 0) {
    return false;
  }
  source.templateType = TemplateTypeOf(info);
  source.preview = std::move(info.preview);
  return true;
}

std::unique_ptr<Gdiplus::Image> LoadImage(const std::vector<BYTE>& bytes) {
  if (bytes.empty()) return nullptr;
  IStream* stream = CMemoryStream::Create(bytes);
  std::unique_ptr<Gdiplus::Image> image(Gdiplus::Image::FromStream(stream));
  stream->Release();
  if (!image || image->GetLastStatus() != Gdiplus::Ok || !image->GetWidth() || !image->GetHeight()) return nullptr;
  return image;
}

// Box templates keep their aspect (each side at least a third of the box's smaller side); every
// other template fills the box.
CSize ThumbnailSize(ETemplateType type, const CSize& box, const CProjectFileInfo::Preview& preview) {
  if (type != ettBox || !preview.width || !preview.height) return box;
  const long long w = preview.width, h = preview.height;
  CSize size(box.cx, int(box.cx * h / w));
  if (size.cy > box.cy) size = CSize(int(box.cy * w / h), box.cy);
  const int least = std::min(box.cx, box.cy) / 3;
  return CSize(std::max(size.cx, least), std::max(size.cy, least));
}

COLORREF TemplatesBackground(XIFHolder* holder) {
  XBacking* backing = holder ? holder->getBacking() : nullptr;
  return backing ? backing->GetTemplatesBkColor() : kWhite;
}

// A screen bitmap of the size filled with the colour; the drawing receives a graphics on it.
template <class Draw>
CBitmap* PaintBitmap(const CSize& size, COLORREF background, Draw draw) {
  CDC dc(nullptr);
  auto bitmap = std::make_unique<CBitmap>();
  if (!dc.CreateCompatibleDC(nullptr) || !bitmap->CreateCompatibleBitmap(&dc, size.cx, size.cy)) return nullptr;
  dc.SelectObject(bitmap.get());
  {
    Gdiplus::Graphics g(&dc);
    Gdiplus::Color colour;
    colour.SetFromCOLORREF(background);
    Gdiplus::SolidBrush fill(colour);
    g.FillRectangle(&fill, Gdiplus::RectF(0, 0, Gdiplus::REAL(size.cx), Gdiplus::REAL(size.cy)));
    draw(g);
  }
  return bitmap.release();
}

}  // namespace

int CZTChart::createPreview(void* buffer, LONG& size, int& width, int& height, vlx::XObj* object) {
  const std::unique_ptr<HENHMETAFILE__, decltype(&DeleteEnhMetaFile)> recorded(object ? RecordPreview(object) : nullptr,
                                                                               &DeleteEnhMetaFile);
  HENHMETAFILE emf = recorded.get();
  if (!emf) return IMG_UNKNOWN;
  Gdiplus::Metafile metafile(emf);
  constexpr int32_t kMapMode = 8;  // MM_ANISOTROPIC
  const UINT wmfSize = Gdiplus::Metafile::EmfToWmfBits(emf, 0, nullptr, kMapMode, Gdiplus::EmfToWmfBitsFlagsEmbedEmf);
  if (!wmfSize) return IMG_UNKNOWN;
  BYTE* target = static_cast<BYTE*>(buffer);
  if (size == 0) {
    // Without a place for the new buffer's address only the size is told.
    target = buffer ? static_cast<BYTE*>(std::malloc(wmfSize)) : nullptr;
    if (buffer && !target) return IMG_UNKNOWN;
    if (buffer) *static_cast<BYTE**>(buffer) = target;
    size = LONG(wmfSize);
  }
  if (size > 0 && wmfSize <= UINT(size)) {
    width = int(metafile.GetWidth());
    height = int(metafile.GetHeight());
    size = LONG(wmfSize);
    if (target &&
        Gdiplus::Metafile::EmfToWmfBits(emf, wmfSize, target, kMapMode, Gdiplus::EmfToWmfBitsFlagsEmbedEmf) != wmfSize)
      return IMG_UNKNOWN;
    return IMG_WMF;
  }
  return WriteBmpPreview(metafile, target, size, width, height);
}

void CZTChart::DrawBoxDesign(CDC* dc, CRect& rect, XChBoxDesign* design) {
  if (!dc) return;
  if (const std::optional<CDesignSample> sample = LaidOutSample(design)) sample->box->DrawPreview(dc, rect);
}

CBitmap* CZTChart::createThumbnail(XIFHolder* holder, const WCHAR* path, ETemplateType type, CSize box, bool open) {
  try {
    ThumbnailSource source;
    if (!path || !*path || box.cx <= 0 || box.cy <= 0 || !ReadThumbnailSource(holder, path, type, open, source))
      return nullptr;
    if (source.templateType != type || source.preview.bytes.empty()) return nullptr;
    const CSize size = ThumbnailSize(type, box, source.preview);
    std::unique_ptr<Gdiplus::Image> image = LoadImage(source.preview.bytes);
    std::unique_ptr<Gdiplus::Image> thumbnail(image ? image->GetThumbnailImage(UINT(size.cx), UINT(size.cy)) : nullptr);
    if (!thumbnail) return nullptr;
    const int x = (box.cx - size.cx) / 2, y = type == ettBox ? 0 : (box.cy - size.cy) / 2;
    return PaintBitmap(box, TemplatesBackground(holder), [&](Gdiplus::Graphics& g) {
      g.DrawImage(thumbnail.get(),
                  Gdiplus::RectF(Gdiplus::REAL(x), Gdiplus::REAL(y), Gdiplus::REAL(size.cx), Gdiplus::REAL(size.cy)));
      if (type == ettBox) return;
      Gdiplus::Pen frame(Gdiplus::Color(0xFF, 0, 0, 0), 1.0f);
      g.DrawRectangle(&frame, Gdiplus::RectF(Gdiplus::REAL(x), Gdiplus::REAL(y), Gdiplus::REAL(size.cx - 1),
                                             Gdiplus::REAL(size.cy - 1)));
    });
  } catch (...) {
    return nullptr;
  }
}

CBitmap* ExCreatePreviewBitmapOnHGlobal(const std::vector<BYTE>& block) {
  std::unique_ptr<Gdiplus::Image> image = LoadImage(block);
  if (!image) return nullptr;
  const double width = image->GetWidth(), height = image->GetHeight();
  CSize size{int(width), int(height)};
  if (width > kDialogSide || height > kDialogSide) {
    const double scale = std::min(kDialogSide / width, kDialogSide / height);
    size = CSize{int(width * scale + 0.5), int(height * scale + 0.5)};
  }
  return PaintBitmap(size, kWhite, [&](Gdiplus::Graphics& g) {
    g.DrawImage(image.get(), Gdiplus::RectF(0, 0, Gdiplus::REAL(size.cx + 1), Gdiplus::REAL(size.cy + 1)));
  });
}
