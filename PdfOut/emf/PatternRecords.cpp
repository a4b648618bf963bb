// Bitmap brushes: the bitmap of a pattern brush, found in the document's image cache so that a
// brush made on many pages is one pattern.
#include <algorithm>
#include <memory>
#include <vector>

#include "dc/PDFDC.h"
#include "emf/RecordFields.h"

namespace {

class CEmfPatternBrushRecord : public CEmfRecord {
public:
  CEmfPatternBrushRecord(uint32_t type, uint32_t index, uint32_t usage, std::vector<uint8_t> info,
                         std::vector<uint8_t> bits)
      : CEmfRecord(type), m_index(index), m_usage(usage), m_info(std::move(info)), m_bits(std::move(bits)) {}
  ~CEmfPatternBrushRecord() override {
    if (m_img) m_img->Release();
  }

  bool Play(CPDFDC& dc, const CEmfRecord*) override {
    if (!m_img && !m_looked) {
      m_looked = true;
      m_img = dc.Images().Find(m_info.data(), m_info.size(), m_bits.data(), m_bits.size());
      if (m_img) m_img->SetUsage(int(m_usage));
    }
    const bool mono = Type() == emr::CREATEMONOBRUSH;
    auto brush = std::make_unique<CBrushObject>(int32_t(m_index), mono ? CBrushObject::MonoPattern : CBrushObject::DibPatternPt,
                                                0, 0);
    brush->pattern = m_img;
    dc.AddObject(m_index, std::move(brush));
    return true;
  }

private:
  uint32_t m_index, m_usage;
  std::vector<uint8_t> m_info, m_bits;
  CImg* m_img = nullptr;
  bool m_looked = false;
};

}  // namespace

std::unique_ptr<CEmfRecord> CreatePatternRecord(uint32_t type, CFields& in, uint32_t handles) {
  if (type != emr::CREATEMONOBRUSH && type != emr::CREATEDIBPATTERNBRUSHPT) return nullptr;
  const std::vector<uint8_t> body = in.Rest();
  CByteReader reader(body);
  CFields f(reader);
  const uint32_t index = CheckedHandle(f.U32(), handles);
  // The two colours of a monochrome brush are colours, never palette indexes.
  const uint32_t usage = type == emr::CREATEMONOBRUSH ? (f.U32(), 0) : f.U32();
  const uint32_t offInfo = f.U32(), infoSize = f.U32(), offBits = f.U32(), bitsSize = f.U32();
  std::vector<uint8_t> info = RecordBlock(body, offInfo, infoSize), bits = RecordBlock(body, offBits, bitsSize);
  if (type == emr::CREATEMONOBRUSH) {
    // Two colours, black and white, whatever the record says: painting gives them the text and
    // background colours.
    info.resize(std::max<size_t>(info.size(), 48), 0);
    const uint8_t table[8] = {0, 0, 0, 0, 255, 255, 255, 0};
    std::copy(std::begin(table), std::end(table), info.begin() + 40);
  }
  return std::make_unique<CEmfPatternBrushRecord>(type, index, usage, std::move(info), std::move(bits));
}
