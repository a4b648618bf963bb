#include "copy/CMarker.h"

#include <atomic>
#include <cstddef>
#include <utility>

#include "objects/core/CDataUnknown.h"

namespace vlx {

namespace {

XDataUnknown* DataOf(XObj* object) { return object ? object->QueryData() : nullptr; }

// Set while a marker holds the objects' walk index.
std::atomic<bool> g_walkIndexHeld{false};

bool TakeWalkIndex() {
  bool expected = false;
  return g_walkIndexHeld.compare_exchange_strong(expected, true);
}

// The objects the last pass over everything met: the next one's table starts with room for as many.
std::atomic<size_t> g_lastWholeWalk{0};

// Every data object is a CDataUnknown, whose first base is XDataUnknown.
CDataUnknown& Object(XDataUnknown* data) { return *static_cast<CDataUnknown*>(data); }

}  // namespace

CMarker::CMarker(XStorage* sink, DWORD version) : m_sink(sink), m_version(version), m_holdsWalkIndex(TakeWalkIndex()) {}

CMarker::~CMarker() {
  if (m_holdsWalkIndex) g_walkIndexHeld.store(false);
}

// Inline: every object entered asks.
inline size_t CMarker::placeOf(XDataUnknown* data) const {
  if (!m_holdsWalkIndex) {
    const uint32_t* at = m_metAt.find(data);
    return at ? *at : m_met.size();
  }
  const uint32_t at = Object(data).WalkIndex();
  return at < m_met.size() && m_met[at].object == data ? at : m_met.size();
}

inline uint8_t& CMarker::metState(XDataUnknown* data) {
  const size_t at = placeOf(data);
  if (at < m_met.size()) return m_met[at].state;
  if (m_holdsWalkIndex) Object(data).SetWalkIndex(static_cast<uint32_t>(at));
  else *m_metAt.emplace(data).first = static_cast<uint32_t>(at);
  return m_met.emplace_back(Met{data, 0}).state;
}

void CMarker::Select(XObj* object) { walk(EPass::kSelect, DataOf(object)); }

bool CMarker::IsSelected(XObj* object) const {
  XDataUnknown* data = DataOf(object);
  return data && marked(data);
}

bool CMarker::marked(XDataUnknown* data) const {
  const size_t at = placeOf(data);
  return at < m_met.size() && (m_met[at].state & kMarked);
}

void CMarker::WriteSelected(XObj* root) {
  const EPass was = std::exchange(m_pass, EPass::kWrite);
  for (Met& met : m_met) met.state &= ~kWritten;
  // Counted as written already, they are never entered.
  for (XDataUnknown* data : m_omitted) metState(data) |= kWritten;
  walk(EPass::kWrite, DataOf(root));
  m_pass = was;
}

void CMarker::WriteAll(XObj* root) {
  m_met.reserve(g_lastWholeWalk.load(std::memory_order_relaxed));
  m_takeAll = true;
  WriteSelected(root);
  m_takeAll = false;
  g_lastWholeWalk.store(m_met.size(), std::memory_order_relaxed);
}

void CMarker::walk(EPass pass, XDataUnknown* data) {
  const size_t base = m_frames.size();
  enter(pass, data);
  walkAbove(base);
}

void CMarker::walkAbove(size_t base) {
  while (m_frames.size() > base) {
    Frame& top = m_frames.back();
    if (top.next == m_waiting.size()) {
      leave();
      continue;
    }
    enterNamed(top.pass, top.next++);
  }
}

// A waiting object is held there until its parent ends.
inline void CMarker::enterNamed(EPass pass, size_t at) {
  if (XDataUnknown* const child = m_waiting[at].object.get()) return enter(pass, child);
  const CKeptChildren kept = m_waiting[at].kept;  // the walk may move the list
  writeKept(kept);
}

// Each as an object of its own that took every value and named nothing, with nothing of it kept.
void CMarker::writeKept(const CKeptChildren& children) {
  XDataUnknown* const outerWriting = std::exchange(m_writing, nullptr);
  m_sink->PutKeptChildren(children);
  m_writing = outerWriting;
}

inline void CMarker::enter(EPass pass, XDataUnknown* data) {
  if (!data) return;
  if (pass == EPass::kSelect) enterSelected(data);
  else enterWritten(data);
}

void CMarker::enterSelected(XDataUnknown* data) {
  if (marked(data)) return;
  const LONG classId = data->GetClassId(), key = data->GetKey();
  if (!m_sink->BeginObject(classId, key, false)) return;
  metState(data) |= kMarked;
  const EPass outer = std::exchange(m_pass, EPass::kSelect);
  push(data, {EPass::kSelect, classId, key, true, 0, 0, true, outer, m_deliver, m_writing});
}

// The storage may ask which object is being written as soon as it begins.
inline void CMarker::enterWritten(XDataUnknown* data) {
  uint8_t& state = metState(data);
  if (state & kWritten) return;
  state |= kWritten;
  const bool outerDeliver = std::exchange(m_deliver, m_takeAll || (state & kMarked) != 0);
  XDataUnknown* const outerWriting = std::exchange(m_writing, data);
  const LONG classId = data->GetClassId(), key = data->GetKey();
  if (m_deliver && !m_sink->BeginObject(classId, key, true)) {
    m_deliver = outerDeliver;
    m_writing = outerWriting;
    return;
  }
  push(data, {EPass::kWrite, classId, key, m_deliver, 0, 0, true, m_pass, outerDeliver, outerWriting});
}

// The object's values go out as its enumeration names them; its children wait on the stack.
inline void CMarker::push(XDataUnknown* data, Frame frame) {
  const size_t at = m_frames.size();
  frame.first = frame.next = m_waiting.size();
  m_frames.push_back(frame);
  data->DoEnum(this);
  m_frames[at].enumerating = false;
  m_childrenOwed = false;
}

inline void CMarker::leave() {
  const Frame frame = m_frames.back();
  m_frames.pop_back();
  m_waiting.erase(m_waiting.begin() + static_cast<std::ptrdiff_t>(frame.first), m_waiting.end());
  if (frame.pass == EPass::kSelect) {
    m_pass = frame.outerPass;
    m_sink->EndObject(frame.classId, frame.objectId, false);
    return;
  }
  if (frame.endOwed) m_sink->EndObject(frame.classId, frame.objectId, true);
  m_deliver = frame.outerDeliver;
  m_writing = frame.outerWriting;
}

void CMarker::walkWaiting() {
  const size_t at = m_frames.size() - 1;
  // While its children run, what they name is theirs.
  m_frames[at].enumerating = false;
  m_childrenOwed = false;
  while (m_frames[at].next < m_waiting.size()) {
    enterNamed(m_frames[at].pass, m_frames[at].next++);
    walkAbove(at + 1);
  }
  m_frames[at].enumerating = true;
}

void CMarker::NoteOldLayout(LONG rootId, LONG layoutId) {
  takeWaiting();
  m_oldLayouts[rootId] = layoutId;
}

bool CMarker::GetOldLayout(LONG rootId, LONG& layoutId) {
  takeWaiting();
  const auto found = m_oldLayouts.find(rootId);
  if (found == m_oldLayouts.end()) return false;
  layoutId = found->second;
  return true;
}

void CMarker::VisitRef(XObj* object) {
  if (m_pass != EPass::kSelect) return;
  // A record already marked (the formats that every box names) changes nothing; the waiting
  // children still go before anything else the sink hears.
  XDataUnknown* data = DataOf(object);
  if (!data || marked(data)) return;
  takeWaiting();
  walk(EPass::kSelect, data);
}

void CMarker::VisitValue(LONG id, const void* data, LONG length) {
  if (m_pass != EPass::kWrite || !m_deliver) return;
  takeWaiting();
  m_sink->PutValue(id, data, length);
}

void CMarker::VisitValues(const CKeptValue* values, size_t count) {
  if (m_pass != EPass::kWrite || !m_deliver) return;
  takeWaiting();
  m_sink->PutValues(values, count);
}

void CMarker::VisitOnDemand(XOnDmnd* value) {
  if (!value || m_pass != EPass::kWrite || !m_deliver) return;
  takeWaiting();
  value->Deliver(this);
}

void CMarker::VisitChild(XObj* child) {
  XDataUnknown* data = DataOf(child);
  if (!data) return;
  if (m_frames.empty() || !m_frames.back().enumerating) return walk(m_pass, data);
  if (!m_holdsWalkIndex) m_metAt.prefetch(data);  // entered once its parent's enumeration is over
  m_waiting.push_back({XPtr<XDataUnknown>(data), CKeptChildren{}});
  m_childrenOwed = true;
}

void CMarker::VisitKeptChildren(const CKeptChildren& children) {
  if (m_frames.empty() || !m_frames.back().enumerating) return writeKept(children);
  m_waiting.push_back({XPtr<XDataUnknown>(), children});
  m_childrenOwed = true;
}

}  // namespace vlx
