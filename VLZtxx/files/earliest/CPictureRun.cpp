#include "files/earliest/CPictureRun.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "files/earliest/CDibLayout.h"
#include "files/earliest/CReadState.h"
#include "platform/ByteIO.h"
#include "vlx/XCommand.h"
#include "vlx/XProject.h"
#include "vlx/IPUPicture.h"

namespace ZTX {
namespace {

constexpr size_t kChunkHeader = 16;
constexpr WORD kRaster = 0, kMetafile = 1;
constexpr LONG kBitmap = 1, kJpeg = 4, kWmf = 7;

}  // namespace

void CPictureRun::Start(vlx::XObj* owner, const CRecord& record) {
  if (record.tag != kTag || record.length < kChunkHeader) Damaged();
  if (Word(record, 4) == 0) return;  // a continuation without its run adds nothing
  m_owner = owner;
  begin(record);
  Take(record);
}

void CPictureRun::begin(const CRecord& record) {
  m_bytes.clear();
  m_expected = Word(record, 4);
  const WORD kind = Word(record, 6);
  if (kind == kMetafile) {
    m_type = kWmf;
    return;
  }
  if (kind != kRaster) throw CReadFailure{kRefused};
  NeedsLength(record, kChunkHeader + 4);
  if (Dword(record, kChunkHeader) == CDibLayout::kInfoHeader) {
    NeedsLength(record, kChunkHeader + CDibLayout::kInfoHeader);
    m_type = kBitmap;
    m_bytes.assign(CDibLayout::kFileHeader, 0);
  } else if (record.body[kChunkHeader] == 0xFF) {
    m_type = kJpeg;
  } else {
    throw CReadFailure{kRefused};
  }
}

void CPictureRun::Take(const CRecord& record) {
  if (record.tag != kTag || record.length < kChunkHeader) Damaged();
  const WORD chunk = Word(record, 2);
  NeedsLength(record, kChunkHeader + chunk);
  m_bytes.insert(m_bytes.end(), record.body + kChunkHeader, record.body + kChunkHeader + chunk);
  if (--m_expected == 0) finish();
}

// A bitmap gets its file header once its declared layout is known to fit the bytes it came in.
void CPictureRun::finish() {
  const XPtr<vlx::XObj> owner = std::move(m_owner);
  std::vector<BYTE> bytes = std::move(m_bytes);
  const LONG type = std::exchange(m_type, 0);
  if (type == kBitmap) {
    const BYTE* dib = bytes.data() + CDibLayout::kFileHeader;
    const std::optional<CDibLayout> layout = CDibLayout::Check(dib, bytes.size() - CDibLayout::kFileHeader);
    if (!layout) throw CReadFailure{kRefused};
    CByteWriter header;
    header.Bytes("BM", 2), header.U32(static_cast<DWORD>(bytes.size())), header.U32(0), header.U32(layout->BitsOffset());
    std::copy(header.Data().begin(), header.Data().end(), bytes.begin());
  }
  if (bytes.empty()) throw CReadFailure{kRefused};
  XPtr<vlxpu::IPUPicture> picture;
  if (!m_project->CreatePictureFromData(&picture, type, static_cast<DWORD>(bytes.size()), bytes.data(), 0) || !owner)
    return;
  m_project->ExecuteCommand(XCommand(kAssignCode, picture.get(), owner.get()));
}

}  // namespace ZTX
