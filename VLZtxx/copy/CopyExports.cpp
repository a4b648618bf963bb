#include "VLZtxx/CopyExports.h"

#include "VLZtxx/CProjectFileInfo.h"
#include "VLZtxx/ProjectCreation.h"
#include "charts/copies/CopyHelpers.h"
#include "copy/CCopyPersons.h"
#include "copy/CCopySelection.h"
#include "project/CProject.h"
#include "VLZtxx/ClearProject.h"
#include "vlx/XChPosition.h"
#include "vlx/XIterator.h"

namespace {

constexpr int kBadArguments = -2;
constexpr int kNothingToCopy = 1;

bool IsTemplateType(LONG fileType) { return fileType == 2 || fileType == 6 || fileType == 10 || fileType == 14; }

// The first element of an iterator, restarted; null when it holds none.
XPtr<vlx::XObj> FirstOf(XIterator* items) {
  XPtr<vlx::XObj> first;
  if (!items) return first;
  items->Restart();
  if (!items->GetNext(&first)) first.Release();
  items->Restart();
  return first;
}

// The copy's hierarchy of the source's current key becomes current with the source's range; a key
// without a hierarchy in the copy changes nothing.
void KeepCurrentHierarchy(vlx::CProject& copy, XProject* source) {
  CProjectFileInfo info;
  source->GetInfo(info, CProjectFileInfo::kMaskKeys);
  if (auto* hierarchy = dynamic_cast<XChHierarchy*>(copy.FindObject(info.key1, info.key2))) hierarchy->MakeCurrent(&info.range);
}

}  // namespace

int XCopyProject(XProject** out, XProject* source) {
  if (!out) return kBadArguments;
  *out = nullptr;
  if (!source) return kBadArguments;
  XPtr<XProject> made;
  int result = XCreateProject(&made, source->GetIFHolder(), false, nullptr);
  if (result > kFailureAbove) return result;
  result = XClearProject(made, source);
  auto* copy = dynamic_cast<vlx::CProject*>(made.get());
  XVersion* const from = source->GetVersion();
  if (copy && from) {
    const LONG fileType = from->GetFileType();
    copy->SetOrigin(fileType, IsTemplateType(fileType) ? from->GetTemplateKind() : -1);
    if (auto* original = dynamic_cast<vlx::CProject*>(source)) copy->SetProductText(original->GetIdentity().GetProductText().GetString());
    CString path;
    from->GetFilePath(path);
    copy->SetFilePath(path.GetString());
  }
  // A failed copy is released, as a failed creation is: no half copy reaches the caller.
  if (result > kFailureAbove) return result;
  KeepCurrentHierarchy(*copy, source);
  XObjCopyRef(made.get(), out);
  return result;
}

int XCopyPersons(XProject** out, vlx::XObj* persons) {
  if (!out) return kBadArguments;
  *out = nullptr;
  XIterator* const list = dynamic_cast<XChPerson*>(persons) ? nullptr : (persons ? persons->QueryIterator() : nullptr);
  const XPtr<vlx::XObj> first = list ? FirstOf(list) : XPtr<vlx::XObj>(persons);
  auto* person = dynamic_cast<XChPerson*>(first.get());
  if (!person) return kNothingToCopy;
  vlx::CCopyPersons copy(vlx::ProjectOf(person));
  if (!list) {
    copy.AddPerson(person);
  } else {
    for (XPtr<vlx::XObj> element; list->GetNext(&element) && element;) {
      auto* next = dynamic_cast<XChPerson*>(element.get());
      if (!next) break;
      copy.AddPerson(next);
    }
  }
  return copy.CopyTo(out);
}

int XCopySelection(XProject** out, XSelection* selection) { return XCopySelection2(out, selection, nullptr); }

int XCopySelection2(XProject** out, XSelection* selection, vlx::XObj* extra) {
  if (!out) return kBadArguments;
  *out = nullptr;
  const XPtr<XIterator> items = selection ? selection->getIterator() : XPtr<XIterator>();
  const XPtr<vlx::XObj> first = FirstOf(items);
  if (!first) return kNothingToCopy;
  vlx::CCopySelection copy(vlx::ProjectOf(first), selection, extra);
  for (XPtr<vlx::XObj> element; items->GetNext(&element) && element;) copy.AddObject(element);
  return copy.CopyTo(out);
}
