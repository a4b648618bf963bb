#pragma once
// The class registry: one creator per persistent class, found by class id. Creators are static
// objects of the engine library's own translation units, which a shared library keeps whole, and
// they register themselves while static objects are initialised, before any export is called.
#include "objects/core/CDataUnknown.h"
#include "vlx/XPtr.h"

namespace vlx {

class CDataHolder {
public:
  class Creator {
  public:
    // Enters the creator at the head of the registry. A second creator for a class id that already
    // has one is refused and reported, so that it never hides the first.
    explicit Creator(LONG classId);
    Creator(const Creator&) = delete;
    Creator& operator=(const Creator&) = delete;

    // Makes an object of the class for the owner and key, handed out through the out-pointer with
    // the only reference; not yet entered into its owner.
    virtual bool Create(CDataUnknown* owner, LONG key, XDataUnknown** out) = 0;
    // The same as the engine's own type, null when the made object is none of the engine's.
    virtual XPtr<CDataUnknown> Make(CDataUnknown* owner, LONG key);

    LONG GetClassId() const { return m_classId; }
    bool IsRegistered() const { return m_registered; }

  protected:
    ~Creator() = default;

    // The common creation of a class T constructed from (owner, key) on the private heap; its
    // first reference is the out-pointer's.
    template <class T>
    static bool CreateObject(CDataUnknown* owner, LONG key, XDataUnknown** out) {
      const XPtr<CDataUnknown> made = MakeObject<T>(owner, key);
      return made ? XObjCopyRef(made->QueryData(), out) : XNoInterface(out);
    }

    // Null when the private heap gives no storage or the object answers as no data.
    template <class T>
    static XPtr<CDataUnknown> MakeObject(CDataUnknown* owner, LONG key) {
      XPtr<CDataUnknown> made(static_cast<CDataUnknown*>(new T(owner, key)));
      if (made && !made->QueryData()) made = nullptr;
      return made;
    }

  private:
    friend class CDataHolder;

    Creator* m_pNext = nullptr;
    LONG m_classId;
    bool m_registered = false;
  };

  // The first creator with the class id fills the out-pointer; without one the out-pointer is
  // left as it was.
  static void CreateByClassId(CDataUnknown* owner, LONG classId, LONG key, XDataUnknown** out);
  // The same with the engine's own type; null without a creator.
  static XPtr<CDataUnknown> MakeByClassId(CDataUnknown* owner, LONG classId, LONG key);

private:
  static Creator* find(LONG classId);
};

}  // namespace vlx
