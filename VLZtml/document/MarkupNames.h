#pragma once
// The names every part of a markup document shares.
namespace ZT4 {

inline constexpr char kNamespace[] = "urn:velmora:ztml";
inline constexpr char kPrefix[] = "ztml";
inline constexpr char kChildPrefix[] = "ztml:";
inline constexpr char kEncoding[] = "windows-1252";
inline constexpr char kIndent[] = "  ";

}  // namespace ZT4
