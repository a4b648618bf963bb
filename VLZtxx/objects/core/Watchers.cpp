#include "objects/core/Watchers.h"
#include "VLZtxx/ClassIds.h"

#include <vector>

#include "objects/core/CDataUnknown.h"
#include "vlx/XIterator.h"

namespace vlx {
namespace {

constexpr LONG kAnyLevels = 0;

// Calls fn with each related object of the class, as a data object. The objects are held first:
// a watcher told of a deletion may delete objects of the same list.
template <class Fn>
void ForEachRelated(XDataUnknown* at, LONG classId, Fn fn) {
  auto* data = dynamic_cast<CDataUnknown*>(at);
  XPtr<XIterator> related;
  if (!data || !data->GetSubObjects(classId, &related) || !related) return;
  std::vector<XPtr<XDataUnknown>> objects;
  related->Restart();
  XPtr<XObj> next;
  while (related->GetNext(&next))
    if (XPtr<XDataUnknown> object(next.get()); object) objects.push_back(std::move(object));
  for (const XPtr<XDataUnknown>& object : objects) fn(object.get());
}

}  // namespace

void CNotify::Walk(const CWatchRecord& record) {
  const LONG* path = record.path;
  const LONG* const end = path + record.count;
  if (path != end && *path == kProjectClass) ++path;
  walkFrom(m_project, path, end);
}

void CNotify::walkFrom(XDataUnknown* at, const LONG* path, const LONG* end) {
  if (!at) return;
  if (path == end) {
    Tell(at);
    return;
  }
  if (*path == kAnyLevels && end - path >= 2) {
    ForEachRelated(at, path[1], [&](XDataUnknown* below) { walkFrom(below, path, end); });
    walkFrom(at, path + 2, end);
    return;
  }
  ForEachRelated(at, *path, [&](XDataUnknown* below) { walkFrom(below, path + 1, end); });
}

void CNotifyCreated::Tell(XDataUnknown* reached) {
  if (auto* data = dynamic_cast<CDataUnknown*>(reached)) data->OnWatchedCreated(m_changed);
}

void CNotifyDeleted::Tell(XDataUnknown* reached) {
  if (auto* data = dynamic_cast<CDataUnknown*>(reached)) data->OnWatchedDeleted(m_changed);
}

}  // namespace vlx
