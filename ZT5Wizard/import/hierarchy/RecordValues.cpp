#include "import/hierarchy/RecordValues.h"

#include "ZTChart/elements/content/CComparer.h"
#include "vlx/XIterator.h"

namespace {

template <class I>
XPtr<I> First(XIterator* list) {
  XPtr<vlx::XObj> item;
  return XPtr<I>(list && list->GetNext(&item) ? item.get() : nullptr);
}

XPtr<XChFieldVal> ShownFieldVal(XChOffice* office, LONG fieldId) {
  XPtr<XIterator> records, boxes;
  office->EnumRecords(&records);
  XPtr<XChRecord> record = First<XChRecord>(records.get());
  if (record) record->EnumBoxes(&boxes);
  XPtr<XChPosition> box = First<XChPosition>(boxes.get());
  XPtr<XChField> field;
  XPtr<XChFieldVal> value;
  if (box && box->GetField(fieldId, &field) && field) field->GetFieldVal(&value);
  return value;
}

}  // namespace

XPtr<XChFieldVal> OfficeFieldVal(XChOffice* office, XChFieldDef* field) {
  XPtr<XChFieldVal> value;
  if (!office || !field) return value;
  switch (field->GetKind()) {
    case efoPerson: {
      XPtr<XChPerson> person;
      if (office->GetPerson(&person) && person) person->GetFieldVal(field->GetId(), &value);
      break;
    }
    case efoPosition: office->GetFieldVal(field->GetId(), &value); break;
    case efoComputed: value = ShownFieldVal(office, field->GetId()); break;
    default: break;
  }
  return value;
}

CString OfficeFieldText(XChOffice* office, XChFieldDef* field) {
  XPtr<XChFieldVal> value = OfficeFieldVal(office, field);
  return value ? GetFieldValText(value.get()) : CString();
}
