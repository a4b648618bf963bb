#include "files/CSerializer.h"

#include <algorithm>

#include "platform/ModuleLibrary.h"

#include "files/CReadFilter.h"
#include "files/CSaveFilter.h"
#include "files/CSerializerModule.h"
#include "files/ProjectAccess.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "files/SaveFlags.h"
#include "objects/core/CAutoUpdate.h"
#include "objects/properties/LoadOrder.h"
#include "project/CProject.h"
#include "vlx/XCommand.h"

namespace vlx {
namespace {

constexpr int kNoSerializer = 106;
constexpr int kNothingToWrite = -5;
constexpr int kErrorsDeclined = 11;
constexpr int kCurrentDate = -1;

CSerializer g_registry VLX_LOAD_STEP(load::kSerializerRegistry);

bool sameExtension(const WCHAR* a, const WCHAR* b) { return a && b && CString(a).CompareNoCase(b) == 0; }

bool matches(const XSerializerEntry& entry, int kind, const WCHAR* extension) {
  if (kind == -1) return true;
  if (kind == 0) return sameExtension(extension, entry.extension);
  return kind == entry.kind;
}

bool hasText(const WCHAR* text) { return text && *text; }

// The kind of the version that stands in the entry kind's place of its block of four.
int KindWritten(int entryKind, DWORD version) {
  if (entryKind < 1 || entryKind > 16) return entryKind;
  EFileType kinds[4];
  CString name;
  CProjectFileInfo::GetProdName(name, version, kinds);
  return kinds[(entryKind - 1) % 4];
}

int SaveFlags(XSaveChoice* choice) {
  int flags = 0;
  return choice->enumFlags(&flags) ? flags : 0;
}

// Formulas an older file cannot hold go (unless the flags reset them all already), and equal
// format records come to one. The source keeps the values a newer file holds: only a project
// built for the save takes them as the older file reads them.
void PrepareForVersion(XProject* target, CProject* source, DWORD version, int flags) {
  if (version != kCurrentFileVersion && !(flags & files::kResetFormulasFlag)) {
    // Inside a save that records nothing, this is an edit of the project written all the same.
    const bool quiet = target->SetQuietFlag(false);
    files::ResetFormulas(target, version);
    target->SetQuietFlag(quiet);
  }
  auto* written = dynamic_cast<CProject*>(target);
  if (!written) return;
  CAutoUpdate update(target);
  const DWORD compared = written == source ? std::max(version, kCurrentFileVersion) : version;
  // As the current version holds them, records change only where two of them are equal.
  if (compared < kCurrentFileVersion || written->HoldsEqualFormats()) written->CacheAllFmt(compared);
}

}  // namespace

CSerializer::CSerializer() { AddModule([]() -> XSerializerModule* { return new CSerializerModule; }); }

CSerializer::~CSerializer() {
  for (auto& [key, filed] : m_modules) {
    delete filed.module;  // its code may live in the library
    FreeModuleLibrary(filed.library);
  }
  m_modules.clear();
}

CSerializer& CSerializer::Instance() { return g_registry; }

void CSerializer::AddModule(XEnumSerializersFn enumSerializers) { addModule(enumSerializers, nullptr); }

bool CSerializer::addModule(XEnumSerializersFn enumSerializers, void* library) {
  XSerializerModule* module = nullptr;
  try {
    module = enumSerializers ? enumSerializers() : nullptr;
  } catch (...) {
    module = nullptr;
  }
  if (module) m_modules[++m_lastKey] = Filed{module, library};
  return module != nullptr;
}

void CSerializer::AddModuleLibrary(const char* fileName) {
  void* const library = LoadModuleLibrary(fileName);
  if (!library) return;
  auto* const enumSerializers = reinterpret_cast<XEnumSerializersFn>(GetModuleSymbol(library, "EnumSerializers"));
  if (!enumSerializers || !addModule(enumSerializers, library)) FreeModuleLibrary(library);
}

template <class Factory, class Source, class Out>
bool CSerializer::search(int& kind, const WCHAR* extension, Source* source, Out** out, Factory XSerializerEntry::*factory) {
  for (auto& [key, filed] : m_modules)
    for (DWORD i = 0; i < filed.module->count; ++i) {
      const XSerializerEntry& entry = filed.module->entries[i];
      if (!(entry.*factory) || !matches(entry, kind, extension)) continue;
      if ((entry.*factory)(source, out, kind, this)) {
        kind = entry.kind;
        return true;
      }
    }
  return false;
}

bool CSerializer::CreateReader(int& kind, const WCHAR* extension, XReadFilter* source, XDataReader** out) {
  return search(kind, extension, source, out, &XSerializerEntry::reader);
}

bool CSerializer::CreateWriter(int& kind, const WCHAR* extension, XSaveFilter* sink, XDataWriter** out) {
  return search(kind, extension, sink, out, &XSerializerEntry::writer);
}

long CSerializer::GetMaxProbeSize() const {
  long largest = 0;
  for (const auto& [key, filed] : m_modules)
    for (DWORD i = 0; i < filed.module->count; ++i)
      largest = std::max(largest, static_cast<long>(filed.module->entries[i].probeSize));
  return largest;
}

bool CSerializer::findReader(int& kind, const WCHAR* extension, XReadFilter* source, XDataReader** out) {
  if (kind == -1 && hasText(extension)) {
    int byExtension = 0;
    if (CreateReader(byExtension, extension, source, out)) {
      kind = byExtension;
      return true;
    }
  }
  return CreateReader(kind, extension, source, out);
}

bool CSerializer::findWriter(int& kind, const WCHAR* extension, XSaveFilter* sink, XDataWriter** out) {
  int asked = kind == -1 && hasText(extension) ? 0 : kind;
  bool found = CreateWriter(asked, extension, sink, out);
  if (!found && asked != kind) found = CreateWriter(asked = kind, extension, sink, out);
  if (!found) return false;
  // Asked by extension, the first entry of the extension answers with the writer of its default
  // version: the kind written is that version's kind, not the entry's.
  kind = kind == -1 || kind == 0 ? KindWritten(asked, (*out)->GetResult()) : asked;
  return true;
}

int CSerializer::ReadInfo(CProjectFileInfo& info, XReadBytes* source, const WCHAR* extension) {
  CReadFilter filter(source, GetMaxProbeSize());
  XPtr<XDataReader> reader;
  int kind = hasText(extension) ? 0 : -1;
  if (!CreateReader(kind, extension, &filter, &reader) && kind == 0) {
    kind = -1;
    CreateReader(kind, extension, &filter, &reader);
  }
  const int result = reader ? reader->ReadInfo(&info) : kNoSerializer;
  if (result != 0) info.ResetHead();
  return result;
}

int CSerializer::ReadProject(XProject* project, XReadBytes* source, int kind, const WCHAR* extension) {
  if (!project) return kNoSerializer;
  CReadFilter filter(source, GetMaxProbeSize());
  XPtr<XDataReader> reader;
  LONG code = findReader(kind, extension, &filter, &reader) ? 0 : kNoSerializer;
  project->BeginUpdate(0, 0, false);
  if (reader) {
    files::SetFileType(project, kind, 0);
    project->ExecuteCommand(XCommand(kReadCode, reader.get(), nullptr));
    code = project->GetResult();
  } else {
    project->SetResult(code, true);
  }
  project->EndUpdate(code, code > kFailureAbove);
  return project->GetResult();
}

int CSerializer::SaveProject(XSaveChoice* choice, XSaveBytes* sink, int kind, const WCHAR* extension, int mode) {
  CProject* source = files::ProjectOf(choice ? choice->getTopChoice() : nullptr);
  if (!source) return -2;
  const DWORD sourceWord = files::FileTypeWord(source);
  const bool isTemplate = files::IsTemplateFileType(files::FileType(source));
  // Asked by extension, the kind is known once the writer is found.
  const auto refusedKind = [isTemplate](int written) {
    return isTemplate && !files::IsTemplateFileType(written) && !files::IsViewerFileType(written);
  };
  const bool byExtension = kind == -1 || kind == 0;
  if (!byExtension && refusedKind(kind)) return kNoSerializer;
  XPtr<CSaveFilter> filter(new CSaveFilter(choice, sink, (mode & kSaveForReaderOnly) != 0));
  XProject* target = files::ProjectOf(filter->GetProject());
  if (!target) return kNothingToWrite;
  XPtr<XDataWriter> writer;
  if (!findWriter(kind, extension, filter.get(), &writer)) {
    source->SetResult(kNoSerializer, true);
    return kNoSerializer;
  }
  if (byExtension && refusedKind(kind)) return kNoSerializer;
  PrepareForVersion(target, source, writer->GetResult(), SaveFlags(choice));
  XPtr<XIterator> errors;
  bool found = writer->GetErrors(target, &errors);
  // Solving the errors changes the project written: never the open project, always a copy.
  if (found && target == static_cast<XProject*>(source)) {
    if (!filter->UseCopy()) return kNothingToWrite;
    target = files::ProjectOf(filter->GetProject());
    found = writer->GetErrors(target, &errors);
  }
  if (found && !choice->solveErrors(errors.get())) return kErrorsDeclined;
  if (files::IsTemplateFileType(files::FileType(target)) != isTemplate) return kNoSerializer;
  // A project built for the save is never the source's own file.
  if (target != static_cast<XProject*>(source)) mode &= ~2;
  target->BeginUpdate(0, 0, false);
  if (!isTemplate) {
    const bool keepProjectKind = (mode & 1) && files::IsViewerFileType(kind);
    const LONG own = files::FileType(target);
    files::SetFileType(target, keepProjectKind ? (own == 5 || own == 9 || own == 13 ? own : 13) : kind, -1);
  }
  const files::SaveDate kept = files::GetSaveDate(source);
  double now = 0;
  source->GetProjectDate(kCurrentDate, &now);
  if (auto* written = dynamic_cast<CProject*>(target)) written->SetModifiedDate(now);
  target->ExecuteCommand(XCommand(kWriteCode, writer.get(), nullptr));
  LONG result = target->GetResult();
  if (result <= kFailureAbove) result = 0;
  target->EndUpdate(result, result > kFailureAbove);
  // Only a successful save to the project's own file keeps the written kind and the save date.
  if (isTemplate || !(mode & 2) || result != 0) source->GetIdentity().SetOriginWord(static_cast<LONG>(sourceWord));
  if (!(mode & 2) || result != 0) files::PutSaveDate(source, kept);
  else source->SetModifiedDate(now);
  source->SetResult(result, result > kFailureAbove);
  return static_cast<int>(source->GetResult());
}

}  // namespace vlx

extern "C" void XAddSerializer(XEnumSerializersFn enumSerializers) { vlx::CSerializer::Instance().AddModule(enumSerializers); }
