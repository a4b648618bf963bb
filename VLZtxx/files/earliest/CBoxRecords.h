#pragma once
// The records of group 6 that fill the built tree: each position's box settings, each node's
// spacing and connector lines, each position's person and the person's field values.
#include <string>

#include "files/earliest/CReadState.h"
#include "files/earliest/CTextAttributes.h"
#include "vlx/XChFieldDef.h"
#include "vlx/XChPosition.h"

namespace ZTX {

class CBoxLayouts;
class CPositionTree;

class CBoxRecords {
public:
  CBoxRecords(CReadState& state, const CPositionTree& tree, const CBoxLayouts& layouts)
      : m_state(state), m_tree(tree), m_layouts(layouts) {}

  void Handle(const CRecord& record);

private:
  bool takesBox() const;
  void boxRecord(const CRecord& record);
  void posFlag(LONG member, DWORD flag, bool on);
  void openLayoutOwner();
  void spacing(const CRecord& record);
  void connectorLine(const CRecord& record);
  void openPerson();
  void selectValue(const CRecord& record);
  void valueRecord(const CRecord& record);
  void number(const CRecord& record);
  void commitText();
  void resetText();
  std::u16string convert(size_t from, size_t to, const CTextStyle& style) const;

  CReadState& m_state;
  const CPositionTree& m_tree;
  const CBoxLayouts& m_layouts;
  XPtr<XChPosition> m_position;
  WORD m_positionKey = 0;
  XPtr<XChPosition> m_owner;  // the layout owner while group 12 is open
  int m_layoutCode = 0;       // the old layout code of the owner's branch
  XPtr<XChPerson> m_person;
  XPtr<XChFieldVal> m_value;
  // The box's field of the current value: the engine keeps a value's looks and switches there.
  XPtr<XChField> m_field;
  LONG m_valueKind = 0;
  std::string m_text;
  CTextAttributes m_attributes;
};

}  // namespace ZTX
