#pragma once
// Detached copies of field values that the profile views show and edit: a value knows its field
// definition, holds its value and link text, caches its display text and records what changed.
// Nothing here writes back into the engine; callers read the change flags and apply the changes
// through the engine's commands.
#include <vector>

#include "platform/CString.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"
#include "vlx/XVariant.h"

class IZtImage;
class XChPerson;
class XChPosition;
class XProject;
namespace vlxpu {
class IPUPicture;
}

class CXFieldVal {
public:
  // The change flags.
  enum EDirty : int { kLinkSet = 1, kValueSet = 2, kFormatDue = 4 };

  // A new value of the definition: today for a date field, else the definition's empty value.
  explicit CXFieldVal(XChFieldDef* fieldDef);
  // A copy of an engine value, with the link its style holds.
  explicit CXFieldVal(XChFieldVal* value);
  virtual ~CXFieldVal() = default;

  XChFieldDef* getFieldDef() const { return m_fieldDef.get(); }
  const XVariant& getValue() const { return m_value; }
  const WCHAR* getLink() const { return m_link.GetString(); }
  int getDirty() const { return m_dirty; }
  bool getReadOnly() const { return m_readOnly; }
  void setReadOnly() { m_readOnly = true; }

  // Null clears the link.
  void setLink(const WCHAR* link);
  // The definition shows its values as links.
  bool isLink() const;
  bool hasLink() const { return isLink() && !m_link.IsEmpty(); }

  void setStr(const WCHAR* text);
  void setLong(LONG value);
  void setMoney(LONGLONG value);
  // A double or a date keeps its type; any other value becomes a double.
  void setDouble(double value);
  void setDateTime(double value) { setDouble(value); }
  // Null clears the reference.
  void setXPicture(vlxpu::IPUPicture* picture);

  // A counted reference the caller releases; false (and null) when the value is no picture.
  bool getXPicture(vlxpu::IPUPicture** picture) const;
  IZtImage* getZtImage() const;

  // The display text as the definition formats the value, made again after every change.
  const WCHAR* getFormatedValue();
  // The display text without touching the cached one; empty when the definition cannot format it.
  void getFormatedValue(CString& text) const;

private:
  void Changed() { m_dirty |= kValueSet | kFormatDue; }
  bool Format(CString& text) const;

  XPtr<XChFieldDef> m_fieldDef;
  XVariant m_value;
  CString m_link;
  int m_dirty = kFormatDue;
  bool m_readOnly = false;
  CString m_formatted;
};

class CXFieldValVector : public vlx::CObj {
public:
  CXFieldValVector() = default;
  // The values of the fields the box shows, in their order; a field without a value is left out.
  explicit CXFieldValVector(XChPosition* box);
  // The person's field values, in their order.
  explicit CXFieldValVector(XChPerson* person);
  // For owner 1, a new value of every person field of the project; empty for any other owner.
  CXFieldValVector(XProject* project, EFieldOwner owner);
  ~CXFieldValVector() override;
  CXFieldValVector(const CXFieldValVector&) = delete;
  CXFieldValVector& operator=(const CXFieldValVector&) = delete;

  int getCount() const { return int(m_values.size()); }
  CXFieldVal* getAt(int index) const { return m_values[size_t(index)]; }
  CXFieldVal* operator[](int index) const { return getAt(index); }
  // The project of the first value's definition; null when empty.
  XProject* getXProject() const;
  // Both hold values, as many, of one project.
  bool isSameXChart(const CXFieldValVector& other) const;
  void setReadOnly();

private:
  std::vector<CXFieldVal*> m_values;
};
