#include "files/ZTXWriter.h"

#include "VLZtxx/XChartTree.h"
#include "VLZtxx/CProjectFileInfo.h"
#include "files/GV5Writer.h"
#include "files/PayloadLayers.h"
#include "files/ProjectAccess.h"
#include "files/ZTXHeader.h"
#include "files/ZTXPlaceholder.h"
#include "files/earliest/CSaveErrors.h"
#include "files/earliest/CWriteHelper.h"
#include "files/CBufferSaveFilter.h"
#include "platform/ByteIO.h"
#include "platform/CodePage.h"
#include "vlx/XChart.h"
#include "vlx/XProject.h"

namespace ZTX {
namespace {

constexpr char kBuild[] = "7.0.554.0";
constexpr WORD kBuildTag = 0x0D0B;
constexpr WORD kChunkTag = 0xAA;
constexpr WORD kEmbedOpen = 0x4023, kEmbedClose = 0x6023;
constexpr DWORD kUserListFlag = 0x20;

// The file information a header carries, with the preview that the placeholder shows.
constexpr DWORD kHeaderInfo = CProjectFileInfo::kMaskVersion | CProjectFileInfo::kMaskKeys |
                              CProjectFileInfo::kMaskThirdKey | CProjectFileInfo::kMaskPreview |
                              CProjectFileInfo::kMaskTexts;

DWORD versionOf(int kind) { return kind == 1 ? 0x100F2 : kind == 5 ? 0x111F2 : kind == 9 ? 0x603F2 : 0x700F2; }

std::string ansi(const CString& text) {
  CStringA out;
  WideToMultiByte(text.str(), CP_ACP, out);
  return std::string(out.GetString(), out.GetLength());
}

void formatRecords(CWriter& writer) {
  CByteWriter three, two;
  three.U16(8);
  three.U16(1001);
  three.U8(26);
  three.U8(12);
  three.U16(92);
  two.U16(10);
  two.U16(2);
  two.U16(1010);
  two.U8(26);
  two.U8(12);
  two.U16(92);
  writer.WriteRecord(0x0003, three.Data().data(), three.Size());
  writer.WriteRecord(0x0002, two.Data().data(), two.Size());
}

// While the file information is gathered, its preview shows the chart without its clamping rules and
// with the levels from 4 on collapsed; the chart's own flag word comes back afterwards.
class CPreviewFlags {
public:
  explicit CPreviewFlags(XProject* project) {
    XPtr<XChSubChart> subChart;
    XPtr<XChart> chart;
    if (project->GetFirstSubChart(&subChart) && subChart && subChart->GetChart(&chart)) m_chart = XPtr<vlx::XChartTree>(chart.get());
    if (!m_chart) return;
    m_flags = m_chart->GetChartFlags();
    m_chart->SetChartFlags(m_flags | vlx::XChartTree::kNoClampingRules | vlx::XChartTree::kCollapseFromLevel4);
  }
  ~CPreviewFlags() {
    if (m_chart) m_chart->SetChartFlags(m_flags);
  }
  CPreviewFlags(const CPreviewFlags&) = delete;
  CPreviewFlags& operator=(const CPreviewFlags&) = delete;

private:
  XPtr<vlx::XChartTree> m_chart;
  DWORD m_flags = 0;
};

}  // namespace

CWriter::CWriter(XSaveFilter* output, int kind) : m_output(output), m_kind(kind), m_version(versionOf(kind)) {}

bool CWriter::GetErrors(XProject* project, XIterator** errors) {
  if (m_kind == 1 && project) return CheckEarliestSave(project, errors);
  if (errors) *errors = nullptr;
  return false;
}

int CWriter::Begin(XAccessFilter*) {
  m_counters = CCounters{};
  WriteBytes("UOCF", 4);
  return 0;
}

bool CWriter::WriteBytes(const void* data, size_t length) {
  if (!m_output) return false;
  if (length == 0) return data == nullptr;
  if (m_output->Write(data, static_cast<long>(length)) < 0) {
    m_output.Release();
    return false;
  }
  m_counters.Add(static_cast<const BYTE*>(data), length);
  return true;
}

bool CWriter::WriteRecord(WORD tag, const void* data, size_t length) {
  const WORD head[2] = {tag, static_cast<WORD>(length)};
  return WriteBytes(head, sizeof head) && (length == 0 || WriteBytes(data, length));
}

int CWriter::Write(XProject* project) {
  if (!project || !writeBody(project)) return kWriteFailed;
  m_notes += " Saved by build ";
  m_notes += kBuild;
  if (!WriteRecord(kBuildTag, m_notes.c_str(), m_notes.size() + 1) || !m_output) return kWriteFailed;
  CByteWriter trailer;
  trailer.U16(kTrailerTag);
  trailer.U16(10);
  trailer.U16(10);
  trailer.U16(m_counters.sum);
  trailer.U16(m_counters.rotor);
  trailer.U32(m_counters.count);
  return m_output->Write(trailer.Data().data(), static_cast<long>(trailer.Size())) < 0 ? kWriteFailed : 0;
}

bool CWriter::writeBody(XProject* project) {
  CProjectFileInfo info;
  if (m_kind != 1 && !writeHeader(project, info)) return false;
  formatRecords(*this);
  WriteWord(0x4001);
  WriteWord(0x4002);
  if (m_kind == 1) {
    m_notes += " Version 4.1.0.";
    CWriteHelper body(*this, project);
    if (!body.WriteVersion4()) return false;
  } else {
    if (!WritePlaceholder(*this, info.preview)) return false;
    CString product;
    CProjectFileInfo::GetProdName(product, m_version, nullptr);
    m_notes += " Compatible with " + ansi(product);
    if (!embedViewerCopy(project)) return false;
  }
  WriteWord(0x6002);
  return WriteWord(0x6001);
}

bool CWriter::writeHeader(XProject* project, CProjectFileInfo& info) {
  // The project's own information: a template tells its template type, as its embedded copy
  // does. Version and product are this writer's.
  // A program reading the file never looks at the preview, which lays the chart out again.
  if (forReaderOnly()) {
    project->GetInfo(info, kHeaderInfo & ~CProjectFileInfo::kMaskPreview);
    info.preview = {};
  } else {
    CPreviewFlags flags(project);
    project->GetInfo(info, kHeaderInfo);
  }
  // A user list has no place in this header: such a project is not written at all.
  if (info.flags & kUserListFlag) return false;
  info.fileVersion = m_version;
  CProjectFileInfo::GetProdName(info.productName, m_version, nullptr);
  std::vector<BYTE> key;
  const bool enciphered = vlx::files::PasswordKey(project, key);
  CByteWriter header;
  const DWORD preview = HasPreview(info.preview) ? kFlagPreview : 0;
  WriteHeaderBody(header, kFlagCompressed | preview | (enciphered ? kFlagEnciphered : 0), info);
  return WriteRecord(kHeaderTag, header.Data().data(), header.Size());
}

bool CWriter::embedViewerCopy(XProject* project) {
  EFileType kinds[4];
  CString name;
  CProjectFileInfo::GetProdName(name, m_version, kinds);
  // The copy is a viewer file whose file type word keeps the project's kind: uncompressed inside,
  // the layers below wrap it whole.
  XPtr<vlx::CBufferSaveFilter> buffer(new vlx::CBufferSaveFilter(project));
  XPtr<GV5::CWriter> viewer(new GV5::CWriter(buffer.get(), kinds[2]));
  if (viewer->Write(project) != 0) return false;
  std::vector<BYTE> stream = buffer->TakeBytes();
  m_notes += " Embeded glx.";
  static const char* const kTemplateNotes[] = {" Design Template.", " Box Template.", " Branch Template."};
  const LONG templateType = vlx::files::TemplateType(project);
  if (templateType >= 0 && templateType <= 2) m_notes += kTemplateNotes[templateType];
  std::vector<BYTE> key;
  const bool enciphered = vlx::files::PasswordKey(project, key);
  if (!vlx::files::PackLayers(stream, key, forReaderOnly())) return false;
  m_notes += " Compressed.";
  if (enciphered) m_notes += " Protected.";
  WriteWord(kEmbedOpen);
  return WriteChunks(stream) && WriteWord(kEmbedClose);
}

bool CWriter::WriteChunks(const std::vector<BYTE>& bytes) {
  for (size_t at = 0; at < bytes.size(); at += kChunk)
    if (!WriteRecord(kChunkTag, bytes.data() + at, std::min(kChunk, bytes.size() - at))) return false;
  return true;
}

bool CWriter::Create(XSaveFilter* sink, XDataWriter** out, int kind, XSerializer*) {
  if (out) *out = nullptr;
  if (kind == 0) kind = 13;
  if (!out || !vlx::files::IsProjectFileType(kind)) return false;
  *out = new CWriter(sink, kind);
  (*out)->AddRef();
  return true;
}

}  // namespace ZTX
