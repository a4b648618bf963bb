#pragma once
// The one entry through which the stored values of a box change: compare, record for undo,
// store, mirror into the linked box, hand on to other boxes (never while replaying), announce.
#include <utility>

#include "orgdata/boxes/CPosition.h"
#include "vlx/XDataFactory.h"

namespace vlx {

class CPositionSetter {
public:
  // Inline: every value a box takes makes one.
  explicit CPositionSetter(CPosition& box) : m_box(box), m_factory(box.m_pFactory) {}
  // False when the id is not one of the box's values.
  bool Set(LONG id, const void* data, LONG length);
  // The same for a format reference given as the record itself; false when the id is not one.
  bool SetRecord(LONG id, CDataUnknown* record);

private:
  using Pair = std::pair<double, double>;

  bool replaying() const;
  void notify(XObj* object, DWORD code);
  void notifyBoxAndLink(DWORD code);
  void notifyChart(DWORD code);
  template <class T>
  void record(LONG id, const T& old, const T& next, LONG count = 0);
  template <class Fn>
  void forEachSibling(Fn fn);
  static void setOn(CPosition* box, LONG id, LONG value);

  void setFlags(DWORD value);
  void setRealFlags(DWORD value);
  void ownSecondLayout();
  void setCoManagerGroupFlags(DWORD value);
  void setGroupNodeFlags(DWORD value);
  void setAssistantsStyle(LONG value);
  void setBranchStyle(LONG value);
  void changeGroupRole(LONG value);
  void numberColumns(LONG oldStyle, LONG newStyle);
  void setPair(LONG id, const Pair& value);
  void setSlot(LONG id, LONG value);
  bool acceptsFormat(int which) const;
  static int formatOf(LONG id);
  CDataUnknown* lookUp(int which, LONG id) const;
  void setFormat(CPosition::EFormat which, CDataUnknown* next);
  void bindOldLayout(LONG id);
  void reparent(CPosition* parent);
  void reorder(LONG id, const void* data, LONG length);
  void linkDotted(CPosition* other);

  CPosition& m_box;
  XDataFactory* m_factory;
};

}  // namespace vlx
