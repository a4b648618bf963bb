#pragma once
// A delimited text file read whole into memory: its delimiter and text qualifiers recognised, and
// every record written as one person with a value per column into the import manager's project.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class CImportManager;
class XChScenario;
class XProject;

class CTxtSource {
public:
  explicit CTxtSource(CImportManager* manager) : m_manager(manager) {}
  virtual ~CTxtSource() = default;
  CTxtSource(const CTxtSource&) = delete;
  CTxtSource& operator=(const CTxtSource&) = delete;

  // Loads the file; answers whether it holds text other than white space.
  virtual bool Open(const CString& path);
  // 0 settings unchanged since the last import, 1 imported, 2 no lines, -1 failed.
  int Import(bool showProgress);
  // The first record's values name the columns; its person goes.
  void ApplyHeaderRow();
  bool IsReady() const { return m_ready; }

private:
  // The settings of parameters 1005 to 1012 as the last import read them.
  struct Settings {
    bool fixedDelimiter = false;
    std::u16string candidateDelimiters, delimiter;
    bool fixedQualifier = false;
    std::u16string fixedQualifiers, fixedEscape, autoQualifiers, autoEscape;
    bool operator==(const Settings&) const = default;
  };
  struct Qualifier {
    char16_t open, close, escape;
  };
  struct FieldEnd {
    size_t end;  // the delimiter that ends the field, or the record's length
    int qualifier;
  };

  Settings ReadSettings() const;
  void LoadSettings();
  void Reset();
  void Normalise(std::u16string text);
  int CountLines();
  // True when a quoted field ran over a line end, the only thing quoting changes in the split.
  bool SplitRecords();
  std::u16string Delimiters() const;
  static bool Quoting(const Qualifier& pair);
  size_t FindClose(std::u16string_view line, size_t open, const Qualifier& pair) const;
  std::u16string DetectQualifiers();
  bool Accepts(std::u16string_view line, const Qualifier& pair, std::u16string& extra) const;
  bool DetectDelimiter(const std::u16string& extra);
  FieldEnd FindDelimiter(std::u16string_view line, size_t start, char16_t delimiter) const;
  void TrimField(std::u16string_view field, int qualifier, std::u16string& value) const;
  int WriteRecord(XProject* project, XChScenario* scenario, std::u16string_view line);
  void ClearImport();
  void Message(int type, const CString& text);

  CImportManager* m_manager;
  std::u16string m_text;  // lines end in CR; empty when nothing is loaded
  std::u16string m_fieldText;  // the field being written, its room kept from field to field
  bool m_blank = true;
  bool m_ready = false;
  std::optional<Settings> m_settings;
  bool m_useFixedDelimiter = false;
  char16_t m_detectedDelimiter = 0;
  std::vector<Qualifier> m_qualifiers;
  std::vector<std::u16string_view> m_records;
  int m_lineCount = -1;
  std::map<int, LONG> m_fieldIds;
};
