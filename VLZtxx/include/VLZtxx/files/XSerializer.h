#pragma once
// The serializer registry: modules of entries, each naming a file kind, its extension, how many
// first bytes its reader factory looks at, and the factories of its reader and writer.
#include "VLZtxx/files/XBytes.h"
#include "platform/Types.h"
#include "vlx/XDataIO.h"
#include "vlx/XObj.h"

class XSerializer;
class XProject;

// The byte source of a reader, with the first bytes buffered so that factories can look at them.
class XReadFilter {
public:
  // The bytes waiting in the buffer.
  virtual long Peek(const BYTE** buffer) = 0;
  virtual long Read(void* destination, long count) = 0;
  virtual XReadBytes* GetSource() = 0;

protected:
  ~XReadFilter() = default;
};

// The byte sink of a writer and the project it is to write.
class XSaveFilter : public virtual vlx::XObj {
public:
  virtual bool EnumChoices(int classId, XIterator** choices) = 0;
  virtual vlx::XObj* GetProject() = 0;
  // Count 0 writes nothing and answers 0; a failed write answers -1, else the count.
  virtual int Write(const void* data, long count) = 0;
  // True when the file goes to a program that reads only the project in it: a writer may leave
  // out what is there for people (a preview) and compress quickly.
  virtual bool ForReaderOnly() { return false; }
};

using XReaderFactory = bool (*)(XReadFilter* source, XDataReader** out, int kind, XSerializer* registry);
using XWriterFactory = bool (*)(XSaveFilter* sink, XDataWriter** out, int kind, XSerializer* registry);

struct XSerializerEntry {
  int kind = -1;
  const WCHAR* extension = nullptr;  // with its dot, compared without regard to case
  int probeSize = 0;
  XReaderFactory reader = nullptr;
  XWriterFactory writer = nullptr;
};

// A module's only virtual operation destroys it with its entries.
class XSerializerModule {
public:
  virtual ~XSerializerModule() = default;
  DWORD count = 0;
  XSerializerEntry* entries = nullptr;
};

using XEnumSerializersFn = XSerializerModule* (*)();

class XSerializer {
public:
  // Kind -1: any entry; 0: the entry of the extension; else the entry of that kind. On success the
  // kind becomes the entry's kind.
  virtual bool CreateReader(int& kind, const WCHAR* extension, XReadFilter* source, XDataReader** out) = 0;
  virtual bool CreateWriter(int& kind, const WCHAR* extension, XSaveFilter* sink, XDataWriter** out) = 0;

protected:
  ~XSerializer() = default;
};

extern "C" void XAddSerializer(XEnumSerializersFn enumSerializers);
