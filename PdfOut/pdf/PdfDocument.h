#pragma once
// The objects that give the file its structure: catalog, one flat page tree, pages with their
// content streams and resources, the outline, the shared graphics state and the colour space of
// uncoloured patterns.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "pdf/PdfObj.h"

class CPdfPages;
class COutlineDict;

class CPdfCatalog : public CPdfDictionary {
public:
  explicit CPdfCatalog(CPdfHolder* holder);
  bool IsDeferred() const override { return true; }
  CPdfPages* Pages() const { return m_pages; }
  COutlineDict* GetOutlines();
  COutlineDict* Outlines() const { return m_outlines; }

protected:
  void BeforeEntries() override;
  void WriteEntries(std::string& out) override;

private:
  CPdfPages* m_pages;
  COutlineDict* m_outlines = nullptr;
};

class CPdfPages : public CPdfDictionary {
public:
  explicit CPdfPages(CPdfHolder* holder) : CPdfDictionary(holder, "Pages") {}
  bool IsDeferred() const override { return true; }
  void AddKid(CPdfObj* page) { m_kids.push_back(page); }
  size_t Count() const { return m_kids.size(); }

protected:
  void BeforeEntries() override;
  void WriteEntries(std::string& out) override;

private:
  std::vector<CPdfObj*> m_kids;
};

class CPdfResources : public CPdfDictionary {
public:
  enum Kind { ExtGState, ColorSpace, Pattern, Shading, XObject, Font, Properties, KindCount };
  explicit CPdfResources(CPdfHolder* holder) : CPdfDictionary(holder) {}
  // The name of the object among the resources of its kind ("Pattern1", "Font10"), entered and
  // made indirect on first use.
  std::string FindOrAddResource(int kind, CPdfObj* object);
  void AddProcSet(const std::string& name) { m_procSets.insert(name); }

protected:
  void WriteEntries(std::string& out) override;

private:
  std::vector<std::pair<CPdfObj*, std::string>> m_maps[KindCount];
  std::set<std::string> m_procSets;
};

// An annotation of a page, its subtype entered first.
class CPdfAnnot : public CPdfDictionary {
public:
  explicit CPdfAnnot(CPdfHolder* holder) : CPdfDictionary(holder, "Annot") {}
  virtual std::string GetSubtype() const = 0;
  // False leaves the annotation off its page; asked once every page exists.
  virtual bool IsShown() { return true; }

protected:
  void BeforeEntries() override { AddName("Subtype", GetSubtype()); }
};

class CPdfPage : public CPdfDictionary {
public:
  CPdfPage(CPdfHolder* holder, CPdfPages* tree, double x0, double y0, double x1, double y1);
  // A page with annotations waits for the document's end: they may lead to pages still to come.
  bool IsDeferred() const override { return !m_annots.empty(); }
  CPdfResources* Resources() const { return m_resources; }
  void AddAnnot(CPdfAnnot* annotation) { m_annots.push_back(annotation); }

protected:
  void WriteEntries(std::string& out) override;

private:
  CPdfResources* m_resources;
  std::vector<CPdfAnnot*> m_annots;
};

// A page's content stream; it shares the page's resources and enters itself as "Contents".
class CPdfContents : public CPdfStreamedObj {
public:
  CPdfContents(CPdfHolder* holder, CPdfPage* page);
  CPdfPage* Page() const { return m_page; }

private:
  CPdfPage* m_page;
};

class CPdfExtGState : public CPdfDictionary {
public:
  CPdfExtGState(CPdfHolder* holder, bool defaults) : CPdfDictionary(holder, "ExtGState"), m_defaults(defaults) {}

protected:
  void WriteEntries(std::string& out) override;

private:
  bool m_defaults;
};

class COutlineEntry;

// Parent links of the outline tree: the root or an entry.
class COutlineNode : public CPdfDictionary {
public:
  using CPdfDictionary::CPdfDictionary;
  const std::vector<COutlineEntry*>& Children() const { return m_children; }

protected:
  void Attach(COutlineEntry* entry);
  void LinkChildren();
  std::vector<COutlineEntry*> m_children;
};

class COutlineDict : public COutlineNode {
public:
  explicit COutlineDict(CPdfHolder* holder) : COutlineNode(holder) {}
  bool IsDeferred() const override { return true; }
  void Register(COutlineEntry* entry) { m_all.push_back(entry); }
  void AddTop(COutlineEntry* entry) { Attach(entry); }
  void LinkEntries() { LinkChildren(); }

protected:
  void BeforeEntries() override;

private:
  std::vector<COutlineEntry*> m_all;
};

class COutlineEntry : public COutlineNode {
public:
  // `title`: already a PDF text string.
  COutlineEntry(CPdfHolder* holder, std::string title) : COutlineNode(holder), m_title(std::move(title)) {}
  bool IsDeferred() const override { return true; }
  void AddChild(COutlineEntry* entry) { Attach(entry); }
  void SetDest(CPdfObj* page) { m_dest = page; }

protected:
  void BeforeEntries() override;
  void WriteEntries(std::string& out) override;

private:
  friend class COutlineNode;
  std::string m_title;
  CPdfObj* m_parent = nullptr;
  COutlineEntry* m_prev = nullptr;
  COutlineEntry* m_next = nullptr;
  CPdfObj* m_dest = nullptr;
};

// [/Pattern/DeviceRGB] or [/Pattern/DeviceGray].
class CPdfUPattCS : public CPdfSimpleObj {
public:
  CPdfUPattCS(CPdfHolder* holder, std::string base) : CPdfSimpleObj(holder, Text, std::move(base)) {}
  void WriteBody(std::string& out) override { out += "[/Pattern" + m_text + "]\n"; }
};
