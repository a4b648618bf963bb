#pragma once
// Workbooks protected by a password, opened as outside input: the encrypted package of an .xlsx
// (agile and standard encryption) and the records of an .xls (RC4 and RC4 CryptoAPI). The
// password verifier is checked before any decrypted byte is used, every size of the encryption
// header is checked against its stream, and key derivations beyond 10,000,000 rounds are refused.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace xls {

enum class EDecryption { kDecrypted, kRefused, kDamaged };

// The zip package held by the compound file's "EncryptionInfo" and "EncryptedPackage" streams.
EDecryption DecryptPackage(const std::vector<uint8_t>& info, const std::vector<uint8_t>& package,
                           std::u16string_view password, std::vector<uint8_t>& plain, std::string& error);

// The "Workbook" stream deciphered in place after its FILEPASS record, which starts at `filePass`
// (the record's header).
EDecryption DecryptBiff(std::vector<uint8_t>& stream, size_t filePass, std::u16string_view password,
                        std::string& error);

}  // namespace xls
