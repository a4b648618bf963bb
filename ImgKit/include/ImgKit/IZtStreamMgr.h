#pragma once
// Numbered streams of one temporary storage, in which the image manager keeps picture data.
// A stream is open at most once at a time; the caller releases the streams it gets.
#include "platform/Stream.h"
#include "platform/Types.h"

constexpr HRESULT STG_E_FILENOTFOUND = static_cast<HRESULT>(0x80030002u);
constexpr HRESULT STG_E_ACCESSDENIED = static_cast<HRESULT>(0x80030005u);
constexpr HRESULT STG_E_INSUFFICIENTMEMORY = static_cast<HRESULT>(0x80030008u);

class IZtStreamMgr {
public:
  // Issues the next id and creates its stream (under the id's alternate name when asked); id 0
  // and null on failure. Ids are never reused.
  virtual IStream* createStream(int& id, bool alternate) = 0;
  // Opens the stream of the id (plain name first, then the alternate); null when neither exists
  // or the stream is already open.
  virtual IStream* openStream(unsigned id) = 0;
  // Destroys the stream under the plain name, and under the alternate one when asked and the
  // plain one is missing; the result of the last attempt.
  virtual HRESULT deleteStream(unsigned id, bool alternateToo) = 0;
  virtual void release() = 0;
  virtual ~IZtStreamMgr() = default;
};

IZtStreamMgr* g_fnCreateStreamMgr();
