#pragma once
// Reads a project record stream. Current files carry the whole project as an embedded viewer
// copy in group 0x23, and the project is what that copy holds; a header that promises the copy
// without one following is damage. Other streams hold their contents as the records of the
// earliest layout.
#include <vector>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/XSerializer.h"
#include "vlx/XPtr.h"

namespace vlx {
class CProject;
}

namespace ZTX {

class CReader final : public XDataReader, public vlx::CObj {
public:
  static constexpr int kAborted = 11;
  static constexpr int kNotLoaded = 104;
  static constexpr int kCannotRead = 106;

  CReader(XReadFilter* source, size_t skip) : m_source(source), m_skip(skip) {}

  int Begin(XAccessFilter*) override { return 0; }
  int Read(vlx::XObj* target) override;
  int ReadInfo(CProjectFileInfo* info) override;

  static bool Create(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry);

private:
  bool load();
  int readEmbedded(vlx::CProject* project, DWORD headerFlags, size_t length);
  int readEarliest(vlx::CProject* project, size_t length);

  XReadFilter* m_source;
  size_t m_skip;
  std::vector<BYTE> m_stream;
  bool m_loaded = false;
};

}  // namespace ZTX
