#pragma once
// Helpers of the format-record tests: a project, a typed property, an owner that refers to one
// shared record through a value id, and replaying a written record into a fresh one.
#include <map>
#include <string>

#include "ProjectFakes.h"
#include "VLZtxx/CFixedLocaleInfo.h"
#include "RecordingWriter.h"
#include "VLZtxx/properties/XPropT.h"
#include "charts/formats/CDataCached.h"

namespace formatfakes {

constexpr LONG kUserClass = 501;  // kept in the project's pair map
constexpr LONG kRecordRef = 0x3A;

// An object that uses one format record of a class, as the engine's owners do.
class CFormatUser : public vlx::CDataTNamed {
public:
  CFormatUser(vlx::CDataUnknown* owner, LONG key) : CDataTNamed(owner, key) {}
  LONG GetClassId() override { return kUserClass; }
  void ChildRemoved(vlx::CDataUnknown*) override {}

  // Points the reference at the record of the class that matches the property.
  void Use(XProperty* property, LONG classId) {
    m_class = classId;
    const LONG key = FindInOwner(property, classId, nullptr);
    SetValueById(kRecordRef, &key, 0);
  }
  LONG SetValueById(LONG valueId, const void* data, LONG length) override {
    if (valueId != kRecordRef || !data) return CDataTNamed::SetValueById(valueId, data, length);
    XPtr<XDataUnknown> next;
    m_pOwner->GetSubObject(m_class, *static_cast<const LONG*>(data), &next);
    m_pFactory->NotifyIfActive<&XDataFactory::RecordReferenceChange>(static_cast<XDataUnknown*>(this), kRecordRef,
                                                                     record.get(), next.get());
    record = next;
    return 0;
  }

  XPtr<XDataUnknown> record;

private:
  LONG m_class = 0;
};

class CFormatUserCreator : public vlx::CDataHolder::Creator {
public:
  CFormatUserCreator() : Creator(kUserClass) {}
  bool Create(vlx::CDataUnknown* owner, LONG key, XDataUnknown** out) override {
    XPtr<CFormatUser> made(new CFormatUser(owner, key));
    return XObjQueryData(made.get(), out);
  }
};

// Offers what it is given back unchanged, or one record in place of another.
class CMapper : public vlx::XRecache {
public:
  XDataUnknown* Recache(XDataUnknown* record) override {
    offered.push_back(record->GetClassId());
    return record == from ? to : record;
  }
  std::vector<LONG> offered;
  XDataUnknown* from = nullptr;
  XDataUnknown* to = nullptr;
};

// The fixed en-US locale with some values replaced (an empty text: the locale gives none).
class CTestLocale : public CFixedLocaleInfo {
public:
  bool LocaleInfo(std::u16string& text, LCTYPE type) override {
    const auto it = texts.find(type);
    if (it == texts.end()) return CFixedLocaleInfo::LocaleInfo(text, type);
    text = it->second;
    return !text.empty();
  }
  std::map<LCTYPE, std::u16string> texts;
};

class CLocaleHost : public projectfakes::CHost {
public:
  XLocaleInfo* getLocaleInfo() const override { return const_cast<CTestLocale*>(&locale); }
  CTestLocale locale;
};

template <class Style>
XPtr<XPropT<Style>> Prop(LONG members) {
  XPtr<XPropT<Style>> property(new XPropT<Style>());
  property->members = members;
  return property;
}

inline vlx::CDataCached* AsCached(XDataUnknown* object) { return dynamic_cast<vlx::CDataCached*>(object); }

// Fills the property from the record; the answer of its GetValue.
inline bool Fill(XDataUnknown* record, XProperty* property) {
  XVariant value;
  value.SetObject(property);
  return AsCached(record)->GetValue(value);
}

inline CRecordingWriter Written(XDataUnknown* record, std::optional<DWORD> version = std::nullopt) {
  CRecordingWriter writer(version);
  AsCached(record)->Enumerate(&writer);
  return writer;
}

// A new record of the class (made the way a reader makes one) that takes the written values.
inline XPtr<XDataUnknown> Replayed(vlx::CProject* project, LONG classId, const CRecordingWriter& writer) {
  XPtr<XDataUnknown> made(project->Create(project->GetProjectObject(), classId, -1, nullptr));
  if (!made) return made;
  for (const auto& value : writer.values)
    if (value.id >= 0) AsCached(made.get())->SetValueById(value.id, value.bytes.data(), value.length);
  return made;
}

}  // namespace formatfakes
