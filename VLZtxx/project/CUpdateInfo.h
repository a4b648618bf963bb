#pragma once
// The change description of one committed update: which objects were created, deleted or changed
// and how. The project owns one; observers only query it.
#include <array>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "objects/core/CFlatSet.h"
#include "vlx/XData.h"
#include "vlx/XPtr.h"
#include "vlx/XUpdator.h"
#include "VLZtxx/CTypeChange.h"

namespace vlx {

class CUpdateInfo : public XUpdator {
public:
  // The project's side of closing and clearing a description.
  class XOwner {
  public:
    virtual XProject* GetOwnerProject() = 0;
    virtual LONG GetOwnerResult() = 0;
    // The commit closed the description: the project refuses commands and ignores notifications.
    virtual void OnDescriptionClosed() = 0;
    // The description was emptied: the project reopens with result 0.
    virtual void OnDescriptionCleared() = 0;

  protected:
    ~XOwner() = default;
  };

  explicit CUpdateInfo(XOwner& owner);
  ~CUpdateInfo() override;
  CUpdateInfo(const CUpdateInfo&) = delete;
  CUpdateInfo& operator=(const CUpdateInfo&) = delete;

  // Owned by its project, never freed through a reference.
  LONG AddRef() override { return -1; }
  LONG Release() override { return -1; }

  DWORD GetObjectFlags(XObj* object) override;
  bool EnumChanged(DWORD mask, LONG classId, XIterator** objects) override;
  XProject* GetProject() override { return m_owner.GetOwnerProject(); }
  bool HasChanges() override { return !m_nothingToReport; }
  bool GetTypeChanges(std::map<XObj*, CTypeChange*>& changes) override;
  LONG GetHint() override { return m_hint; }
  LONG GetResult() override { return m_owner.GetOwnerResult(); }
  LPARAM GetSource() override { return m_source; }
  double* GetArea(double area[4]) override;
  void Clear() override;

  // Recording, inside the engine.
  void AddObjectFlags(XDataUnknown* object, DWORD mask);
  void SetObjectFlags(XDataUnknown* object, DWORD mask);
  void AddCreated(XDataUnknown* object);
  void AddDeleted(XDataUnknown* object);
  void Close();

  // The update cycle's bookkeeping.
  void Start(LPARAM source, LONG hint);
  void JoinNested(LPARAM source, LONG hint);
  void SetHint(LONG hint, bool replace);
  void SetNothingToReport(bool nothing) { m_nothingToReport = nothing; }
  DWORD FlagsOf(XDataUnknown* object) const;
  // Replaces the union mask of a class.
  void SetClassFlags(LONG classId, DWORD mask) { apartFlags(classId) = mask; }
  // The objects of a class with their masks; a few are held inline, as a commit asks for them in
  // every step and a step touches few objects of a class.
  class ClassObjects {
  public:
    using Item = std::pair<XDataUnknown*, DWORD>;
    explicit ClassObjects(size_t count) : m_more(count > kInline ? count : 0), m_count(count) {}
    Item* begin() { return m_more.empty() ? m_inline.data() : m_more.data(); }
    Item* end() { return begin() + m_count; }

  private:
    static constexpr size_t kInline = 4;
    std::array<Item, kInline> m_inline{};
    std::vector<Item> m_more;
    size_t m_count;
  };
  // The objects of a class with their masks in the order of the objects, for the commit's
  // translation passes.
  ClassObjects GetClassObjects(LONG classId) const;
  // The record of a field definition's type change in this update; the first report's old value wins.
  CTypeChange& RecordTypeChange(XObj* fieldDef, const XVariant& oldValue);

private:
  struct Entry {
    XDataUnknown* key;
    XPtr<XDataUnknown> object;
    DWORD mask;
    bool created = false, deleted = false;  // listed in the class's created or deleted set
  };
  // A class's entries in the order they came; enumerations sort them by object, as observers
  // have always seen them. Larger tables add an index. The table stays from one update to the
  // next; touched tells whether the class was recorded in this one.
  struct ClassTable {
    std::vector<Entry> entries;
    // Open-addressed: an import records every object it makes into one table.
    CFlatMap<XDataUnknown*, size_t> index;
    // The created and deleted sets hold a reference of their own to each object.
    std::vector<XPtr<XDataUnknown>> created, deleted;
    DWORD* classFlags = nullptr;
    bool tracksCreated = false, tracksDeleted = false;
    bool touched = false;

    Entry* find(XDataUnknown* object);
    Entry& add(XDataUnknown* object, DWORD mask);
    void erase(Entry& entry);
  };

  struct TypeChangeEntry {
    XPtr<XObj> fieldDef;
    std::unique_ptr<CTypeChange> record;
  };

  void addToSet(bool created, XDataUnknown* object, DWORD mask);
  // The class's table, made when missing; the recent one without a look-up.
  ClassTable& table(LONG classId) {
    const Recent& recent = m_recent[recentPlace(classId)];
    return recent.table && recent.classId == classId ? *recent.table : lookUp(classId);
  }
  ClassTable& lookUp(LONG classId);
  ClassTable* findTable(LONG classId) const;
  static size_t recentPlace(LONG classId) { return static_cast<DWORD>(classId) % kRecentPlaces; }
  ClassTable& touch(LONG classId);
  static void leaveSet(std::vector<XPtr<XDataUnknown>>& set, Entry& entry, bool& listed);
  void empty();
  void forgetLast() { m_last = Last(); }
  // The union mask of a class set without its table, noted so that emptying finds it.
  DWORD& apartFlags(LONG classId) {
    DWORD& flags = m_classFlags[classId];
    if (!flags) m_flaggedApart.push_back(&flags);
    return flags;
  }

  // The entry a change went to last: the changes of one edit mostly come to the same object in a
  // row. Entries keep their place until one is erased, which forgets this.
  struct Last {
    XDataUnknown* object = nullptr;
    ClassTable* table = nullptr;
    size_t place = 0;
  };

  XOwner& m_owner;
  // Tables are never erased: a table's address holds while the description lives.
  std::map<LONG, ClassTable> m_objects;
  // The tables of this update, and a small cache of tables by class.
  std::vector<ClassTable*> m_touched;
  struct Recent {
    LONG classId = 0;
    ClassTable* table = nullptr;
  };
  // By the low bits of the class id: the engine's classes fall on places of their own.
  static constexpr size_t kRecentPlaces = 64;
  Recent m_recent[kRecentPlaces];
  // What clearing releases, kept for its room.
  std::vector<XPtr<XDataUnknown>> m_released;
  // The union masks set apart from the touched tables since the last emptying.
  std::vector<DWORD*> m_flaggedApart;
  std::map<XObj*, TypeChangeEntry> m_typeChanges;
  double m_area[4] = {0, 0, 0, 0};
  LONG m_hint = 0;
  LPARAM m_source = 0;
  bool m_nothingToReport = true;
  Last m_last;
};

}  // namespace vlx
