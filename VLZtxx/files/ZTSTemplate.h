#pragma once
// Template files: project record streams whose project is a template. The wrappers refuse what
// holds no template and write templates with the project-file writer of their version.
#include "VLZtxx/files/XSerializer.h"
#include "vlx/XPtr.h"

namespace ZTS {

class CReader final : public XDataReader, public vlx::CObj {
public:
  explicit CReader(XDataReader* wrapped) : m_wrapped(wrapped) {}

  int Begin(XAccessFilter* filter) override { return m_wrapped->Begin(filter); }
  int Read(vlx::XObj* target) override;
  int ReadInfo(CProjectFileInfo* info) override { return m_wrapped->ReadInfo(info); }

  static bool Create(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry);

private:
  XPtr<XDataReader> m_wrapped;
};

class CWriter final : public XDataWriter, public vlx::CObj {
public:
  explicit CWriter(XDataWriter* wrapped) : m_wrapped(wrapped) {}

  bool GetErrors(XProject*, XIterator** errors) override;
  int Begin(XAccessFilter* filter) override { return m_wrapped->Begin(filter); }
  int Write(XProject* project) override { return m_wrapped->Write(project); }
  DWORD GetResult() override { return m_wrapped->GetResult(); }

  static bool Create(XSaveFilter* sink, XDataWriter** out, int kind, XSerializer* registry);

private:
  XPtr<XDataWriter> m_wrapped;
};

}  // namespace ZTS
