#pragma once
// `people`: one `person` per box with the values the box shows, each with the style it is shown in.
#include <map>
#include <string>

#include "document/CXml.h"
#include "platform/CString.h"
#include "vlx/XObj.h"
#include "vlx/XPtr.h"

class XChPosition;
class XChPerson;
class XChFieldVal;

namespace ZT4_WRITE {

class MarkupWriteContext;

void WritePerson(MarkupWriteContext& context, XChPosition* position, LONG number);

}  // namespace ZT4_WRITE

namespace ZT4 {

class CReadContext;

class CFld;

class CPrs final : public CXml, public vlx::CObj {
public:
  using CXml::CXml;
  void Read(CReadContext& context);
  XChPerson* Person() const { return m_person.get(); }
  // The values of fields the person does not hold, for the box, and each value's style id.
  const std::map<LONG, CString>& BoxValues() const { return m_boxValues; }
  const std::map<LONG, std::string>& ValueStyles() const { return m_valueStyles; }

private:
  void readValue(CReadContext& context, xmlNodePtr value);
  void assignPersonValue(CReadContext& context, xmlNodePtr value, CFld& field);
  static std::u16string takeLinkTarget(CReadContext& context, const std::u16string& text, XChFieldVal* fieldValue);

  XPtr<XChPerson> m_person;
  std::map<LONG, CString> m_boxValues;
  std::map<LONG, std::string> m_valueStyles;
};

void ReadPeople(CReadContext& context);

}  // namespace ZT4
