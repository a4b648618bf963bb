#include "ZtCommon/PanelPersonRecords.h"

#include "platform/ByteIO.h"

namespace PanelPersonRecords {

std::vector<BYTE> WritePalette(const CPanelPersonRecord& record) {
  CByteWriter out;
  out.U32(record.stamp);
  out.U64(record.personId);
  return out.Data();
}

std::vector<BYTE> WriteSearch(const CPanelPersonRecord& record) {
  CByteWriter out;
  out.U32(record.stamp);
  out.I32(record.howCreate);
  out.U64(record.personId);
  return out.Data();
}

bool ReadPalette(const std::vector<BYTE>& bytes, CPanelPersonRecord& record) {
  CByteReader in(bytes);
  CPanelPersonRecord read;
  if (!in.U32(read.stamp) || !in.U64(read.personId)) return false;
  record = read;
  return true;
}

bool ReadSearch(const std::vector<BYTE>& bytes, CPanelPersonRecord& record) {
  CByteReader in(bytes);
  CPanelPersonRecord read;
  if (!in.U32(read.stamp) || !in.I32(read.howCreate) || !in.U64(read.personId)) return false;
  record = read;
  return true;
}

}  // namespace PanelPersonRecords
