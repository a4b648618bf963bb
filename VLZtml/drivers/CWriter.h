#pragma once
// The writer of markup documents: it reports what the format cannot hold as save errors, builds
// the whole document on the caller's thread and hands its bytes to the sink.
#include <string>

#include "VLZtxx/files/XSerializer.h"
#include "vlx/XDataIO.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

namespace ZT4 {

class CWriter final : public XDataWriter, public vlx::CObj {
public:
  static constexpr int kEmptyOutput = 103, kFailed = 153;
  static constexpr DWORD kVersionWritten = 0x100F2;

  CWriter(XSaveFilter* sink, std::string schemaFolder);

  bool GetErrors(XProject* project, XIterator** errors) override;
  int Begin(XAccessFilter*) override { return 0; }
  int Write(XProject* project) override;
  DWORD GetResult() override { return kVersionWritten; }

  // The document's bytes; 0, 103 or 153 as Write answers.
  int BuildBytes(XProject* project, std::string& bytes);

private:
  XPtr<XSaveFilter> m_sink;
  std::string m_schemaFolder;
};

}  // namespace ZT4
