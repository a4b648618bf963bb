#pragma once
// An organisation in the ZtLiteML dialect: the file is parsed and validated against the dialect's
// schema, and every Person element becomes one box under its parent Person's box in the import
// manager's project, with five person fields: name, title, id, phone and e-mail.
#include <string>

#include "platform/CString.h"
#include "platform/Types.h"
#include "ZT5Wizard/IImportProgress.h"
#include "platform/Xml.h"

class CImportManager;
class XChPosition;
class XProject;

class CXmlSource {
public:
  explicit CXmlSource(CImportManager* manager);
  virtual ~CXmlSource() = default;
  CXmlSource(const CXmlSource&) = delete;
  CXmlSource& operator=(const CXmlSource&) = delete;

  // Parses and validates the file; false, with a message, when it cannot be used.
  bool OpenSourceFile(const CString& path);
  // Replaces the project's content by the file's persons; false when the import failed.
  bool BuildRecords();
  bool IsReady() const { return m_ready; }
  // The schema file beside the installed plug-ins.
  static std::string GetSchemaPath();

private:
  void ProcessPerson(XChPosition* parent, xmlNodePtr element);
  void WritePerson(XChPosition* box, const CString (&values)[5]);
  XChPosition* ClearImport();
  void CreateFieldDefs();
  void NoteDecimals(const CString& id);
  void Message(int type, const CString& text);

  CImportManager* m_manager;
  XProject* m_project = nullptr;
  xml::CXmlDocument m_document;
  xml::CXmlSchema m_schema;
  bool m_ready = false;
  bool m_loaded = false;
  int m_count = 0;
  int m_maxDecimals = 0;
  ImportProgressPtr m_progress;  // open while the persons are built, when the run shows one
};
