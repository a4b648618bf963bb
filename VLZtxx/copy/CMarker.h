#pragma once
// The save visitor: walks an object and everything it holds, each object once, and tells an
// object storage of each object with its values and children. Writers and the copy code use it.
//
// It runs in two passes: Select marks the objects to write (with what they refer to and what
// they hold, as far as the storage lets the walk go in); WriteSelected then walks the whole
// source and hands only the marked objects to the storage.
//
// Both passes keep the objects they are in on a stack of their own, so that a branch of any depth
// is walked without a call per level: the children an object names wait until its enumeration
// is over, unless it goes on with anything else, which takes its waiting children first. The
// storage sees exactly the order of a walk that went into each child as it was named.
#include <cstdint>
#include <map>
#include <vector>

#include "copy/XStorage.h"
#include "objects/core/CFlatSet.h"
#include "objects/core/XWriteOnlyPass.h"
#include "vlx/XAction.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"

namespace vlx {

class CMarker final : public XAction, public XWriteOnlyPass {
public:
  CMarker(XStorage* sink, DWORD version);
  ~CMarker();
  CMarker(const CMarker&) = delete;
  CMarker& operator=(const CMarker&) = delete;

  // Marking pass: the sink's BeginObject with output false decides whether the object is taken.
  void Select(XObj* object);
  bool IsSelected(XObj* object) const;
  // Writing pass from the root: unmarked objects are passed through without calls.
  void WriteSelected(XObj* root);
  // Writing pass from the root that takes every object met, without a marking pass before it: for
  // a storage that takes everything and a walk that makes nothing while it marks.
  void WriteAll(XObj* root);
  // Objects the writing passes leave out, with everything they hold.
  void Omit(std::vector<XDataUnknown*> objects) { m_omitted = std::move(objects); }
  // The source object the writing pass is in, for storages that need more than its class and id.
  XDataUnknown* Writing() const { return m_writing; }

  void VisitRef(XObj* object) override;
  void VisitValue(LONG id, const void* data, LONG length) override;
  void VisitOnDemand(XOnDmnd* value) override;
  void VisitChild(XObj* child) override;
  const DWORD* GetVersion() override { return &m_version; }
  // Only the pass over everything writes nothing but what it is shown; a marker beside the one
  // that holds the walk index is shown the objects themselves.
  bool WritesOnly() const override { return m_takeAll && m_holdsWalkIndex; }
  // Written where they were named, as VisitChild walks an object named then.
  void VisitKeptChildren(const CKeptChildren& children) override;
  void VisitValues(const CKeptValue* values, size_t count) override;
  // Kept for the whole walk, so every pass names the same layout for a root.
  void NoteOldLayout(LONG rootId, LONG layoutId) override;
  bool GetOldLayout(LONG rootId, LONG& layoutId) override;

private:
  enum class EPass { kSelect, kWrite };
  // An object entered and not yet ended, with what its end puts back.
  struct Frame {
    EPass pass;
    LONG classId, objectId;
    bool endOwed;         // the sink is to hear of its end
    size_t first, next;   // its children in m_waiting: from first to the end, next the one to walk
    bool enumerating;     // its own enumeration is running: children named now wait
    EPass outerPass;
    bool outerDeliver;
    XDataUnknown* outerWriting;
  };

  // A child named and not yet walked: an object, held, since an object may name a child that
  // lives only while it enumerates; or, without one, kept children.
  struct Waiting {
    XPtr<XDataUnknown> object;
    CKeptChildren kept;
  };

  // Walks the object and everything below it; returns when its end has been told.
  void walk(EPass pass, XDataUnknown* data);
  // Walks what the frames above the base wait for, until they have ended.
  void walkAbove(size_t base);
  // Entering and leaving an object are taken inline in the walk, which takes them for every object.
  // Enters the waiting child at the place in m_waiting (kept children are written whole).
  [[gnu::always_inline]] void enterNamed(EPass pass, size_t at);
  // Tells the sink of each kept child as of an object with its values and nothing in it.
  void writeKept(const CKeptChildren& children);
  [[gnu::always_inline]] void enter(EPass pass, XDataUnknown* data);
  void enterSelected(XDataUnknown* data);
  [[gnu::always_inline]] void enterWritten(XDataUnknown* data);
  // Enumerates the object under the frame, whose children start where m_waiting ends.
  [[gnu::always_inline]] void push(XDataUnknown* data, Frame frame);
  [[gnu::always_inline]] void leave();
  // The object being enumerated goes on with something other than a child: its waiting children
  // go first, as they would have when they were named. Inline: every value asks.
  void takeWaiting() {
    if (m_childrenOwed) walkWaiting();
  }
  // Out of line, so that a value with nothing waiting costs its caller no saved registers.
  [[gnu::noinline]] void walkWaiting();
  bool marked(XDataUnknown* data) const;
  // The object's place in m_met, or the table's size when it was not met.
  size_t placeOf(XDataUnknown* data) const;
  // The object's state, made (as none) when it was not met.
  [[gnu::always_inline]] uint8_t& metState(XDataUnknown* data);

  XStorage* const m_sink;
  const DWORD m_version;
  // Each object met, in the order met, with whether it is marked and whether this writing pass has
  // written it: one lookup for both when an object is written. One marker at a time holds the
  // objects' walk index and finds an object's entry through it; a marker that lives beside it
  // finds the entry by the object's address.
  enum : uint8_t { kMarked = 1, kWritten = 2 };
  struct Met {
    XDataUnknown* object;
    uint8_t state;
  };
  std::vector<Met> m_met;
  const bool m_holdsWalkIndex;
  CFlatMap<XDataUnknown*, uint32_t> m_metAt;
  std::map<LONG, LONG> m_oldLayouts;
  std::vector<Frame> m_frames;
  // The children named by the entered objects, each object's after its parent's.
  std::vector<Waiting> m_waiting;
  // The object being enumerated has named children that wait: every walk ends with none owed.
  bool m_childrenOwed = false;
  EPass m_pass = EPass::kSelect;
  bool m_deliver = true;  // the values of the object being walked go to the sink
  bool m_takeAll = false;  // the writing pass counts every object as marked
  std::vector<XDataUnknown*> m_omitted;
  XDataUnknown* m_writing = nullptr;
};

}  // namespace vlx
