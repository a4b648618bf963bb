#include "platform/gdi/Metafile.h"

#include "EmfToWmf.h"
#include "platform/CString.h"
#include "platform/File.h"
#include "platform/gdi/CDC.h"
#include "platform/gdi/EmfRecorder.h"
#include "platform/gdi/MetafileInfo.h"

namespace Gdiplus {

namespace {
double hiMetricPer(MetafileFrameUnit unit, double dpi) {
  switch (unit) {
    case MetafileFrameUnitPixel: return 2540.0 / dpi;
    case MetafileFrameUnitPoint: return 2540.0 / 72.0;
    case MetafileFrameUnitInch: return 2540.0;
    case MetafileFrameUnitDocument: return 2540.0 / 300.0;
    case MetafileFrameUnitMillimeter: return 100.0;
    default: return 1.0;
  }
}
}  // namespace

Metafile::Metafile(const WCHAR* filename) : Image(filename) {
  if (m_status == Ok && m_kind != Kind::Metafile) m_status = UnknownImageFormat;
}

Metafile::Metafile(IStream* stream) : Image(stream) {
  if (m_status == Ok && m_kind != Kind::Metafile) m_status = UnknownImageFormat;
}

Metafile::Metafile(HENHMETAFILE emf, BOOL deleteEmf) {
  if (!emf || !setMetafile(emf->bytes)) m_status = InvalidParameter;
  if (emf && deleteEmf) DeleteEnhMetaFile(emf);
}

Metafile::Metafile(HDC referenceHdc, EmfType, const WCHAR* description) {
  startRecording(referenceHdc, nullptr, MetafileFrameUnitGdi, description);
}

Metafile::Metafile(HDC referenceHdc, const RectF& frame, MetafileFrameUnit unit, EmfType, const WCHAR* description) {
  startRecording(referenceHdc, &frame, unit, description);
}

Metafile::Metafile(const WCHAR* filename, HDC referenceHdc, EmfType, const WCHAR* description) {
  recordInto(filename, referenceHdc, nullptr, MetafileFrameUnitGdi, description);
}

Metafile::Metafile(const WCHAR* filename, HDC referenceHdc, const RectF& frame, MetafileFrameUnit unit, EmfType,
                   const WCHAR* description) {
  recordInto(filename, referenceHdc, &frame, unit, description);
}

Metafile::Metafile(FileTarget file, HDC referenceHdc, EmfType, const WCHAR* description) : m_scratch(file.scratch) {
  recordInto(file.path, referenceHdc, nullptr, MetafileFrameUnitGdi, description);
}

void Metafile::recordInto(const WCHAR* filename, HDC referenceHdc, const RectF* frame, MetafileFrameUnit unit,
                          const WCHAR* description) {
  if (!filename || !*filename) {
    m_status = InvalidParameter;
    return;
  }
  m_path = filename;
  startRecording(referenceHdc, frame, unit, description);
}

Metafile::~Metafile() { EndRecording(); }

Image* Metafile::Clone() const {
  if (m_recorder) return nullptr;
  auto* copy = new Metafile(static_cast<HENHMETAFILE>(nullptr));
  copy->m_kind = m_kind;
  copy->m_metafile = m_metafile;
  copy->m_metafileFile = m_metafileFile;
  copy->m_header = m_header;
  copy->m_status = Ok;
  copy->m_rasterLimit = m_rasterLimit;
  return copy;
}

void Metafile::startRecording(HDC referenceHdc, const RectF* frame, MetafileFrameUnit unit, const WCHAR* description) {
  CDeviceCaps caps = CEmfRecorder::ScreenReference();
  if (referenceHdc && referenceHdc->Device()) {
    const CDeviceCaps ref = referenceHdc->Device()->Caps();
    caps.dpiX = ref.dpiX, caps.dpiY = ref.dpiY;
    if (ref.widthPixels > 0 && ref.heightPixels > 0) caps.widthPixels = ref.widthPixels, caps.heightPixels = ref.heightPixels;
  }
  RECTL hiMetric;
  if (frame) {
    const double kx = hiMetricPer(unit, caps.dpiX), ky = hiMetricPer(unit, caps.dpiY);
    hiMetric = RECTL{int32_t(std::lround(frame->X * kx)), int32_t(std::lround(frame->Y * ky)),
                     int32_t(std::lround(frame->GetRight() * kx)), int32_t(std::lround(frame->GetBottom() * ky))};
  }
  const bool useFrame = frame && frame->Width > 0 && frame->Height > 0;
  m_recorder = std::make_unique<CEmfRecorder>(caps, useFrame ? &hiMetric : nullptr, description ? description : u"");
  if (m_path.empty()) return;
  auto file = std::make_unique<CFile>();
  const UINT scratch = m_scratch ? CFile::modeScratch : 0;
  if (!file->Open(m_path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary | scratch)) return;
  try {
    file->Write(std::vector<uint8_t>(m_recorder->HeaderSize()).data(), m_recorder->HeaderSize());
  } catch (const CFileException&) {
    return;
  }
  m_file = std::move(file);
  m_recorder->StreamRecords([file = m_file.get()](const uint8_t* data, size_t size) {
    try {
      file->Write(data, UINT(size));
      return true;
    } catch (const CFileException&) {
      return false;
    }
  });
}

void Metafile::EndRecording() {
  if (!m_recorder) return;
  if (!m_file) {
    std::vector<uint8_t> bytes = m_recorder->Finish();
    m_recorder.reset();
    // A path given: its file could not be made.
    if (!m_path.empty()) m_status = Win32Error;
    if (!setMetafile(std::move(bytes))) m_status = GenericError;
    return;
  }
  std::vector<uint8_t> header;
  const bool streamed = m_recorder->FinishStream(header);
  m_recorder.reset();
  const bool written = closeFile(streamed ? header : std::vector<uint8_t>());
  if (!written) m_status = Win32Error;
  // A file that did not take the records leaves the header alone.
  if (!setMetafileInFile(header, written ? m_path : std::u16string())) m_status = GenericError;
}

bool Metafile::closeFile(const std::vector<uint8_t>& header) {
  std::unique_ptr<CFile> file = std::move(m_file);
  if (header.empty()) return false;
  try {
    file->Seek(0, CFile::begin);
    file->Write(header.data(), UINT(header.size()));
    file->Close();
    return true;
  } catch (const CFileException&) {
    return false;
  }
}

Status Metafile::GetMetafileHeader(MetafileHeader* header) const {
  if (!header) return setStatus(InvalidParameter);
  if (m_kind != Kind::Metafile) return setStatus(WrongState);
  *header = m_header;
  return Ok;
}

Status Metafile::GetMetafileHeader(HENHMETAFILE emf, MetafileHeader* header) {
  if (!emf || !header) return InvalidParameter;
  return CMetafileInfo::Read(emf->bytes.data(), emf->bytes.size(), *header) ? Ok : InvalidParameter;
}

HENHMETAFILE Metafile::GetHENHMETAFILE() {
  EndRecording();
  if (m_kind != Kind::Metafile || m_handedOut || !m_header.IsEmf() || MetafileBytes().empty()) {
    setStatus(WrongState);
    return nullptr;
  }
  m_handedOut = true;
  return new HENHMETAFILE__{MetafileBytes()};
}

Status Metafile::SetDownLevelRasterizationLimit(UINT dpi) {
  if (dpi != 0 && dpi < 10) return setStatus(InvalidParameter);
  m_rasterLimit = dpi == 0 ? 96 : dpi;
  return Ok;
}

UINT Metafile::EmfToWmfBits(HENHMETAFILE emf, UINT size, BYTE* data, int32_t mapMode, int32_t flags) {
  if (!emf) return 0;
  std::vector<uint8_t> wmf;
  if (!CEmfToWmf::Convert(emf->bytes, mapMode, flags, wmf)) return 0;
  if (!data) return UINT(wmf.size());
  if (size < wmf.size()) return 0;
  std::copy(wmf.begin(), wmf.end(), data);
  return UINT(wmf.size());
}

}  // namespace Gdiplus
