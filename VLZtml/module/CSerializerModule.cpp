#include "module/CSerializerModule.h"

#include <cstring>

#include "document/CMarkupSchemaFile.h"
#include "drivers/CReader.h"
#include "drivers/CWriter.h"
#include "VLZtml/VLZtml.h"

namespace ZTML {

namespace {

constexpr int kProbe = 12;

bool startsWith(const BYTE* bytes, long count, const char* prefix, long length) {
  return count >= length && std::memcmp(bytes, prefix, static_cast<size_t>(length)) == 0;
}

}  // namespace

CSerializerModule::CSerializerModule() {
  count = kEntryCount;
  entries = m_entries;
  m_entries[0] = {eflZt5, u".zt5", kProbe, nullptr, nullptr};
  m_entries[1] = {eflMarkup, u".ztml", kProbe, MarkupReaderFactory, MarkupWriterFactory};
}

CSerializerModule::~CSerializerModule() {
  for (XSerializerEntry& entry : m_entries) entry = XSerializerEntry{};
}

bool IsMarkupStart(const BYTE* bytes, long count) {
  if (!bytes) return false;
  return startsWith(bytes, count, "<?xml", 5) ||
         startsWith(bytes, count, "\xFF\xFE<\0?\0x\0m\0l\0", kProbe) ||
         startsWith(bytes, count, "\xFE\xFF\0<\0?\0x\0m\0l", kProbe);
}

bool MarkupReaderFactory(XReadFilter* source, XDataReader** out, int kind, XSerializer*) {
  if (out) *out = nullptr;
  if (!source || !out || (kind != eflAny && kind != eflByExtension && kind != eflMarkup && kind != eflZt5)) return false;
  const BYTE* bytes = nullptr;
  const long count = source->Peek(&bytes);
  if (!IsMarkupStart(bytes, count)) return false;
  return XObjCopyRef(static_cast<XDataReader*>(new CReader(source, ZT4::DefaultSchemaFolder())), out);
}

bool MarkupWriterFactory(XSaveFilter* sink, XDataWriter** out, int kind, XSerializer*) {
  if (out) *out = nullptr;
  if (!out || (kind != eflByExtension && kind != eflMarkup)) return false;
  return XObjCopyRef(static_cast<XDataWriter*>(new ZT4::CWriter(sink, ZT4::DefaultSchemaFolder())), out);
}

}  // namespace ZTML

extern "C" XSerializerModule* EnumSerializers() {
  try {
    return new ZTML::CSerializerModule;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
