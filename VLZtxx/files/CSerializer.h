#pragma once
// The serializer registry of the library: the built-in module first, then the modules added at
// start-up, each under the next key. Not locked: modules are added before files are opened.
#include <map>

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/files/XSerializer.h"

class XSaveChoice;

namespace vlx {

class CSerializer final : public XSerializer {
public:
  CSerializer();
  ~CSerializer();
  CSerializer(const CSerializer&) = delete;
  CSerializer& operator=(const CSerializer&) = delete;

  static CSerializer& Instance();

  // An entry function that throws or answers null adds nothing.
  void AddModule(XEnumSerializersFn enumSerializers);
  // The module of a library in the program's module folder, given by its file name alone; a
  // library without the entry function, or whose entry function answers no module, is closed
  // again and adds nothing.
  void AddModuleLibrary(const char* fileName);

  bool CreateReader(int& kind, const WCHAR* extension, XReadFilter* source, XDataReader** out) override;
  bool CreateWriter(int& kind, const WCHAR* extension, XSaveFilter* sink, XDataWriter** out) override;
  long GetMaxProbeSize() const;

  int ReadInfo(CProjectFileInfo& info, XReadBytes* source, const WCHAR* extension);
  int ReadProject(XProject* project, XReadBytes* source, int kind, const WCHAR* extension);
  // Mode bits: 1 a viewer file keeps the project's kind, 2 the project's own file,
  // kSaveForReaderOnly (ProjectFiles.h) the file only a program reads.
  int SaveProject(XSaveChoice* choice, XSaveBytes* sink, int kind, const WCHAR* extension, int mode);

private:
  template <class Factory, class Source, class Out>
  bool search(int& kind, const WCHAR* extension, Source* source, Out** out, Factory XSerializerEntry::*factory);
  // By extension first when one is given and the kind is -1, then by the kind.
  bool findReader(int& kind, const WCHAR* extension, XReadFilter* source, XDataReader** out);
  // The same for writers; the kind comes back as the kind the writer writes.
  bool findWriter(int& kind, const WCHAR* extension, XSaveFilter* sink, XDataWriter** out);

  bool addModule(XEnumSerializersFn enumSerializers, void* library);

  struct Filed {
    XSerializerModule* module;
    void* library;  // the library the module came from, or null
  };
  std::map<int, Filed> m_modules;
  int m_lastKey = -1;
};

}  // namespace vlx
