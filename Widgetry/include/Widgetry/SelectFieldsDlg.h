#pragma once
// "Predefined Fields": ready-made fields (a name with a type and category) read from the user's
// "predefinedfields.xml", handed to a receiver in batches; the dialog stays open after adding.
//
// The file is outside input: it is parsed without network access, entity substitution or DTD
// loading, and a damaged file shows the load message and leaves the list empty.
#include <memory>
#include <string>
#include <vector>

#include "ZTViewCtrl/HelpDlg.h"
#include "platform/CString.h"
#include "platform/Xml.h"
#include "vlx/XChFieldDef.h"

// One entry of the file.
struct PredefinedField {
  CString name;
  EFieldSchema schema = efsGeneral;
  bool hyperlinked = false;
};

// The file's entries: each child element of the root, in document order.
class CPredefinedFieldsXml {
public:
  // False after a message naming what failed (the file's path among it); nothing is kept then.
  bool Load(const CString& path);
  // The same for bytes already read; `path` only names them in the message.
  bool Load(const void* data, size_t size, const CString& path);
  int GetCount() const { return int(m_nodes.size()); }
  // False for a child that is not an element.
  bool GetField(int index, PredefinedField& field) const;
  static void InitNameTables();
  // The message of the last failure and its code, empty after a success.
  const CString& GetError() const { return m_error; }
  DWORD GetErrorCode() const { return m_code; }

private:
  xml::CXmlDocument m_document;
  std::vector<xmlNodePtr> m_nodes;
  CString m_error;
  DWORD m_code = 0;
};

class CSelectFieldsDlg : public CHelpDlg {
public:
  enum { IDD = 5409, IDC_FIELDS = 5390 };

  class IFieldReciever {
  public:
    virtual void* OnStartAdd() = 0;
    virtual void AddField(EFieldSchema schema, const CString& name, bool hyperlinked) = 0;
    virtual void OnFinishAdd(void* token) = 0;

  protected:
    ~IFieldReciever() = default;
  };

  CSelectFieldsDlg(IFieldReciever* receiver, CWnd* parent);
  int GetHelpID() override { return 281; }
  // The file the dialog reads: "predefinedfields.xml" in the user's data folder.
  static CString FilePath();
  // Tests read another file.
  void SetFilePath(const CString& path) { m_path = path; }

protected:
  BOOL OnInitDialog() override;
  // "&Add": the selected rows go to the receiver; the dialog stays open.
  void OnOK() override;
  void OnItemChanged(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  IFieldReciever* m_pReceiver;
  std::vector<std::unique_ptr<PredefinedField>> m_fields;
  CString m_path;
};

// The display names of a schema's type and category in the list.
CString PredefinedTypeName(EFieldSchema schema);
CString PredefinedCategoryName(EFieldSchema schema);
