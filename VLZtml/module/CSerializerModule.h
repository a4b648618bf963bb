#pragma once
// The markup library's serializer module: entry 0 reserves the file kind of a dialect that has
// no reader or writer; entry 1 is the markup format.
#include "VLZtxx/files/XSerializer.h"

namespace ZTML {

class CSerializerModule final : public XSerializerModule {
public:
  static constexpr DWORD kEntryCount = 2;
  CSerializerModule();
  // Both entries are reset to the empty entry before they go.
  ~CSerializerModule() override;

private:
  XSerializerEntry m_entries[kEntryCount];
};

// The factories of the markup entry.
bool MarkupReaderFactory(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry);
bool MarkupWriterFactory(XSaveFilter* sink, XDataWriter** out, int kind, XSerializer* registry);
// Whether the first bytes start a markup document: an XML declaration in 8 bits or in UTF-16
// with its byte-order mark.
bool IsMarkupStart(const BYTE* bytes, long count);

}  // namespace ZTML
