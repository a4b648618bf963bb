#pragma once
// The sections and keys of a ".saphr" connection file, which the SAP HR adapter reads and
// SapAssist is handed.
namespace sapkeys {

inline constexpr char16_t kConnect[] = u"CONNECT";
inline constexpr char16_t kApplicationServer[] = u"Application Server";
inline constexpr char16_t kSapRouter[] = u"Sap Router";
inline constexpr char16_t kSystemNumber[] = u"System Number";
inline constexpr char16_t kClient[] = u"Client";
inline constexpr char16_t kUser[] = u"User";
inline constexpr char16_t kPassword[] = u"Password";
inline constexpr char16_t kQuery[] = u"QUERY";
inline constexpr char16_t kView[] = u"View";
inline constexpr char16_t kDeleteTempFiles[] = u"Delete temp files";

}  // namespace sapkeys
