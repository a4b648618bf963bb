#include "pdf/PdfImage.h"

#include "dc/PDFDC.h"
#include "pdf/Filters.h"

CPdfXObj::CPdfXObj(CPdfHolder* holder, std::string subtype)
    : CPdfStreamedObj(holder, "XObject", nullptr, false), m_subtype(std::move(subtype)) {}

void CPdfXObj::BeforeEntries() { AddName("Subtype", m_subtype); }

CPdfSoftMask::CPdfSoftMask(CPdfHolder* holder, CPDFDC& dc, int32_t width, int32_t height, std::vector<uint8_t> coverage)
    : CPdfXObj(holder, "Image"), m_dc(dc), m_width(width), m_height(height), m_coverage(std::move(coverage)) {}

void CPdfSoftMask::BeforeEntries() {
  CPdfXObj::BeforeEntries();
  AddInt("Width", m_width);
  AddInt("Height", m_height);
  AddInt("BitsPerComponent", 8);
  AddName("ColorSpace", "DeviceGray");
  // The coverage is never coded lossily: JPEG would blur its edges.
  if (m_dc.Options().jpegLevel != 0) SetFlate(false, false, 4096);
  SetAscii85(m_dc.Options().ascii85);
}

void CPdfSoftMask::WriteData() {
  WriteFiltered(m_coverage.data(), m_coverage.size(), true);
  m_coverage = {};
}

CPdfImage::CPdfImage(CPdfHolder* holder, CPDFDC& dc, CImg& img, const CImgSourceRect* source)
    : CPdfXObj(holder, "Image"), m_dc(dc), m_img(&img), m_hasSource(source != nullptr) {
  if (source) m_source = *source;
  m_img->AddRef();
}

CPdfImage::~CPdfImage() {
  if (m_img) m_img->Release();
}

std::string CPdfImage::GetResourceName(CPdfResources* resources) {
  return resources->FindOrAddResource(CPdfResources::XObject, this);
}

void CPdfImage::TakePalette(const CPaletteObject* palette) {
  if (m_lookupTaken || !m_img || !m_img->UsesPaletteIndexes()) return;
  m_lookup = m_img->GetLookup(m_dc.Options(), palette, IsInverted());
  m_lookupTaken = true;
}

void CPdfImage::SetPixelData(std::vector<uint8_t> bytes, int components) {
  m_prepared = std::move(bytes);
  m_preparedComponents = components;
}

void CPdfImage::BeforeEntries() {
  CPdfXObj::BeforeEntries();
  if (IsInverted() != m_img->IsInverted()) m_img->Invert();
  const CPdfOptions& options = m_dc.Options();
  CImgData data(*m_img, m_hasSource ? &m_source : nullptr, false);
  m_palette = m_img->HasColourTable() && m_prepared.empty();
  m_components = m_preparedComponents ? m_preparedComponents : options.GetComponents(data.IsGrey());
  AddInt("Width", data.GetWidth());
  AddInt("Height", data.GetHeight());
  AddInt("BitsPerComponent", m_palette ? m_img->GetBitCount() : 8);
  if (m_softMask) AddRef("SMask", m_softMask);
  if (!m_palette) AddName("ColorSpace", m_components == 1 ? "DeviceGray" : "DeviceRGB");
  ChooseFilter(m_components);
}

void CPdfImage::ChooseFilter(int components) {
  const CPdfOptions& options = m_dc.Options();
  CImgData data(*m_img, m_hasSource ? &m_source : nullptr, false);
  const int width = data.GetWidth(), height = data.GetHeight();
  if (m_palette) {
    switch (options.faxCoding) {
      case 1:
      case 2:
        if (m_img->GetBitCount() == 1)
          SetFilter(std::make_unique<CFaxFilter>(&m_dc, 4096, width, height, options.faxCoding));
        else
          SetFlate(false, false, 4096);
        break;
      case 3: SetFilter(std::make_unique<NsFltr::CRleFilter>(&m_dc, 4096)); break;
      case 4: SetFlate(false, false, 4096); break;
      default: break;
    }
  } else if (options.jpegLevel != 0 && data.GetEffectiveBitCount() == 24) {
    // JPEG holds at most 65500 pixels a side; larger photos are Flate-coded.
    if (options.jpegLevel >= 1 && options.jpegLevel <= 5 && width <= kJpegMaxSide && height <= kJpegMaxSide)
      SetFilter(std::make_unique<NsFltr::CJPegFilter>(&m_dc, 4096, width, height, components == 1, options.jpegLevel));
    else
      SetFlate(false, false, 4096);
  }
  SetAscii85(options.ascii85);
}

void CPdfImage::WriteEntries(std::string& out) {
  CPdfXObj::WriteEntries(out);
  if (!m_palette) return;
  const int components = m_dc.Options().GetComponents(m_img->IsGrey());
  const std::vector<uint8_t> lookup =
      m_lookupTaken ? m_lookup : m_img->GetLookup(m_dc.Options(), m_dc.State().palette, IsInverted());
  if (lookup.empty()) return;
  out += std::string("/ColorSpace [/Indexed ") + (components == 1 ? "/DeviceGray" : "/DeviceRGB") + "\n" +
         CImg::LookupText(lookup, components) + "]\n";
}

void CPdfImage::WriteData() {
  if (!m_prepared.empty()) {
    // Row by row: the JPEG coder takes one row a call.
    const size_t row = size_t{static_cast<uint32_t>(CImgData(*m_img, m_hasSource ? &m_source : nullptr, false).GetWidth())} *
                       size_t(m_preparedComponents);
    for (size_t at = 0; row && at + row <= m_prepared.size(); at += row)
      WriteFiltered(m_prepared.data() + at, row, at + 2 * row > m_prepared.size());
    m_prepared = {};
    return;
  }
  if (!m_palette && m_dc.Options().colorMode == 0) m_img->ToRgbOrder();
  CImgData data(*m_img, m_hasSource ? &m_source : nullptr, true);
  data.WriteRows(m_dc.Options(), [&](const uint8_t* bytes, size_t count, bool last) { WriteFiltered(bytes, count, last); });
  // A written image needs its pixels no more.
  m_img->Release();
  m_img = nullptr;
}
