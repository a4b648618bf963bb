#pragma once
// A filled project and the enumeration trace that shows two projects hold the same objects
// and values, for the tests of the file layer.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ProjectFakes.h"
#include "VLZtxx/files/ProjectFiles.h"
#include "vlx/XBacking.h"
#include "vlx/XChReports.h"

namespace filefixtures {

// Every object with its class, key, values and children, in enumeration order.
class CTrace : public vlx::XAction {
public:
  static std::string Of(vlx::XObj* object) {
    CTrace trace;
    trace.VisitChild(object);
    return trace.m_text;
  }
  void VisitValue(LONG id, const void* data, LONG length) override {
    m_text += " " + std::to_string(id) + "=";
    const size_t bytes = valueBytes(id, length);
    for (size_t i = 0; data && i < bytes; ++i) m_text += hex(static_cast<const BYTE*>(data)[i]);
  }
  void VisitChild(vlx::XObj* child) override {
    XDataUnknown* data = child ? child->QueryData() : nullptr;
    if (!data) return;
    m_text += "\n(" + std::to_string(data->GetClassId()) + ":" + std::to_string(data->GetKey());
    data->DoEnum(this);
    m_text += ")";
  }
  const DWORD* GetVersion() override { return &m_version; }

private:
  static size_t valueBytes(LONG id, LONG count) {
    static const int sizes[16] = {1, 1, 2, 2, 4, 4, 8, 8, 8, 8, 4, 1, 0, 0, 0, 0};
    const bool counted = (id & 15) % 2 == 1 && (id & 15) < 12;
    return counted ? static_cast<size_t>(count) * sizes[id & 15] : sizes[id & 15];
  }
  static std::string hex(BYTE b) {
    static const char digits[] = "0123456789abcdef";
    return {digits[b >> 4], digits[b & 15]};
  }
  std::string m_text;
  DWORD m_version = vlx::kCurrentFileVersion;
};

// A host that gives a command-line password.
class CPasswordHost : public projectfakes::CHost {
public:
  explicit CPasswordHost(std::string given = {}) : password(std::move(given)) {}
  void getCmdLinePswd(std::string& out) const override { out = password; }
  std::string password;
};

// A host whose backing answers the abort query yes from its n-th question on, and names the
// template folders it is given.
class CBackingHost : public CPasswordHost, public XBacking {
public:
  XBacking* getBacking() const override { return const_cast<CBackingHost*>(this); }
  bool GetTemplatesPath(ETemplateType type, CString& path, bool) override {
    path = type == ettBranch ? branchFolder : type == ettBox ? boxFolder : CString();
    return !path.IsEmpty();
  }
  bool IsReaderAborted() override {
    ++asked;
    return abortFrom >= 0 && asked >= abortFrom;
  }

  int abortFrom = -1;
  int asked = 0;
  CString branchFolder, boxFolder;
};

// Directories and criteria with names, and widgets, beside the project's fixed objects. Field
// definitions wait for their flag value to be written at its type's size.
inline void Fill(vlx::CProject* project) {
  CAutoUpdate update(static_cast<XProject*>(project));
  const std::u16string names[] = {u"Name", u"Département", u"Телефон"};
  for (const std::u16string& name : names) {
    XPtr<XChIndex> index;
    project->CreateIndex(&index);
    if (auto* data = dynamic_cast<vlx::CDataUnknown*>(index.get()))
      data->SetValueById(3, name.data(), static_cast<LONG>(name.size()));
  }
  XPtr<XChCriteria> criteria;
  project->CreateCriteria(&criteria, -1);
  for (LONG id = 1; id <= 3; ++id)
    if (auto* widget = dynamic_cast<projectfakes::CWidget*>(
            project->Create(project->GetProjectObject(), projectfakes::kWidgetClass, id, nullptr)))
      widget->SetValueById(3, names[id - 1].data(), static_cast<LONG>(names[id - 1].size()));
}

inline std::vector<BYTE> ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<BYTE>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::string& path, const std::vector<BYTE>& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A fresh folder for one test, removed with its files afterwards.
class CTempFolder {
public:
  CTempFolder() {
    char pattern[] = "/tmp/ztfilesXXXXXX";
    path = ::mkdtemp(pattern);
  }
  ~CTempFolder() { std::system(("rm -rf '" + path + "'").c_str()); }
  std::u16string File(const std::string& name) const { return FromUtf8(path + "/" + name).str(); }
  std::string path;
};

}  // namespace filefixtures
