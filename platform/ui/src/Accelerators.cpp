#include "platform/ui/Accelerators.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Keyboard.h"

class CAcceleratorTable {
public:
  std::vector<ACCEL> entries;
};

namespace {

struct KeyName {
  std::string_view name;
  WORD key;
};

// Keys by the names menus show; letters, digits and F1 to F24 are read apart.
constexpr KeyName kKeyNames[] = {
    {"Backspace", VK_BACK}, {"Tab", VK_TAB},       {"Enter", VK_RETURN},    {"Esc", VK_ESCAPE},
    {"Space", VK_SPACE},    {"PgUp", VK_PRIOR},    {"PgDn", VK_NEXT},       {"End", VK_END},
    {"Home", VK_HOME},      {"Left", VK_LEFT},     {"Up", VK_UP},           {"Right", VK_RIGHT},
    {"Down", VK_DOWN},      {"Ins", VK_INSERT},    {"Insert", VK_INSERT},   {"Del", VK_DELETE},
    {"Delete", VK_DELETE},  {"Num +", VK_ADD},     {"Num -", VK_SUBTRACT},  {"Num *", VK_MULTIPLY},
    {"Num /", VK_DIVIDE},   {"Pause", VK_PAUSE},
};

constexpr struct {
  std::string_view name;
  BYTE flag;
} kModifiers[] = {{"Ctrl+", FCONTROL}, {"Shift+", FSHIFT}, {"Alt+", FALT}};

bool ParseKey(std::string_view name, WORD& key) {
  if (name.size() == 1 && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= '0' && name[0] <= '9'))) {
    key = WORD(name[0]);
    return true;
  }
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'F') {
    int number = 0;
    for (char digit : name.substr(1)) {
      if (digit < '0' || digit > '9') return false;
      number = number * 10 + (digit - '0');
    }
    if (number < 1 || number > 24) return false;
    key = WORD(VK_F1 + number - 1);
    return true;
  }
  for (const KeyName& entry : kKeyNames) {
    if (entry.name == name) {
      key = entry.key;
      return true;
    }
  }
  return false;
}

BYTE ModifiersDown() {
  BYTE flags = 0;
  if (GetKeyState(VK_CONTROL) & 0x8000) flags |= FCONTROL;
  if (GetKeyState(VK_SHIFT) & 0x8000) flags |= FSHIFT;
  if (GetKeyState(VK_MENU) & 0x8000) flags |= FALT;
  return flags;
}

bool ParseLine(std::string_view line, ACCEL& entry) {
  const std::size_t blank = line.find(' ');
  if (blank == std::string_view::npos || blank == 0) return false;
  unsigned long command = 0;
  for (char digit : line.substr(0, blank)) {
    if (digit < '0' || digit > '9') return false;
    command = command * 10 + unsigned(digit - '0');
    if (command > 0xFFFF) return false;
  }
  entry.cmd = WORD(command);
  return ParseAcceleratorKeys(FromUtf8(line.substr(blank + 1)), entry);
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
  return text;
}

}  // namespace

bool ParseAcceleratorKeys(const CString& text, ACCEL& entry) {
  const std::string utf8 = ToUtf8(text.str());
  std::string_view rest = utf8;
  entry.fVirt = FVIRTKEY;
  for (bool more = true; more;) {
    more = false;
    for (const auto& modifier : kModifiers) {
      if (rest.size() > modifier.name.size() && rest.substr(0, modifier.name.size()) == modifier.name) {
        entry.fVirt |= modifier.flag;
        rest.remove_prefix(modifier.name.size());
        more = true;
      }
    }
  }
  return ParseKey(rest, entry.key);
}

CString AcceleratorKeyText(const ACCEL& entry) {
  std::string text;
  for (const auto& modifier : kModifiers) {
    if (entry.fVirt & modifier.flag) text += modifier.name;
  }
  if ((entry.key >= 'A' && entry.key <= 'Z') || (entry.key >= '0' && entry.key <= '9')) {
    text += char(entry.key);
  } else if (entry.key >= VK_F1 && entry.key < VK_F1 + 24) {
    text += "F" + std::to_string(entry.key - VK_F1 + 1);
  } else {
    const auto* named = std::find_if(std::begin(kKeyNames), std::end(kKeyNames),
                                     [&](const KeyName& name) { return name.key == entry.key; });
    if (named != std::end(kKeyNames)) text += named->name;
  }
  return FromUtf8(text);
}

HACCEL CreateAcceleratorTable(const ACCEL* entries, int count) {
  if (!entries || count <= 0) return nullptr;
  auto* table = new CAcceleratorTable;
  table->entries.assign(entries, entries + count);
  return table;
}

BOOL DestroyAcceleratorTable(HACCEL table) {
  delete table;
  return table != nullptr;
}

HACCEL LoadAccelerators(UINT id) {
  const LPCWSTR name = MAKEINTRESOURCEW(id);
  HMODULE module = AfxFindResourceHandle(name, RT_ACCELERATOR);
  HRSRC resource = module ? FindResource(module, name, RT_ACCELERATOR) : nullptr;
  if (!resource) return nullptr;
  const auto* bytes = static_cast<const char*>(LockResource(LoadResource(module, resource)));
  std::string_view text(bytes, SizeofResource(module, resource));
  std::vector<ACCEL> entries;
  while (!text.empty()) {
    const std::size_t end = std::min(text.find('\n'), text.size());
    const std::string_view line = Trimmed(text.substr(0, end));
    text.remove_prefix(std::min(end + 1, text.size()));
    if (line.empty()) continue;
    ACCEL entry{};
    if (!ParseLine(line, entry)) {
      std::fprintf(stderr, "accelerator table %u: cannot read \"%.*s\"\n", id, int(line.size()), line.data());
      return nullptr;
    }
    entries.push_back(entry);
  }
  return CreateAcceleratorTable(entries.data(), int(entries.size()));
}

int CopyAcceleratorTable(HACCEL table, ACCEL* entries, int count) {
  if (!table) return 0;
  if (!entries) return int(table->entries.size());
  const int copied = std::min(count, int(table->entries.size()));
  std::copy_n(table->entries.begin(), std::max(copied, 0), entries);
  return std::max(copied, 0);
}

int TranslateAccelerator(HWND window, HACCEL table, MSG* message) {
  if (!window || !table || !message) return 0;
  if (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN) return 0;
  const BYTE down = ModifiersDown() | FVIRTKEY;
  for (const ACCEL& entry : table->entries) {
    if (entry.key == WORD(message->wParam) && (entry.fVirt | FVIRTKEY) == down) {
      SendMessage(window, WM_COMMAND, MAKEWPARAM(entry.cmd, 1), 0);
      return 1;
    }
  }
  return 0;
}
