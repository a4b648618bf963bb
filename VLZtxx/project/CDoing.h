#pragma once
// One undo step: a byte log of the low-level changes of one outermost update, plus restore values
// added to the most recent step after it was filed.
#include <list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "objects/core/XPlacePair.h"
#include "platform/ByteIO.h"
#include "platform/CString.h"
#include "vlx/XData.h"
#include "vlx/XDataFactory.h"
#include "vlx/XVariant.h"
#include "vlx/XUpdator.h"

namespace vlx {

// What a step calls while it plays: the project applies each change to its objects.
class XDoingPlayer {
public:
  // The object's SetProp (property id, value pointer, extra word).
  virtual void PlaySetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) = 0;
  // The SetProp of the object's owner.
  virtual void PlayOwnerSetProp(XDataUnknown* object, LONG id, const void* data, LONG extra) = 0;
  // The factory's created and deleted notifications.
  virtual void PlayCreated(XDataUnknown* object) = 0;
  virtual void PlayDeleted(XDataUnknown* object) = 0;

protected:
  ~XDoingPlayer() = default;
};

class CDoing : public XChDoing, public CAutoObj {
public:
  enum ESides : BYTE { kOldSide = 1, kNewSide = 2, kBothSides = 3 };
  enum EKind : DWORD { kValue = 1, kReference = 2, kStructure = 3, kCallback = 4 };
  // Keys of structure records.
  static constexpr LONG kCreated = -36;
  static constexpr LONG kDeleted = -20;
  static constexpr LONG kMember = -52;

  CDoing();
  ~CDoing() override;
  CDoing(const CDoing&) = delete;
  CDoing& operator=(const CDoing&) = delete;

  const WCHAR* GetName() override { return m_name; }
  const WCHAR* GetDescription() override { return m_description; }
  void EnumTouched(XTouchVisitor* visitor) override;

  // Recording; each takes a reference to every object it stores (never to the project itself).
  void AddValue(XDataUnknown* object, DWORD typeWord, BYTE sides, const void* oldData, LONG oldCount,
                const void* newData, LONG newCount);
  void AddReference(XDataUnknown* object, LONG key, BYTE sides, XDataUnknown* oldObject, XDataUnknown* newObject);
  void AddStructure(XDataUnknown* object, LONG key, XDataUnknown* item, LONG flag);
  void AddCallback(XDataUnknown* object, LONG key, XDoingCallback callback, LPARAM argument);
  // At most one restore value per object and key; later ones are ignored.
  void AddRestoreValue(XDataUnknown* object, LONG key, double x, double y, LONG word);

  // Turns the open log into a plain buffer (once); answers whether the step holds records.
  bool Freeze();
  bool IsFrozen() const { return !m_open.has_value(); }
  void PlayUndo(XDoingPlayer& player);
  void PlayRedo(XDoingPlayer& player);
  // Releases every reference the step holds and empties it.
  void Discard();
  // Adds one to each object's count for every reference the step holds on it.
  void CountHeld(std::map<XDataUnknown*, LONG>& held) const;

  // The first texts set win unless replace is given.
  void SetTexts(const WCHAR* name, const WCHAR* description, bool replace);
  size_t GetLogSize() const { return bytes().size(); }

private:
  struct Record;
  template <class F>
  void forEachBackward(F&& visit) const;
  template <class F>
  void forEachForward(F&& visit) const;
  void play(const Record& record, bool undo, XDoingPlayer& player) const;
  void release(const Record& record) const;
  void releaseRecords() const;
  void report(const Record& record, XTouchVisitor& visitor) const;
  // Takes the step's reference to the object (none to the project) and answers its address.
  static uint64_t hold(XDataUnknown* object);
  void finishRecord(size_t start);
  // The log as it stands, open or frozen.
  const std::vector<uint8_t>& bytes() const { return m_open ? m_open->Data() : m_log; }

  using RestoreList = std::list<std::pair<LONG, XVariant>>;
  std::map<XDataUnknown*, RestoreList> m_restore;
  CString m_name;
  CString m_description;
  std::optional<CByteWriter> m_open;
  std::vector<uint8_t> m_log;
};

}  // namespace vlx
