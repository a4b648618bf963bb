#pragma once
// The rows of an editable profile. Each row knows its label, how its value cell looks in the
// profile's grid and how to turn its value into the cell text and an edited text back into the
// value. Main rows stand for a value of the vector; child rows show the parts of a person's name
// and the link text of a link field, and follow their main row.
#include <memory>
#include <vector>

#include "platform/CString.h"
#include "platform/gdi/GdiGeometry.h"
#include "platform/ui/grid/GridStyle.h"

class CDC;
class CGXGridCore;
class CXFieldVal;
class CXFieldValVector;
class CXProfileInfo;
class CXChldAttr;
class IZtImage;
class XChFieldDef;

// The child rows of one main row, shown or hidden together.
class CXKids {
public:
  enum EState : int { kExpanded = 1, kCollapsed = 2 };

  explicit CXKids(class CXProfileAttr& owner) : m_owner(owner) {}
  bool isExpanded() const { return m_state == kExpanded; }
  bool isCollapsed() const { return m_state == kCollapsed; }
  int getPMState() const { return m_state; }
  int getFirstRow() const;
  int getLastRow() const;
  void add(CXChldAttr* child) { m_children.push_back(child); }
  // Flips the state and hides or shows the child rows in the grid (when there is one).
  void onClickPMState(CGXGridCore* grid);

private:
  CXProfileAttr& m_owner;
  int m_state = kExpanded;
  std::vector<CXChldAttr*> m_children;  // owned by the model's row list
};

class CXProfileAttr {
public:
  virtual ~CXProfileAttr();
  CXProfileAttr(const CXProfileAttr&) = delete;
  CXProfileAttr& operator=(const CXProfileAttr&) = delete;

  virtual CString getValue() = 0;
  // Stores an edited cell text into the value; 1 when the edit was taken.
  virtual int setValue(const WCHAR* text, CGXGridCore* grid) = 0;
  virtual CXFieldVal* getFldVal() = 0;
  // The base style over the cell's style, then read-only exactly when the value is.
  virtual void getCellGridStyle(CGXStyle& style, CGXGridCore* grid);
  void updateStyleAccess(CGXStyle& style);
  // True with the height when the row needs a height of its own.
  virtual bool needRowHeight(int& height);
  // True when the row drew its value cell itself; false leaves it to the grid.
  virtual bool userDraw(CDC* dc, const CRect& rect, const CGXStyle* style, CGXGridCore* grid);

  CXProfileInfo* getProfileInfo() const { return &m_owner; }
  int getRow() const { return m_row; }
  CXKids* getKids() const { return m_kids.get(); }
  bool hasChild() const { return m_kids != nullptr; }
  const CString& getLabel() const { return m_label; }
  int getPMState() const { return m_kids ? m_kids->getPMState() : 0; }
  CXProfileAttr& setStyle(const CGXStyle& style);
  CXFieldValVector* getFldValVec() const;
  XChFieldDef* getFieldDef();
  bool isLink();
  void getLabelOfFldDef(CString& label);
  void onClickPMState(CGXGridCore* grid) {
    if (m_kids) m_kids->onClickPMState(grid);
  }
  // For the model, while it builds the rows.
  void setRow(int row) { m_row = row; }
  void setLabel(const CString& label) { m_label = label; }
  void addChild(CXChldAttr* child);

protected:
  explicit CXProfileAttr(CXProfileInfo& owner) : m_owner(owner) {}

private:
  CXProfileInfo& m_owner;
  std::unique_ptr<CGXStyle> m_style;
  CString m_label;
  int m_row = -1;
  std::unique_ptr<CXKids> m_kids;
};

// A row of the value at an index of the vector.
class CXIdxAttr : public CXProfileAttr {
public:
  CXFieldVal* getFldVal() override;
  CString getValue() override;
  int getIndex() const { return m_index; }

protected:
  CXIdxAttr(CXProfileInfo& owner, int index) : CXProfileAttr(owner), m_index(index) {}

private:
  int m_index;
};

class CXEditAttr : public CXIdxAttr {
public:
  CXEditAttr(CXProfileInfo& owner, int index);
  int setValue(const WCHAR* text, CGXGridCore* grid) override;
};

class CXPhoneAttr : public CXIdxAttr {
public:
  CXPhoneAttr(CXProfileInfo& owner, int index);
  int setValue(const WCHAR* text, CGXGridCore* grid) override;
};

class CXDateTimeAttr : public CXIdxAttr {
public:
  CXDateTimeAttr(CXProfileInfo& owner, int index);
  // A text that is no date leaves the value as it was.
  int setValue(const WCHAR* text, CGXGridCore* grid) override;
};

class CXMoneyAttr : public CXIdxAttr {
public:
  CXMoneyAttr(CXProfileInfo& owner, int index);
  void getCellGridStyle(CGXStyle& style, CGXGridCore* grid) override;
  // A text that is no number leaves the value as it was.
  int setValue(const WCHAR* text, CGXGridCore* grid) override;
};

class CXAmountAttr : public CXIdxAttr {
public:
  CXAmountAttr(CXProfileInfo& owner, int index);
  void getCellGridStyle(CGXStyle& style, CGXGridCore* grid) override;
  // A text that is no number leaves the value as it was.
  int setValue(const WCHAR* text, CGXGridCore* grid) override;
};

class CXPictureAttr : public CXIdxAttr {
public:
  static constexpr WORD kPhotoControl = 12092;

  CXPictureAttr(CXProfileInfo& owner, int index);
  void getCellGridStyle(CGXStyle& style, CGXGridCore* grid) override;
  int setValue(const WCHAR*, CGXGridCore*) override { return 1; }
  bool needRowHeight(int& height) override;
  // The image in a square at the cell's left.
  bool userDraw(CDC* dc, const CRect& rect, const CGXStyle* style, CGXGridCore* grid) override;
  // The cached image when asked for and there is one; else the value's image, cached (a null too).
  IZtImage* getZtImg(bool cached);
  // The host's picture editor on the value's picture; true when a new picture was taken.
  bool doEditPicture(CGXGridCore* grid);

private:
  IZtImage* m_image = nullptr;
  bool m_fetched = false;
};

class CXNameAttr : public CXIdxAttr {
public:
  enum ESubName : int { kFirst = 0, kMiddle = 1, kLast = 2 };

  CXNameAttr(CXProfileInfo& owner, int index);
  // Nothing is stored: the parts are edited in the child rows.
  int setValue(const WCHAR*, CGXGridCore*) override { return 1; }
  const CString& getFirstName() const { return m_parts[kFirst]; }
  const CString& getMiddleName() const { return m_parts[kMiddle]; }
  const CString& getLastName() const { return m_parts[kLast]; }
  void setFirstName(const WCHAR* text, CGXGridCore* grid) { setPart(kFirst, text, grid); }
  void setMiddleName(const WCHAR* text, CGXGridCore* grid) { setPart(kMiddle, text, grid); }
  void setLastName(const WCHAR* text, CGXGridCore* grid) { setPart(kLast, text, grid); }
  const CString& getPart(int part) const { return m_parts[part]; }
  // Stores the part, then the value as first, LF, middle, LF, last.
  void setPart(int part, const WCHAR* text, CGXGridCore* grid);
  static UINT getResId(int part);

private:
  void parse();
  CString m_parts[3];
};

// A row that shows a part of its parent's value.
class CXChldAttr : public CXProfileAttr {
public:
  CXFieldVal* getFldVal() override;
  CXProfileAttr* getParent() const { return &m_parent; }

protected:
  CXChldAttr(CXProfileInfo& owner, CXProfileAttr& parent);

private:
  CXProfileAttr& m_parent;
};

// The link text of the parent's value; an empty text clears the link.
class CXUrlAttr : public CXChldAttr {
public:
  CXUrlAttr(CXProfileInfo& owner, CXProfileAttr& parent);
  CString getValue() override;
  int setValue(const WCHAR* text, CGXGridCore* grid) override;
};

class CXSubNameAttr : public CXChldAttr {
public:
  CXSubNameAttr(CXProfileInfo& owner, CXNameAttr& parent, int part);
  CString getValue() override;
  int setValue(const WCHAR* text, CGXGridCore* grid) override;
  CXNameAttr* getNameParent() const { return dynamic_cast<CXNameAttr*>(getParent()); }
  int getPart() const { return m_part; }

private:
  int m_part;
};
