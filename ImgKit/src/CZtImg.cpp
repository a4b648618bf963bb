#include "CZtImg.h"

#include <cmath>

#include "CZtImgMgr.h"
#include "ImgFit.h"
#include "ImgKit/CXImgConverter.h"
#include "ImgPlaceholders.h"
#include "ImgThumbnail.h"
#include "StreamBytes.h"
#include "platform/ResModule.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/Graphics.h"
#include "platform/gdi/SolidBrush.h"
#include "platform/gdi/TextureBrush.h"

namespace {

using Gdiplus::REAL;
using Gdiplus::RectF;

constexpr double kDefaultWidth = 20.0 / 72, kDefaultHeight = 25.0 / 72;

bool IsZero(double value) { return std::fabs(value) <= 0.000001; }

bool HasBackground(const XImgPictureStyle& style) {
  return (style.members & XImgPictureStyle::kColorSet) && style.color != 0xFF000000;
}

Gdiplus::Color Opaque(COLORREF color, BYTE alpha = 255) {
  return Gdiplus::Color(alpha, GetRValue(color), GetGValue(color), GetBValue(color));
}

RectF ToRectF(const CRect& r, double unitX = 1, double unitY = 1) {
  return RectF(REAL(r.left / unitX), REAL(r.top / unitY), REAL(r.Width() / unitX), REAL(r.Height() / unitY));
}

int BitsOf(Gdiplus::PixelFormat format, int unchanged) {
  switch (format) {
    case Gdiplus::PixelFormat1bppIndexed: return 1;
    case Gdiplus::PixelFormat4bppIndexed: return 4;
    case Gdiplus::PixelFormat8bppIndexed: return 8;
    case Gdiplus::PixelFormat16bppRGB555: case Gdiplus::PixelFormat16bppRGB565:
    case Gdiplus::PixelFormat16bppARGB1555: case Gdiplus::PixelFormat16bppGrayScale: return 16;
    case Gdiplus::PixelFormat24bppRGB: return 24;
    case Gdiplus::PixelFormat32bppRGB: case Gdiplus::PixelFormat32bppARGB: case Gdiplus::PixelFormat32bppPARGB: return 32;
    case Gdiplus::PixelFormat48bppRGB: return 48;
    case Gdiplus::PixelFormat64bppARGB: case Gdiplus::PixelFormat64bppPARGB: return 64;
    default: return unchanged;
  }
}

// Stretched into the target; with transparency through an alpha colour matrix.
void DrawPicture(Gdiplus::Graphics& graphics, Gdiplus::Image* picture, const RectF& target, float transparency) {
  if (IsZero(transparency)) {
    graphics.DrawImage(picture, target);
    return;
  }
  Gdiplus::ColorMatrix matrix = {};
  for (int i = 0; i < 5; ++i) matrix.m[i][i] = 1;
  matrix.m[3][3] = 1 - transparency;
  Gdiplus::ImageAttributes attributes;
  attributes.SetColorMatrix(&matrix);
  graphics.DrawImage(picture, target, 0, 0, REAL(picture->GetWidth()), REAL(picture->GetHeight()), Gdiplus::UnitPixel,
                     &attributes);
}

// The picture as it shows with the transparency, pixel for pixel.
std::unique_ptr<Gdiplus::Image> FadedCopy(Gdiplus::Image* picture, float transparency) {
  const auto width = int32_t(picture->GetWidth()), height = int32_t(picture->GetHeight());
  auto faded = std::make_unique<Gdiplus::Bitmap>(width, height);
  Gdiplus::Graphics graphics(faded.get());
  graphics.SetPageUnit(Gdiplus::UnitPixel);
  DrawPicture(graphics, picture, RectF(0, 0, REAL(width), REAL(height)), transparency);
  return faded;
}

}  // namespace

CZtImg* CZtImg::NewLocal(CZtImgMgr* mgr, const CString& path) {
  EImgType type = IMG_UNKNOWN;
  const bool convert = CXImgConverter::needLocalConv(path, type);
  CZtImg* image = new CZtImg(mgr, IMG_SOURCE_LOCAL, type, path);
  image->m_needsConversion = convert;
  if (!CXImgConverter::fileExist(path)) image->SetState(IMG_STATE_FAILED);
  return image;
}

CZtImg* CZtImg::NewURL(CZtImgMgr* mgr, const CString& url) {
  EImgType type = IMG_UNKNOWN;
  const bool convert = CXImgConverter::needURLConv(url, type);
  CZtImg* image = new CZtImg(mgr, IMG_SOURCE_URL, type, url);
  image->m_needsConversion = convert;
  image->SetState(IMG_STATE_PENDING);
  return image;
}

CZtImg* CZtImg::NewStream(CZtImgMgr* mgr, int streamId, EImgType type) {
  CZtImg* image = new CZtImg(mgr, IMG_SOURCE_STREAM, type, CString());
  image->m_streamId = image->m_sourceStreamId = streamId;
  if (type == IMG_PCX || type == IMG_TGA) {
    image->m_needsConversion = true;
    image->ConvertSourceStream();
  }
  return image;
}

// The converted copy replaces the source stream under its plain name; a source that the client
// keeps under its alternate name stays.
void CZtImg::ConvertSourceStream() {
  IZtStreamMgr* streams = m_mgr->getStreamMgr();
  IStream* source = streams->openStream(unsigned(m_sourceStreamId));
  int copyId = 0;
  IStream* copy = source ? streams->createStream(copyId, false) : nullptr;
  if (copy) {
    CXImgConverter converter;
    const bool converted = converter.doIStreamConv(source, copy, m_type);
    copy->Release();
    source->Release();
    source = nullptr;
    if (converted) {
      streams->deleteStream(unsigned(m_sourceStreamId), false);
      m_sourceStreamId = copyId;
    } else {
      streams->deleteStream(unsigned(copyId), false);
      SetState(IMG_STATE_FAILED);
    }
  }
  if (source) source->Release();
  m_needsConversion = false;
}

CZtImg::~CZtImg() {
  m_state = IMG_STATE_DESTROYED;
  if (m_mgr && m_mgr->getNotify()) m_mgr->getNotify()->notifyUpdated(this);
}

IZtImgMgr* CZtImg::getMgr() { return m_mgr; }

void CZtImg::commitState() {
  m_state = m_pendingState;
  if (m_mgr && m_mgr->getNotify()) m_mgr->getNotify()->notifyUpdated(this);
}

void CZtImg::getStatusText(CString& text) {
  text.Empty();
  if (m_lastStatus < 0 || m_lastStatus > 20) return;
  // Statuses 14 and 15 share one text.
  AfxLoadString(m_lastStatus == 15 ? 8017 : 8003 + m_lastStatus, text);
}

bool CZtImg::startDownload() {
  if (m_kind != IMG_SOURCE_URL || m_state != IMG_STATE_PENDING || !m_mgr) return false;
  return m_mgr->RequestDownload(this);
}

void CZtImg::cancelDownload() {
  if (m_kind != IMG_SOURCE_URL) return;
  if (m_mgr) m_mgr->StopDownload(this);
  m_suppressed = true;
  m_state = IMG_STATE_PENDING;
}

void CZtImg::remove() {
  if (m_mgr) {
    if (m_kind == IMG_SOURCE_URL) m_mgr->StopDownload(this);
    IZtStreamMgr* streams = m_mgr->getStreamMgr();
    const int own = m_streamId, converted = m_sourceStreamId;
    m_streamId = 0;
    if (m_kind != IMG_SOURCE_LOCAL && own != 0) streams->deleteStream(unsigned(own), true);
    // The converted copy of a stream picture is the manager's own.
    if (m_kind == IMG_SOURCE_STREAM && converted != own) streams->deleteStream(unsigned(converted), false);
    m_mgr->Unregister(this);
  }
  delete this;
}

Gdiplus::Bitmap* CZtImg::Placeholder(bool failed) {
  return m_mgr ? m_mgr->Placeholder(failed) : imgkit::MakePlaceholder(failed).release();
}

template <class Picture>
Picture* CZtImg::LoadStream(int id) {
  IStream* stream = m_mgr ? m_mgr->getStreamMgr()->openStream(unsigned(id)) : nullptr;
  if (!stream) return nullptr;
  Picture* picture = Picture::FromStream(stream);
  stream->Release();
  return picture;
}

template <class Picture>
Picture* CZtImg::LoadSource() {
  Picture* picture = nullptr;
  if (m_kind == IMG_SOURCE_LOCAL && m_needsConversion) {
    CXImgConverter converter;
    if (converter.doLocalConv(m_path, true, false)) picture = Picture::FromStream(converter.getOleFile());
  } else if (m_kind == IMG_SOURCE_LOCAL) {
    picture = Picture::FromFile(m_path.GetString());
  } else if (m_kind == IMG_SOURCE_URL) {
    if (!m_needsConversion && m_streamId > 0) picture = LoadStream<Picture>(m_streamId);
  } else {
    picture = LoadStream<Picture>(m_sourceStreamId);
  }
  m_lastStatus = picture ? picture->GetLastStatus() : Gdiplus::GenericError;
  return picture;
}

template <class Picture>
Picture* CZtImg::LoadPicture() {
  if (m_state == IMG_STATE_PENDING || m_state == IMG_STATE_DOWNLOADING) {
    startDownload();
    return Placeholder(false);
  }
  if (m_state == IMG_STATE_FAILED) return Placeholder(true);
  Picture* picture = LoadSource<Picture>();
  if (picture && !m_sizeKnown && (m_state == IMG_STATE_READY || m_state == IMG_STATE_DOWNLOADED))
    m_sizeKnown = Measure(picture, m_width, m_height, m_bitsPerPixel, m_pixelWidth, m_pixelHeight);
  return picture;
}

Gdiplus::Image* CZtImg::getImage() { return LoadPicture<Gdiplus::Image>(); }

Gdiplus::Bitmap* CZtImg::getBitmap() { return LoadPicture<Gdiplus::Bitmap>(); }

// Raster pictures by their resolution, metafiles by their frame in 0.01 mm.
bool CZtImg::Measure(Gdiplus::Image* picture, float& width, float& height, int& bits, int& pixelWidth,
                     int& pixelHeight) const {
  if (m_lastStatus != Gdiplus::Ok) return false;
  Gdiplus::SizeF size;
  if (picture->GetPhysicalDimension(&size) != Gdiplus::Ok || size.Width <= 0 || size.Height <= 0) return false;
  const RECTL& frame = picture->MetaHeader().EmfHeader.rclFrame;
  if (picture->IsMetafile() && picture->MetaHeader().IsEmf() && frame.right > frame.left && frame.bottom > frame.top) {
    // The frame of an enhanced metafile includes both its edges.
    width = REAL((double(frame.right) - frame.left + 1) / 2540);
    height = REAL((double(frame.bottom) - frame.top + 1) / 2540);
  } else if (picture->IsMetafile()) {
    width = size.Width / 2540;
    height = size.Height / 2540;
  } else {
    const REAL dpiX = picture->GetHorizontalResolution(), dpiY = picture->GetVerticalResolution();
    if (dpiX <= 0 || dpiY <= 0) return false;
    width = size.Width / dpiX;
    height = size.Height / dpiY;
  }
  bits = BitsOf(picture->GetPixelFormat(), bits);
  pixelWidth = int(picture->GetWidth());
  pixelHeight = int(picture->GetHeight());
  return true;
}

// Placeholders are measured too, but only a ready or downloaded picture's values are kept.
bool CZtImg::EnsureMeasured() {
  if (m_sizeKnown) return true;
  std::unique_ptr<Gdiplus::Image> picture(getImage());
  if (m_sizeKnown) return true;
  return picture && Measure(picture.get(), m_width, m_height, m_bitsPerPixel, m_pixelWidth, m_pixelHeight);
}

bool CZtImg::getSizeF(float& width, float& height) {
  const bool ok = EnsureMeasured();
  width = ok ? m_width : 0;
  height = ok ? m_height : 0;
  return ok;
}

bool CZtImg::getSize(double& width, double& height) {
  float w = 0, h = 0;
  const bool ok = getSizeF(w, h);
  width = w;
  height = h;
  return ok;
}

bool CZtImg::getPixelInfo(int& bitsPerPixel, int& width, int& height) {
  const bool ok = EnsureMeasured();
  bitsPerPixel = ok ? m_bitsPerPixel : 0;
  width = ok ? m_pixelWidth : 0;
  height = ok ? m_pixelHeight : 0;
  return ok;
}

// Metafiles, PCX and TGA keep their own bytes: a local file or the stream the image was made for.
bool CZtImg::CopySource(IStream* target, EImgType type) {
  IStream* source = nullptr;
  if (m_kind == IMG_SOURCE_LOCAL) source = CFileStream::Open(m_path, CFileStream::eRead);
  else if (m_kind == IMG_SOURCE_STREAM && m_mgr) source = m_mgr->getStreamMgr()->openStream(unsigned(m_streamId));
  bool ok = source && SUCCEEDED(source->Seek(0, STREAM_SEEK_SET, nullptr)) &&
            SUCCEEDED(target->Seek(0, STREAM_SEEK_SET, nullptr)) && imgkit::CopyStream(source, target);
  if (source) source->Release();
  if (!ok && m_kind == IMG_SOURCE_STREAM && (type == IMG_PCX || type == IMG_TGA)) m_needsConversion = true;
  return ok;
}

// A download that fails during the wait answers false instead of saving the failed placeholder.
bool CZtImg::saveToStream(IStream* target, EImgType& type) {
  if (!target) return false;
  if ((m_state == IMG_STATE_PENDING || m_state == IMG_STATE_DOWNLOADING) && m_mgr) m_mgr->waitForDownload(this);
  if (m_state == IMG_STATE_FAILED || m_state == IMG_STATE_PENDING || m_state == IMG_STATE_DOWNLOADING) return false;
  if (type == IMG_UNKNOWN) type = m_type;
  if (type == IMG_EMF || type == IMG_WMF || type == IMG_PCX || type == IMG_TGA) return CopySource(target, type);
  std::unique_ptr<Gdiplus::Image> picture(getImage());
  Gdiplus::CLSID clsid;
  if (!picture || m_lastStatus != Gdiplus::Ok || !CXImgConverter::getEncoderCLSID(type, clsid)) return false;
  return picture->Save(target, &clsid) == Gdiplus::Ok;
}

IStream* CZtImg::getStream(EImgType& type, bool useOwnType) {
  if (useOwnType) type = IMG_UNKNOWN;
  IStream* stream = CMemoryStream::Create();
  if (saveToStream(stream, type)) {
    stream->Seek(0, STREAM_SEEK_SET, nullptr);
    return stream;
  }
  stream->Release();
  return nullptr;
}

void CZtImg::NaturalSizeOrDefault(double& width, double& height) {
  if (getSize(width, height)) return;
  width = kDefaultWidth;
  height = kDefaultHeight;
}

void CZtImg::getPictureSize(const XImgPictureStyle& style, double& width, double& height) {
  if (!(style.flags & XImgPictureStyle::kPercent)) {
    width = style.width;
    height = style.height;
    return;
  }
  NaturalSizeOrDefault(width, height);
  width *= style.width / 100;
  height *= style.height / 100;
}

void CZtImg::getPictureSizeF(const XImgPictureStyle& style, float& width, float& height) {
  double w = 0, h = 0;
  getPictureSize(style, w, h);
  width = float(w);
  height = float(h);
}

namespace {

template <class Fn>
void StyleSize(const XImgImageStyle& style, bool percent, double& width, double& height, Fn natural) {
  if (!percent) {
    width = style.rect[2] - style.rect[0];
    height = style.rect[3] - style.rect[1];
    return;
  }
  natural(width, height);
  width *= style.scale[0] / 100;
  height *= style.scale[1] / 100;
}

}  // namespace

void CZtImg::getStyleSize(const XImgImageStyle& style, double& width, double& height) {
  StyleSize(style, style.sizeMode == 1, width, height, [this](double& w, double& h) { NaturalSizeOrDefault(w, h); });
}

void CZtImg::getStyleSizeF(const XImgImageStyle& style, float& width, float& height) {
  double w = 0, h = 0;
  getStyleSize(style, w, h);
  width = float(w);
  height = float(h);
}

void CZtImg::getStyleSizeEx(const XImgImageStyle& style, double& width, double& height) {
  StyleSize(style, style.sizeMode == 1 || style.sizeMode == 2, width, height,
            [this](double& w, double& h) { NaturalSizeOrDefault(w, h); });
}

// Fitted to the natural proportions; the free space goes by the style's alignment, or is shared
// out evenly without a style. A picture of unknown size takes the whole box.
void CZtImg::calcDrawRect(const CRect& box, const XImgPictureStyle* style, CRect& rect) {
  rect = box;
  double w = 0, h = 0;
  if (!getSize(w, h)) return;
  const double sx = box.Width() / w, sy = box.Height() / h;
  if (sy > sx) {
    rect.bottom = rect.top + imgkit::RoundHalfUp(h * sx);
    const LONG free = box.Height() - rect.Height();
    const uint32_t align = style ? style->flags & XImgPictureStyle::kAlignVertical : 0x18;
    rect.OffsetRect(0, align == 8 ? free : align == 0x18 ? free / 2 : 0);
  } else if (sy < sx) {
    rect.right = rect.left + imgkit::RoundHalfUp(w * sy);
    const LONG free = box.Width() - rect.Width();
    const uint32_t align = style ? style->flags & XImgPictureStyle::kAlignHorizontal : 6;
    rect.OffsetRect(align == 2 ? free : align == 6 ? free / 2 : 0, 0);
  }
}

void CZtImg::calcDrawRectF(const RectF& box, const XImgPictureStyle& style, RectF& rect) {
  float w = 0, h = 0, naturalW = 0, naturalH = 0;
  getPictureSizeF(style, w, h);
  if (!(style.flags & XImgPictureStyle::kStretch) && getSizeF(naturalW, naturalH)) {
    const float fitted = w * naturalH / naturalW;
    if (h < fitted) w = h * naturalW / naturalH;
    else h = fitted;
  }
  rect = RectF(box.X, box.Y, w, h);
  const uint32_t horizontal = style.flags & XImgPictureStyle::kAlignHorizontal;
  const uint32_t vertical = style.flags & XImgPictureStyle::kAlignVertical;
  rect.Offset(horizontal == 2 ? box.Width - w : horizontal == 6 ? (box.Width - w) * 0.5f : 0,
              vertical == 8 ? box.Height - h : vertical == 0x18 ? (box.Height - h) * 0.5f : 0);
}

std::unique_ptr<Gdiplus::Image> CZtImg::PictureOrFailed(bool& ok) {
  std::unique_ptr<Gdiplus::Image> picture(getImage());
  ok = picture && m_lastStatus == Gdiplus::Ok && m_state != IMG_STATE_FAILED;
  if (!ok) picture.reset(Placeholder(true));
  return picture;
}

// With kept proportions the picture is fitted exactly and centred, as every drawing function does.
CBitmap* CZtImg::getThumbnail(int width, int height, bool keepAspect, COLORREF background) {
  std::unique_ptr<Gdiplus::Image> picture(getImage());
  if (!picture || m_lastStatus != Gdiplus::Ok) return nullptr;
  CRect place(0, 0, width, height);
  if (keepAspect) {
    Gdiplus::SizeF size;
    picture->GetPhysicalDimension(&size);
    place = imgkit::FitCentred(place, size.Width, size.Height);
  }
  return imgkit::ThumbnailBitmap(picture.get(), width, height, place, &background);
}

// A printing context is drawn in inches, so that the printer's resolution does not round.
bool CZtImg::draw(CDC* dc, const CRect& box, const XImgPictureStyle* style, int) {
  if (!dc) return false;
  bool ok = false;
  std::unique_ptr<Gdiplus::Image> picture = PictureOrFailed(ok);
  Gdiplus::Graphics graphics(dc);
  double unitX = 1, unitY = 1;
  if (ok && dc->IsPrinting()) {
    unitX = graphics.GetDpiX();
    unitY = graphics.GetDpiY();
    REAL e[6];
    Gdiplus::Matrix world;
    graphics.GetTransform(&world);
    world.GetElements(e);
    world.SetElements(e[0], e[1], e[2], e[3], REAL(e[4] / unitX), REAL(e[5] / unitY));
    graphics.SetPageUnit(Gdiplus::UnitInch);
    graphics.SetTransform(&world);
  }
  CRect target;
  if (style && HasBackground(*style)) {
    Gdiplus::SolidBrush fill(Opaque(style->color));
    graphics.FillRectangle(&fill, ToRectF(box, unitX, unitY));
  }
  if (style && (style->flags & XImgPictureStyle::kStretch)) target = box;
  else calcDrawRect(box, style, target);
  if (picture) graphics.DrawImage(picture.get(), ToRectF(target, unitX, unitY));
  return ok;
}

bool CZtImg::drawStyledF(Gdiplus::Graphics* graphics, const RectF& box, const XImgPictureStyle* style, int,
                         float transparency) {
  std::unique_ptr<Gdiplus::Image> picture(getImage());
  if (!graphics || !picture || m_lastStatus != Gdiplus::Ok) return false;
  if (!style) {
    graphics->DrawImage(picture.get(), box);
    return true;
  }
  RectF target;
  calcDrawRectF(box, *style, target);
  // The colour surrounds the picture; under it only a rim of 1/36 is coloured.
  if (!(style->flags & XImgPictureStyle::kStretch) && HasBackground(*style)) {
    const Gdiplus::GraphicsState saved = graphics->Save();
    RectF inner = target;
    inner.Inflate(-1.0f / 36, -1.0f / 36);
    graphics->SetClip(inner, Gdiplus::CombineModeExclude);
    Gdiplus::SolidBrush fill(Opaque(style->color, IsZero(transparency) ? 255 : BYTE(int((1 - transparency) * 255))));
    graphics->FillRectangle(&fill, box);
    graphics->Restore(saved);
  }
  DrawPicture(*graphics, picture.get(), target, transparency);
  return true;
}

bool CZtImg::drawF(Gdiplus::Graphics* graphics, const RectF& rect, float transparency) {
  if (!graphics) return false;
  bool ok = false;
  std::unique_ptr<Gdiplus::Image> picture = PictureOrFailed(ok);
  if (picture) DrawPicture(*graphics, picture.get(), rect, transparency);
  return ok;
}

bool CZtImg::fillTile(CDC* dc, const CRect& rect, int, int) {
  std::unique_ptr<Gdiplus::Image> picture(getImage());
  if (!dc || !picture || m_lastStatus != Gdiplus::Ok) return false;
  Gdiplus::Graphics graphics(dc);
  Gdiplus::TextureBrush tiles(picture.get());
  graphics.FillRectangle(&tiles, ToRectF(rect));
  return true;
}

bool CZtImg::fillTileF(Gdiplus::Graphics* graphics, const RectF& rect, bool skip, const Gdiplus::Matrix* transform, int,
                       double skipValue) {
  std::unique_ptr<Gdiplus::Image> picture(getImage());
  if (!graphics || !picture || m_lastStatus != Gdiplus::Ok) return false;
  if (skip && !IsZero(skipValue)) return true;
  // Unskipped, the value fades the tiles as a transparency fraction.
  if (!skip && !IsZero(skipValue)) picture = FadedCopy(picture.get(), float(skipValue));
  Gdiplus::TextureBrush tiles(picture.get());
  if (transform) tiles.SetTransform(transform);
  graphics->FillRectangle(&tiles, rect);
  return true;
}
