#pragma once
// Writes a project record stream: "UOCF", the header and format records, the contents in groups
// 1 and 2 (for the current kinds the whole project as an embedded viewer copy, for version 4 the
// chart as records), the build record and the trailer. Every byte before the trailer is counted.
#include <string>
#include <vector>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/XSerializer.h"
#include "files/RecordStream.h"
#include "vlx/XPtr.h"

namespace ZTX {

class CWriter final : public XDataWriter, public vlx::CObj {
public:
  static constexpr int kWriteFailed = 105;
  static constexpr size_t kChunk = 0xFF00;

  CWriter(XSaveFilter* output, int kind);

  bool GetErrors(XProject*, XIterator** errors) override;
  int Begin(XAccessFilter*) override;
  int Write(XProject* project) override;
  DWORD GetResult() override { return m_version; }

  bool WriteBytes(const void* data, size_t length);
  bool WriteWord(WORD value) { return WriteBytes(&value, 2); }  // the stream is little-endian, as is the host
  bool WriteRecord(WORD tag, const void* data, size_t length);
  // The bytes as chunk records of at most kChunk bytes each.
  bool WriteChunks(const std::vector<BYTE>& bytes);
  const CCounters& Counters() const { return m_counters; }
  // A note of the build record, written after the notes before it.
  void AddNote(const std::string& note) { m_notes += note; }

  static bool Create(XSaveFilter* sink, XDataWriter** out, int kind, XSerializer* registry);

private:
  bool writeBody(XProject* project);
  bool writeHeader(XProject* project, CProjectFileInfo& info);
  bool embedViewerCopy(XProject* project);
  bool forReaderOnly() const { return m_output && m_output->ForReaderOnly(); }

  XPtr<XSaveFilter> m_output;
  CCounters m_counters;
  int m_kind;
  DWORD m_version;
  std::string m_notes;
};

}  // namespace ZTX
