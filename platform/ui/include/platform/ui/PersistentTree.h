#pragma once
// The docking kit's persistent tree: the window layout as named nodes with integer and text
// properties, kept as one binary profile value per workspace in a section of the application's
// profile that the workspace's owner names.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/Types.h"

class SECPersistentTreeNode {
public:
  explicit SECPersistentTreeNode(const CString& name) : m_name(name) {}
  SECPersistentTreeNode(const SECPersistentTreeNode&) = delete;
  SECPersistentTreeNode& operator=(const SECPersistentTreeNode&) = delete;

  const CString& GetNodeName() const { return m_name; }
  SECPersistentTreeNode* AddChild(const CString& name);
  // The first child of that name, or null.
  SECPersistentTreeNode* FindChild(const CString& name) const;
  const std::vector<std::unique_ptr<SECPersistentTreeNode>>& GetChildren() const { return m_children; }

  // A property set again keeps its place and takes the new value and kind.
  void SetProperty(const CString& name, int value);
  void SetProperty(const CString& name, const CString& value);
  // FALSE when the node has no property of that name and kind.
  BOOL GetProperty(const CString& name, int& value) const;
  BOOL GetProperty(const CString& name, CString& value) const;
  // Children and properties go; the name stays.
  void Clear();

  // The node with everything below it as bytes, and back. Reading fails, leaving the node cleared,
  // on bytes that are damaged, nested deeper than a layout ever is, or whose root has another name.
  std::vector<BYTE> Serialize() const;
  BOOL Deserialize(const std::vector<BYTE>& bytes);

private:
  struct Property {
    CString name;
    bool isText;
    int number;
    CString text;
  };
  Property& Slot(const CString& name);

  CString m_name;
  std::vector<Property> m_properties;
  std::vector<std::unique_ptr<SECPersistentTreeNode>> m_children;
};

// Where a workspace's tree is kept: the application's profile value of the workspace's name in
// the section.
class SECPersistentTreeStore {
public:
  SECPersistentTreeStore(const CString& section, const CString& workspace) : m_section(section), m_workspace(workspace) {}
  // FALSE when nothing is stored or the stored tree does not read as this root.
  BOOL Load(SECPersistentTreeNode& root) const;
  BOOL Save(const SECPersistentTreeNode& root) const;

private:
  CString m_section;
  CString m_workspace;
};
