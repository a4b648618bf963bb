#pragma once
// Link annotations: a clickable area of a page that opens an address or a file, or goes to a
// part of the document.
#include <functional>
#include <string>

#include "dc/PathList.h"
#include "pdf/PdfDocument.h"

class IXHLink;

// The go-to actions of the document's parts; each appends nothing when the part has no page.
class ILinkTargets {
public:
  virtual void GetCoverDest(std::string& action) const = 0;
  virtual void GetIndexDest(std::string& action) const = 0;
  virtual void GetContentsDest(std::string& action) const = 0;
  virtual void GetSubchartDest(const std::string& id, std::string& action) const = 0;

protected:
  ~ILinkTargets() = default;
};

class CPdfHLink : public CPdfAnnot {
public:
  // `targets` may be null: then links inside the document lead nowhere.
  CPdfHLink(CPdfHolder* holder, const ILinkTargets* targets, IXHLink& link);
  std::string GetSubtype() const override { return "Link"; }
  bool IsInternal() const { return m_kind != kAddress; }
  // A link whose action could not be made (an unknown part, an address of a kind that is not
  // opened) is left off the page.
  bool IsShown() override { return !GetAction().empty(); }
  std::string GetAction() const;
  // Moves the clickable area to where the page places its drawing: `place` takes a corner in
  // inches and whether it is measured from the paper's bottom (as the book pages measure their
  // links) or from the drawing's top (as charts do).
  void Place(const std::function<CPdfPoint(double x, double y, bool fromBottom)>& place);
  // The action of an address: web and mail addresses (a bare one with one "@" inside gets
  // "mailto:") and files with an absolute path; empty for other schemes and relative addresses.
  static std::string AddressAction(const std::u16string& address);

protected:
  void WriteEntries(std::string& out) override;

private:
  static constexpr int kAddress = 1;
  const ILinkTargets* m_targets;
  int m_class = 0, m_kind = 0;
  std::string m_subchartId;
  double m_rect[4] = {};
  double m_area[4] = {};  // the record's area, in inches
  std::u16string m_address;
};
