#include "files/ZTXReader.h"

#include <cstring>

#include "charts/designs/CSetDesignSelector.h"
#include "files/GV5Reader.h"
#include "files/ObjectStream.h"
#include "files/PayloadLayers.h"
#include "files/ProjectAccess.h"
#include "files/Protection.h"
#include "files/RecordStream.h"
#include "files/ZTXHeader.h"
#include "files/ZTXPreview.h"
#include "files/earliest/CEarliestReader.h"
#include "project/CProject.h"
#include "orgdata/HostAbort.h"
#include "vlx/XChPosition.h"
#include "vlx/XChart.h"
#include "vlx/XIFHolder.h"

namespace ZTX {
namespace {

constexpr char kMagic[] = "UOCF";
constexpr char kLegacy[] = "protected.";
constexpr size_t kLegacyLength = 10;
constexpr long kPortion = 65536;
constexpr WORD kEmbedOpen = 0x4023, kEmbedClose = 0x6023, kChunkTag = 0xAA;

// Groups whose records a handler of their own reads; the format records count only outside them.
bool hasOwnHandler(WORD groupTag) {
  switch (groupTag & 0x1FFF) {
    case 0x03: case 0x05: case 0x06: case 0x09: case 0x0A: case 0x0B: case 0x0E: case 0x12: case 0x16: case 0x23:
      return true;
    default: return false;
  }
}

// The first word of a format record fits the record; record 1 has 0 beside it, record 2 has 2 or 4.
bool keepsFormatRule(const CRecord& record) {
  if (record.tag < 0x0001 || record.tag > 0x0003) return true;
  CByteReader in(record.body, record.length);
  WORD first = 0, second = 0;
  if (!in.U16(first) || first > record.length) return false;
  if (record.tag == 0x0003) return true;
  return in.U16(second) && (record.tag == 0x0001 ? second == 0 : second == 2 || second == 4);
}

// What a walk over a checked stream finds: the header and the embedded copy.
struct CSurvey {
  DWORD flags = 0;
  CProjectFileInfo info;
  bool embedded = false;
};

int survey(vlx::CProject* project, const BYTE* stream, size_t length, CSurvey& found) {
  int handled = 0;  // open groups with a handler of their own
  CRecordWalk walk(stream, length);
  for (CRecord record; walk.Next(record);) {
    if (vlx::ReaderAborted(project)) return CReader::kAborted;
    if (IsGroupWord(record.tag) && hasOwnHandler(record.tag)) handled += IsGroupClose(record.tag) ? -1 : 1;
    if (handled == 0 && !keepsFormatRule(record)) return kDamaged;
    if (record.tag == kHeaderTag) found.flags = ReadHeaderBody(record.body, record.length, found.info);
    found.embedded = found.embedded || record.tag == kEmbedOpen;
  }
  return 0;
}

// Every project read holds a scenario with a hierarchy and its chart, even one without contents.
void makeEmptyChart(vlx::CProject* project) {
  XPtr<XChScenario> scenario;
  XPtr<XChHierarchy> hierarchy;
  XPtr<XChart> chart;
  project->CreateScenario(&scenario, nullptr);
  if (scenario) scenario->CreateHierarchy(&hierarchy);
  if (hierarchy) hierarchy->CreateChart(&chart);
}

bool isLegacy(const std::vector<BYTE>& stream) {
  return stream.size() >= kLegacyLength && std::memcmp(stream.data(), kLegacy, kLegacyLength) == 0;
}

}  // namespace

bool CReader::load() {
  if (m_loaded) return !m_stream.empty();
  m_loaded = true;
  std::vector<BYTE> portion(kPortion);
  for (long got; (got = m_source->Read(portion.data(), kPortion)) > 0;)
    m_stream.insert(m_stream.end(), portion.begin(), portion.begin() + got);
  if (m_stream.size() <= m_skip) m_stream.clear();
  else m_stream.erase(m_stream.begin(), m_stream.begin() + static_cast<long>(m_skip));
  return !m_stream.empty();
}

int CReader::ReadInfo(CProjectFileInfo* info) {
  if (!load()) return kNotLoaded;
  if (!info) return 0;
  info->ResetHead();
  info->fileType = 1;
  info->fileVersion = 0x100F2;
  info->range = CProjectFileInfo::Range{};
  if (isLegacy(m_stream)) {
    info->flags |= kFlagEnciphered;
    CProjectFileInfo::GetProdName(info->productName, 0x100F2, nullptr);
    return 0;
  }
  for (CString& text : info->texts) text.Empty();
  CRecordWalk walk(m_stream.data(), m_stream.size());
  bool header = false, preview = false;
  for (CRecord record; walk.Next(record);) {
    if (!header && record.tag == kHeaderTag && record.length >= kHeaderFixed) {
      header = true;
      preview = (ReadHeaderBody(record.body, record.length, *info) & kFlagPreview) != 0;
      if (!preview) break;
    } else if (header && TakePreview(record, info->preview)) {
      break;
    } else if (record.tag == kHeaderTag) {
      break;
    }
  }
  if (walk.Broken()) return kDamaged;
  if (info->productName.IsEmpty()) CProjectFileInfo::GetProdName(info->productName, info->fileVersion, nullptr);
  return 0;
}

int CReader::Read(vlx::XObj* target) {
  auto* project = dynamic_cast<vlx::CProject*>(target);
  if (!project) return kCannotRead;
  if (!load()) return kNotLoaded;
  // The legacy protection wraps the whole stream; a wrong password is a wrong password.
  if (isLegacy(m_stream) && !ztxcrypt::UnprotectBuffer(m_stream, project->GetIFHolder()))
    return ztxcrypt::kNotDeciphered;
  if (m_stream.size() < kMinimumStream || std::memcmp(m_stream.data(), kMagic, 4) != 0) return kTooShort;
  size_t length = CutTrailer(m_stream.data(), m_stream.size());
  if (CheckStructure(m_stream.data(), length) != 0) return kDamaged;
  CSurvey found;
  if (const int walked = survey(project, m_stream.data(), length, found)) return walked;
  if (found.embedded) {
    const int read = readEmbedded(project, found.flags, length);
    if (read == 0) vlx::files::MakeCurrentHierarchy(project, found.info);
    return read;
  }
  // The header of a current file promises the embedded copy: a stream without it was cut short.
  if (found.flags & kFlagCompressed) return kDamaged;
  makeEmptyChart(project);
  return readEarliest(project, length);
}

// A stream that holds its contents as records: what fails to read leaves an empty project.
int CReader::readEarliest(vlx::CProject* project, size_t length) {
  XPtr<XChSubChart> subChart;
  project->GetFirstSubChart(&subChart);
  CEarliestReader reader(project, subChart.get(), m_stream.data(), length);
  int result = reader.Read();
  if (result == 0 && !vlxutils::SetBoxDesigns(subChart.get(), nullptr, nullptr, true)) result = kAborted;
  if (result != 0) {
    project->Empty();
    return result;
  }
  vlx::files::SetFileType(project, reader.Info().fileType, -1);
  vlx::files::MakeCurrentHierarchy(project, reader.Info());
  return 0;
}

int CReader::readEmbedded(vlx::CProject* project, DWORD headerFlags, size_t length) {
  std::vector<BYTE> copy;
  bool inside = false, done = false;
  CRecordWalk walk(m_stream.data(), length);
  for (CRecord record; !done && walk.Next(record);) {
    if (vlx::ReaderAborted(project)) return kAborted;
    if (record.tag == kEmbedOpen) inside = true, copy.clear();
    else if (inside && record.tag == kChunkTag) copy.insert(copy.end(), record.body, record.body + record.length);
    else if (inside && record.tag == kEmbedClose) done = true;
  }
  if (!done) return kDamaged;
  const int unpacked = vlx::files::UnpackLayers(copy, headerFlags & kFlagEnciphered, headerFlags & kFlagCompressed,
                                                project->GetIFHolder(), 0x10, CString());
  if (unpacked != 0) return unpacked;
  return GV5::CReader::ReadBytes(std::move(copy), project);
}

bool CReader::Create(XReadFilter* source, XDataReader** out, int kind, XSerializer*) {
  if (out) *out = nullptr;
  if (!out || kind < -1 || (kind > 1 && !(kind == 5 || kind == 9 || kind == 13))) return false;
  const BYTE* bytes = nullptr;
  const long shown = source->Peek(&bytes);
  auto at = [&](long offset, const char* text, long length) {
    return shown >= offset + length && std::memcmp(bytes + offset, text, static_cast<size_t>(length)) == 0;
  };
  size_t skip = 0;
  if (at(0, kMagic, 4) || at(0, kLegacy, 10)) skip = 0;
  else if (at(4, kMagic, 4) || at(4, kLegacy, 10)) skip = 4;
  else return false;
  *out = new CReader(source, skip);
  (*out)->AddRef();
  return true;
}

}  // namespace ZTX
