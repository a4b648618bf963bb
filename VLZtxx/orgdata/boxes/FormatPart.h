#pragma once
// Styles that an object keeps in the project's shared format records: each record fills its part
// of a property, and the object's typed readers fill a caller's record through its own filling.
#include "VLZtxx/properties/CPropT.h"
#include "objects/core/CDataUnknown.h"
#include "vlx/XChDesign.h"

class XChart;

namespace vlx {

// The chart's design item of a kind in the design for the level and its list for the key (-1: the
// box itself, else a field id); keep holds it.
CDataUnknown* FindDesignItem(XChart* chart, LONG level, LONG key, LONG kind, XPtr<XChDesignItem>& keep);
// The same in two steps, for several kinds of one list: the list, then each item of it.
XPtr<XChDesignList> FindDesignList(XChart* chart, LONG level, LONG key);
CDataUnknown* DesignListItem(XChDesignList* list, LONG kind, XPtr<XChDesignItem>& keep);
// The shared format record of a design item at the value id (XDesignFormats); none without one.
XPtr<CDataUnknown> DesignFormat(CDataUnknown* item, LONG valueId);

// The project's shared record of the class and id: one its record cache keeps, or one in its key
// index; none for an id that names nothing.
XPtr<CDataUnknown> FindFormatRecord(XDataFactory* factory, LONG classId, LONG id);
// The same, held being the record the asker holds now: a live record of the project under that
// class and id is the one found, and is answered without a search (neighbouring objects of a
// read mostly keep the records of their design). The answer is borrowed: the project or the
// asker holds it, and an asker that keeps it takes its own reference.
CDataUnknown* FindFormatRecord(XDataFactory* factory, LONG classId, LONG id, CDataUnknown* held);

// The members of `members` that the record wrote into the property; the property's set mask is
// left as those members.
LONG FillFormatPart(CDataUnknown* record, XProperty* property, LONG members);

// Fills the caller's record through a property filling, fill(XProperty*) answering whether it
// answered; the record's mask asks for members (0: all) and tells which were filled.
// Inlined: the typed readers of boxes and fields are called many times a layout.
template <class Style, EXProperty N, class Fill>
[[gnu::always_inline]] inline bool ReadTypedStyleWith(Style& style, Fill&& fill) {
  CScopedProp<Style, N> read;
  read.members = style.members;
  const bool answered = fill(static_cast<XProperty*>(&read));
  const LONG filled = answered ? read.members : 0;
  style = static_cast<Style&&>(read);  // the read's references move over
  style.members = filled;
  return answered;
}

// The same through the object's property filling with the selector.
template <class Style, EXProperty N>
bool ReadTypedStyle(CDataUnknown& object, Style& style, int selector) {
  return ReadTypedStyleWith<Style, N>(style, [&](XProperty* read) { return object.ReadProp(read, selector); });
}

}  // namespace vlx
