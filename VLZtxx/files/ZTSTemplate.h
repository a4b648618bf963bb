#pragma once
// Template files: project record streams whose project is a template. The wrappers refuse what
// holds no template and write templates with the project-file writer of their version. The
// earliest templates (.zts) hold a plain project of the earliest version, which the reader turns
// into a design template.
#include "VLZtxx/files/XSerializer.h"
#include "vlx/XPtr.h"

namespace ZTS {

class CReader final : public XDataReader, public vlx::CObj {
public:
  CReader(XDataReader* wrapped, bool earliest) : m_wrapped(wrapped), m_earliest(earliest) {}

  int Begin(XAccessFilter* filter) override { return m_wrapped->Begin(filter); }
  int Read(vlx::XObj* target) override;
  int ReadInfo(CProjectFileInfo* info) override;

  static bool Create(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry);
  static bool CreateEarliest(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry);

private:
  static bool create(XReadFilter* source, XDataReader** out, bool earliest, XSerializer* registry);
  // The plain project of an earliest template, turned into the design template it stands for.
  static bool becomeTemplate(XProject* project);

  XPtr<XDataReader> m_wrapped;
  bool m_earliest;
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
