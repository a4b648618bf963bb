// The page information's raster: made when a record first asks for it, drawn once after the
// analysis pass with every requested record copying its area, released with the page.
#include <filesystem>
#include <system_error>

#include "dc/FontManager.h"
#include "dc/PDFDC.h"

void CPDFInfo::MakeRaster() {
  if (m_raster) return;
  std::string folder = m_dc.Options().rasterFolder;
  std::error_code error;
  if (folder.empty()) folder = std::filesystem::temp_directory_path(error).string();
  m_raster = std::make_unique<CHImg>(m_dc.PageWidth(), m_dc.PageHeight(), m_dc.Options().rasterResolution, folder);
}

void CPDFInfo::RegisterCapture(size_t fileIndex) {
  MakeRaster();
  if (CHImg* raster = Raster()) raster->RequestCapture(fileIndex);
}

void CPDFInfo::RenderRaster() {
  CHImg* raster = Raster();
  if (!raster) return;
  raster->Render(m_dc.Emf().Bytes(), m_dc.Options().renderMode, [&](size_t index, const Gdiplus::Matrix& toRaster) {
    if (CEmfRecord* record = m_dc.Emf().FindRecord(index)) record->CaptureRaster(m_dc, *raster, toRaster);
  });
}
