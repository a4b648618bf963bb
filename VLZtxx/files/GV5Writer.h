#pragma once
// Writes a project as a viewer file: the head, then the object stream, compressed and, with a
// password, enciphered when the file type word names a viewer kind.
#include "VLZtxx/files/XSerializer.h"
#include "vlx/XPtr.h"

namespace GV5 {

class CWriter final : public XDataWriter, public vlx::CObj {
public:
  CWriter(XSaveFilter* output, int kind);

  bool GetErrors(XProject*, XIterator** errors) override;
  int Begin(XAccessFilter*) override { return 0; }
  int Write(XProject* project) override;
  DWORD GetResult() override { return m_version; }

  static bool Create(XSaveFilter* sink, XDataWriter** out, int kind, XSerializer* registry);

private:
  XPtr<XSaveFilter> m_output;
  DWORD m_version;
};

}  // namespace GV5
