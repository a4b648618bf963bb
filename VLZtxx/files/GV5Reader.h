#pragma once
// Reads a viewer file, or the headerless "gv5" stream, into a project.
#include <vector>

#include "VLZtxx/files/XSerializer.h"
#include "files/GV5Header.h"
#include "vlx/XPtr.h"

namespace GV5 {

class CReader final : public XDataReader, public vlx::CObj {
public:
  explicit CReader(XReadFilter* source) : m_source(source) {}

  int Begin(XAccessFilter*) override { return 0; }
  int Read(vlx::XObj* target) override;
  int ReadInfo(CProjectFileInfo* info) override;

  static bool Create(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry);

private:
  // The magic and, with a head, the head and the payload.
  bool readHead(bool& headerless);
  bool readPayload(std::vector<BYTE>& payload);
  bool readRest(std::vector<BYTE>& rest);

  XReadFilter* m_source;
  CHeader m_head;
};

}  // namespace GV5
