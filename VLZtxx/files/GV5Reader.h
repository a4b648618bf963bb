#pragma once
// Reads a viewer file, or the headerless "gv5" stream, into a project.
#include <span>
#include <vector>

#include "VLZtxx/files/XSerializer.h"
#include "files/GV5Header.h"
#include "vlx/XPtr.h"

namespace vlx {
class CBytesFilter;
}

namespace GV5 {

class CReader final : public XDataReader, public vlx::CObj {
public:
  explicit CReader(XReadFilter* source) : m_source(source) {}

  int Begin(XAccessFilter*) override { return 0; }
  int Read(vlx::XObj* target) override;
  int ReadInfo(CProjectFileInfo* info) override;

  static bool Create(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry);
  // Reads a viewer file already in memory into the project; its payload is decoded where it lies.
  static int ReadBytes(std::vector<BYTE> bytes, vlx::XObj* target);

private:
  // The magic and, with a head, the head and the payload.
  bool readHead(bool& headerless);
  // The payload lies in `held`, or where the bytes in memory hold it.
  bool readPayload(std::vector<BYTE>& held, std::span<const BYTE>& payload);
  void readRest(std::vector<BYTE>& held, std::span<const BYTE>& rest);

  XReadFilter* m_source;
  vlx::CBytesFilter* m_inMemory = nullptr;  // the source, when it is bytes in memory
  CHeader m_head;
};

}  // namespace GV5
