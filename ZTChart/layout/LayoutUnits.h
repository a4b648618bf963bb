#pragma once

#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ZTChart/layout/DoLayout.h"
#include "layout/LayoutGeometry.h"

namespace nsLayout {

// A rectangle {left, top, right, bottom} in chart units, in layout units as a maker frame whose
// axes keep their signs holds it (across = true swaps the axes, as the left-to-right frame does):
// left and top converted, right and bottom as those plus the converted width and height. Each
// value is exactly what ToLayoutUnits gives; measuring a box converts eight, so here they go two
// to an SSE2 step. False, with nothing written, when a value lies beyond what a chart holds (NaN
// included): the caller then converts one by one, which clamps it.
[[gnu::always_inline]] inline bool FrameUnits(const double (&e)[4], bool across, LRect& out) {
#if defined(__SSE2__)
  // Each value read alone: the box has just written them one by one, and a wider read of them
  // would wait for those writes to reach the cache.
  __m128d at = _mm_loadh_pd(_mm_load_sd(e), e + 1);
  __m128d size = _mm_sub_pd(_mm_loadh_pd(_mm_load_sd(e + 2), e + 3), at);
  if (across) {
    at = _mm_shuffle_pd(at, at, 1);
    size = _mm_shuffle_pd(size, size, 1);
  }
  const __m128d sign = _mm_set1_pd(-0.0);
  const __m128d most = _mm_set1_pd(kMaxLayoutInches);
  if ((_mm_movemask_pd(_mm_cmple_pd(_mm_andnot_pd(sign, at), most)) &
       _mm_movemask_pd(_mm_cmple_pd(_mm_andnot_pd(sign, size), most))) != 3)
    return false;
  // Truncated, less one where the value lies below its truncation: the floor of v * 144 + 0.5.
  auto floor = [](__m128d v) {
    v = _mm_add_pd(_mm_mul_pd(v, _mm_set1_pd(144.0)), _mm_set1_pd(0.5));
    const __m128i t = _mm_cvttpd_epi32(v);
    const __m128i below = _mm_castpd_si128(_mm_cmplt_pd(v, _mm_cvtepi32_pd(t)));
    return _mm_add_epi32(t, _mm_shuffle_epi32(below, _MM_SHUFFLE(3, 3, 2, 0)));
  };
  const __m128i corner = floor(at);
  const __m128i rect = _mm_unpacklo_epi64(corner, _mm_add_epi32(corner, floor(size)));
  static_assert(sizeof(LRect) == sizeof(rect) && std::is_trivially_copyable_v<LRect>);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&out), rect);
  return true;
#else
  (void)e;
  (void)across;
  (void)out;
  return false;
#endif
}

}  // namespace nsLayout
