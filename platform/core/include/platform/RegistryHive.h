#pragma once
// One hive of the registry in memory, and its text form: a header line, one bracketed line per key
// and one line per value below it, and an end line, so that a file cut short is seen as damaged.
//
//   Zentara7 Registry 1
//   ["Software\\Velmora\\Zentara 7\\Settings"]
//   "AltUserName"="J\u00f6rg"
//   "Count"=dword:0000002a
//   "Window"=hex:2c,00,00,00
//   "Limit"=hex(b):00,10,00,00,00,00,00,00
//   ; end
//
// Names and texts are quoted with \\, \" and \uXXXX (one UTF-16 unit) escapes, so every value
// keeps its bytes exactly: a text is written as text only when its bytes are UTF-16 with one
// terminator at their end, any other value as hex of its type. Key paths and value names compare
// without regard to ASCII case, as the registry's do.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Types.h"

constexpr DWORD REG_NONE = 0, REG_SZ = 1, REG_EXPAND_SZ = 2, REG_BINARY = 3, REG_DWORD = 4, REG_MULTI_SZ = 7,
                REG_QWORD = 11;

class CRegHive {
public:
  struct Value {
    std::u16string name;
    DWORD type = REG_NONE;
    std::vector<BYTE> data;
  };
  struct Key {
    std::u16string path;  // as first created, "" for the hive's root
    std::vector<Value> values;
  };

  CRegHive();
  // Replaces the hive with the text's keys; false, leaving an empty hive, when the text is damaged.
  bool Parse(std::string_view text);
  std::string Write() const;

  const Key* FindKey(std::u16string_view path) const;
  Key* FindKey(std::u16string_view path);
  // Creates the key and the keys above it; `created` tells whether any was new.
  Key& CreateKey(std::u16string_view path, bool* created = nullptr);
  // Removes the key and every key below it; false when there is no such key or it is the root.
  bool DeleteKey(std::u16string_view path);
  // The names of the keys directly below the key, in name order.
  std::vector<std::u16string> SubKeys(std::u16string_view path) const;

  static const Value* FindValue(const Key& key, std::u16string_view name);
  static void SetValue(Key& key, Value value);
  static bool DeleteValue(Key& key, std::u16string_view name);

private:
  static std::u16string Fold(std::u16string_view path);
  std::map<std::u16string, Key> m_keys;  // by folded path
};
