#pragma once
// An owner of heap blocks that are freed together when the owner dies, and the deferred call a
// window can queue behind the messages already waiting: the sender takes the record from the
// receiving window's owner, fills it and posts kDeferredCallMessage with it; clearing the pending
// byte before delivery cancels the call. Records still queued when the window goes die with its
// owner, and a record the owner does not hold is never touched.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Types.h"

class CWnd;

class MemMgr {
public:
  MemMgr() = default;
  ~MemMgr() = default;
  MemMgr(const MemMgr&) = delete;
  MemMgr& operator=(const MemMgr&) = delete;

  // A new zeroed block of the size, owned from now on.
  void* Allocate(size_t size);
  // Frees the block when it is held; any other pointer is left alone.
  void Remove(void* block);
  bool Holds(const void* block) const;
  int GetCount() const { return static_cast<int>(m_blocks.size()); }

private:
  std::vector<std::unique_ptr<std::byte[]>> m_blocks;
};

constexpr UINT kDeferredCallMessage = 0x954;

struct CDeferredCall {
  const void* classTag = nullptr;  // set by the sender, not read
  void (*call)(CWnd& receiver, DWORD argument) = nullptr;
  DWORD argument = 0;
  BYTE* pending = nullptr;  // when given, 0 at delivery cancels the call

  // The call of a member function of the receiver's class.
  template <auto Member>
  static void Thunk(CWnd& receiver, DWORD argument) {
    using Class = typename MemberClass<decltype(Member)>::type;
    (static_cast<Class&>(receiver).*Member)(argument);
  }

private:
  template <class M>
  struct MemberClass;
  template <class R, class C, class A>
  struct MemberClass<R (C::*)(A)> {
    using type = C;
  };
};

// A record from the owner, ready to be posted with kDeferredCallMessage.
CDeferredCall* AllocateDeferredCall(MemMgr& owner);
// Makes the call unless it was cancelled, then frees the record; false for a record the owner
// does not hold.
bool DeliverDeferredCall(CWnd& receiver, MemMgr& owner, CDeferredCall* record);
