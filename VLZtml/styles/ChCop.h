#pragma once
// The base of the records a markup writer shares: each is written once, in its section, under an
// id made of its kind's prefix and its number in its table.
#include <string>
#include <string_view>

#include "platform/Types.h"
#include "platform/Xml.h"

namespace ZT4_WRITE {

class StyleWriteContext;

class ChCop {
public:
  virtual ~ChCop() = default;
  // False for a record of another class.
  virtual bool IsEqual(const ChCop& other) const = 0;
  // Appends the record's element to the section.
  virtual bool Write(StyleWriteContext& context, xmlNodePtr section, std::string_view indent) const = 0;
  virtual const char* GetPrefix() const = 0;

  void SetNumber(LONG number) {
    m_number = number;
    m_id = GetPrefix() + std::to_string(number);
  }
  LONG GetNumber() const { return m_number; }
  const std::string& GetId() const { return m_id; }

protected:
  // The record element with its id, appended to the section.
  xmlNodePtr AppendRecord(StyleWriteContext& context, xmlNodePtr section, const char* name, std::string_view indent) const;

private:
  LONG m_number = 0;
  std::string m_id;
};

// The id of a stored record, or empty for none.
inline std::string IdOf(const ChCop* record) { return record ? record->GetId() : std::string(); }

}  // namespace ZT4_WRITE
