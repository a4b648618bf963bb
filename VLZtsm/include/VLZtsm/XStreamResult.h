#pragma once
// The results of the whole-stream transforms. Unless stated otherwise a result other than
// XSTREAM_OK leaves the stream's content as it was.

enum : int {
  XSTREAM_OK = 0,
  XSTREAM_BAD_SIZE = 103,    // the stream is empty or 4 GiB or larger
  XSTREAM_WRONG_KEY = 200,   // not protected with this key, or not protected at all
  XSTREAM_NOT_WRITTEN = -1,  // nothing written back: damaged or short content, bad mode, no key
  XSTREAM_FAILED = -2,       // memory ran out or the stream failed to read or write
};
