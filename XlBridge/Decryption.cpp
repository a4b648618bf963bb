#include "Decryption.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "platform/Rc4.h"
#include "platform/Xml.h"

namespace xls {
namespace {

using Bytes = std::vector<uint8_t>;

// A file could ask for enough rounds to hang the program.
constexpr uint64_t kMostRounds = 10000000;
constexpr size_t kSegment = 4096, kBiffBlock = 1024;
constexpr size_t kLargestPackage = size_t(128) << 20;
constexpr uint8_t kVerifierInputKey[] = {0xfe, 0xa7, 0xd2, 0x76, 0x3b, 0x4b, 0x9e, 0x79};
constexpr uint8_t kVerifierHashKey[] = {0xd7, 0xaa, 0x0f, 0x6d, 0x30, 0x61, 0x34, 0x4e};
constexpr uint8_t kKeyValueKey[] = {0x14, 0x6e, 0x0b, 0xe7, 0xab, 0xac, 0xd0, 0xd6};

uint32_t Le32(const uint8_t* at) { return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24; }
uint16_t Le16(const uint8_t* at) { return uint16_t(at[0] | at[1] << 8); }
void Put32(Bytes& out, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8) out.push_back(uint8_t(value >> shift));
}

Bytes PasswordBytes(std::u16string_view password) {
  Bytes bytes;
  for (const char16_t c : password) bytes.push_back(uint8_t(c)), bytes.push_back(uint8_t(c >> 8));
  return bytes;
}

Bytes Concat(const Bytes& a, const Bytes& b) {
  Bytes out(a);
  out.insert(out.end(), b.begin(), b.end());
  return out;
}

Bytes Digest(const EVP_MD* md, const Bytes& data) {
  Bytes out(size_t(EVP_MD_get_size(md)));
  unsigned int size = 0;
  EVP_Digest(data.data(), data.size(), out.data(), &size, md, nullptr);
  out.resize(size);
  return out;
}

// Cut or filled with 0x36 to the length.
Bytes Sized(Bytes bytes, size_t length) {
  bytes.resize(length, 0x36);
  return bytes;
}

const EVP_CIPHER* Aes(size_t keyBytes, bool cbc) {
  switch (keyBytes) {
    case 16: return cbc ? EVP_aes_128_cbc() : EVP_aes_128_ecb();
    case 24: return cbc ? EVP_aes_192_cbc() : EVP_aes_192_ecb();
    case 32: return cbc ? EVP_aes_256_cbc() : EVP_aes_256_ecb();
    default: return nullptr;
  }
}

// AES without padding over whole blocks; false when the cipher refuses.
bool Decipher(const Bytes& key, const Bytes* iv, const uint8_t* data, size_t size, Bytes& out) {
  const EVP_CIPHER* cipher = Aes(key.size(), iv != nullptr);
  if (!cipher || size % 16 != 0) return false;
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
  out.resize(size + 16);
  int written = 0, last = 0;
  if (!context || EVP_DecryptInit_ex(context.get(), cipher, nullptr, key.data(), iv ? iv->data() : nullptr) != 1 ||
      EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1 ||
      EVP_DecryptUpdate(context.get(), out.data(), &written, data, int(size)) != 1 ||
      EVP_DecryptFinal_ex(context.get(), out.data() + written, &last) != 1)
    return false;
  out.resize(size_t(written + last));
  return true;
}

bool Base64(const std::string& text, Bytes& out) {
  if (text.empty() || text.size() % 4 != 0) return false;
  out.resize(text.size() / 4 * 3);
  const int size = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()), int(text.size()));
  if (size < 0) return false;
  size_t padding = 0;
  for (size_t at = text.size(); at > 0 && text[at - 1] == '='; --at) ++padding;
  out.resize(size_t(size) - std::min(padding, size_t(2)));
  return true;
}

const EVP_MD* HashNamed(const std::string& name) {
  if (name == "SHA512") return EVP_sha512();
  if (name == "SHA384") return EVP_sha384();
  if (name == "SHA256") return EVP_sha256();
  if (name == "SHA1") return EVP_sha1();
  return nullptr;
}

xmlNodePtr ChildNamed(xmlNodePtr parent, const char* name) {
  for (xmlNodePtr child = parent ? parent->children : nullptr; child; child = child->next)
    if (child->type == XML_ELEMENT_NODE && std::strcmp(reinterpret_cast<const char*>(child->name), name) == 0) return child;
  return nullptr;
}

std::string Attribute(xmlNodePtr element, const char* name) {
  std::string value;
  if (element) xml::GetAttribute(element, name, value);
  return value;
}

bool Number(const std::string& text, uint64_t most, uint64_t& value) {
  if (text.empty() || text.size() > 12 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoull(text);
  return value <= most;
}

// The package's size in its first 8 bytes, checked against what follows.
bool PackageSize(const Bytes& package, size_t& size, std::string& error) {
  if (package.size() < 8) {
    error = "the encrypted package is damaged";
    return false;
  }
  uint64_t declared = Le32(package.data()) | uint64_t(Le32(package.data() + 4)) << 32;
  if (declared > package.size() - 8 || declared > kLargestPackage) {
    error = "the encrypted package is damaged or too large";
    return false;
  }
  size = size_t(declared);
  return true;
}

struct CAgileKey {
  const EVP_MD* hash = nullptr;
  Bytes salt;
  size_t keyBytes = 0, blockSize = 0, hashSize = 0;
};

bool ReadKey(xmlNodePtr element, CAgileKey& key) {
  uint64_t keyBits = 0, blockSize = 0, hashSize = 0, saltSize = 0;
  key.hash = HashNamed(Attribute(element, "hashAlgorithm"));
  if (!key.hash || Attribute(element, "cipherAlgorithm") != "AES" || Attribute(element, "cipherChaining") != "ChainingModeCBC" ||
      !Number(Attribute(element, "keyBits"), 256, keyBits) || !Aes(size_t(keyBits / 8), true) || keyBits % 8 != 0 ||
      !Number(Attribute(element, "blockSize"), 16, blockSize) || blockSize != 16 ||
      !Number(Attribute(element, "hashSize"), 64, hashSize) || hashSize != uint64_t(EVP_MD_get_size(key.hash)) ||
      !Number(Attribute(element, "saltSize"), 64, saltSize) || !Base64(Attribute(element, "saltValue"), key.salt) ||
      key.salt.size() != saltSize || saltSize < 1)
    return false;
  key.keyBytes = size_t(keyBits / 8);
  key.blockSize = size_t(blockSize);
  key.hashSize = size_t(hashSize);
  return true;
}

EDecryption Agile(const Bytes& info, const Bytes& package, std::u16string_view password, Bytes& plain, std::string& error) {
  error = "the encryption header is damaged";
  xml::CXmlDocument document;
  if (!document.Parse(info.data() + 8, info.size() - 8)) return EDecryption::kDamaged;
  const xmlNodePtr root = document.Root();
  CAgileKey data, encrypted;
  if (!ReadKey(ChildNamed(root, "keyData"), data)) return EDecryption::kDamaged;
  xmlNodePtr encryptedKey = nullptr;
  if (const xmlNodePtr encryptors = ChildNamed(root, "keyEncryptors"))
    for (xmlNodePtr encryptor = encryptors->children; encryptor && !encryptedKey; encryptor = encryptor->next)
      if (Attribute(encryptor, "uri") == "http://schemas.microsoft.com/office/2006/keyEncryptor/password")
        encryptedKey = ChildNamed(encryptor, "encryptedKey");
  uint64_t rounds = 0;
  Bytes verifierInput, verifierHash, keyValue;
  if (!encryptedKey || !ReadKey(encryptedKey, encrypted) || !Number(Attribute(encryptedKey, "spinCount"), ~0ull >> 1, rounds) ||
      !Base64(Attribute(encryptedKey, "encryptedVerifierHashInput"), verifierInput) ||
      !Base64(Attribute(encryptedKey, "encryptedVerifierHashValue"), verifierHash) ||
      !Base64(Attribute(encryptedKey, "encryptedKeyValue"), keyValue))
    return EDecryption::kDamaged;
  if (rounds > kMostRounds) {
    error = "the workbook asks for more key-derivation rounds than are allowed";
    return EDecryption::kDamaged;
  }
  Bytes h = Digest(encrypted.hash, Concat(encrypted.salt, PasswordBytes(password)));
  for (uint32_t round = 0; round < rounds; ++round) {
    Bytes next;
    Put32(next, round);
    h = Digest(encrypted.hash, Concat(next, h));
  }
  auto blockKey = [&](const uint8_t* block) {
    return Sized(Digest(encrypted.hash, Concat(h, Bytes(block, block + 8))), encrypted.keyBytes);
  };
  const Bytes iv = Sized(encrypted.salt, encrypted.blockSize);
  Bytes input, hash, key;
  if (!Decipher(blockKey(kVerifierInputKey), &iv, verifierInput.data(), verifierInput.size(), input) ||
      !Decipher(blockKey(kVerifierHashKey), &iv, verifierHash.data(), verifierHash.size(), hash) ||
      input.size() < encrypted.salt.size() || hash.size() < encrypted.hashSize)
    return EDecryption::kDamaged;
  input.resize(encrypted.salt.size());
  hash.resize(encrypted.hashSize);
  if (Digest(encrypted.hash, input) != hash) {
    error = "the password is not the workbook's";
    return EDecryption::kRefused;
  }
  if (!Decipher(blockKey(kKeyValueKey), &iv, keyValue.data(), keyValue.size(), key) || key.size() < data.keyBytes)
    return EDecryption::kDamaged;
  key.resize(data.keyBytes);
  size_t size = 0;
  if (!PackageSize(package, size, error)) return EDecryption::kDamaged;
  plain.clear();
  plain.reserve(size + kSegment);
  Bytes segment;
  for (uint32_t index = 0; plain.size() < size; ++index) {
    const size_t at = 8 + size_t(index) * kSegment;
    const size_t length = std::min(kSegment, (package.size() - at) / 16 * 16);
    Bytes salted(data.salt);
    Put32(salted, index);
    const Bytes segmentIv = Sized(Digest(data.hash, salted), data.blockSize);
    if (length == 0 || !Decipher(key, &segmentIv, package.data() + at, length, segment)) {
      error = "the encrypted package is damaged";
      return EDecryption::kDamaged;
    }
    plain.insert(plain.end(), segment.begin(), segment.end());
  }
  plain.resize(size);
  return EDecryption::kDecrypted;
}

// The standard encryption header and verifier after the version, from `at`.
struct CStandardHeader {
  uint32_t algorithm = 0, hashAlgorithm = 0, keyBits = 0;
  Bytes salt, verifier, verifierHash;
  uint32_t verifierHashSize = 0;
};

bool ReadStandardHeader(const uint8_t* data, size_t size, size_t hashBytes, CStandardHeader& header) {
  // flags, header size, then the header of at least 32 bytes
  if (size < 8) return false;
  const uint32_t headerSize = Le32(data + 4);
  if (headerSize < 32 || headerSize > size - 8) return false;
  const uint8_t* fields = data + 8;
  header.algorithm = Le32(fields + 8);
  header.hashAlgorithm = Le32(fields + 12);
  header.keyBits = Le32(fields + 16);
  size_t at = 8 + headerSize;
  if (size - at < 4) return false;
  const uint32_t saltSize = Le32(data + at);
  at += 4;
  if (saltSize != 16 || size - at < 16 + 16 + 4) return false;
  header.salt.assign(data + at, data + at + 16);
  header.verifier.assign(data + at + 16, data + at + 32);
  header.verifierHashSize = Le32(data + at + 32);
  at += 36;
  if (header.verifierHashSize != 20 || size - at < hashBytes) return false;
  header.verifierHash.assign(data + at, data + at + hashBytes);
  return true;
}

EDecryption Standard(const Bytes& info, const Bytes& package, std::u16string_view password, Bytes& plain, std::string& error) {
  error = "the encryption header is damaged";
  CStandardHeader header;
  if (!ReadStandardHeader(info.data() + 4, info.size() - 4, 32, header)) return EDecryption::kDamaged;
  if ((header.algorithm != 0x660E && header.algorithm != 0x660F && header.algorithm != 0x6610) ||
      (header.hashAlgorithm != 0x8004 && header.hashAlgorithm != 0) || !Aes(header.keyBits / 8, false) ||
      header.keyBits % 8 != 0) {
    error = "the workbook's kind of encryption is not read";
    return EDecryption::kDamaged;
  }
  Bytes h = Digest(EVP_sha1(), Concat(header.salt, PasswordBytes(password)));
  for (uint32_t round = 0; round < 50000; ++round) {
    Bytes next;
    Put32(next, round);
    h = Digest(EVP_sha1(), Concat(next, h));
  }
  Bytes block;
  Put32(block, 0);
  const Bytes final = Digest(EVP_sha1(), Concat(h, block));
  Bytes inner(64, 0x36), outer(64, 0x5C);
  for (size_t b = 0; b < final.size(); ++b) inner[b] ^= final[b], outer[b] ^= final[b];
  Bytes key = Concat(Digest(EVP_sha1(), inner), Digest(EVP_sha1(), outer));
  key.resize(header.keyBits / 8);
  Bytes verifier, hash;
  if (!Decipher(key, nullptr, header.verifier.data(), header.verifier.size(), verifier) ||
      !Decipher(key, nullptr, header.verifierHash.data(), header.verifierHash.size(), hash))
    return EDecryption::kDamaged;
  hash.resize(20);
  if (Digest(EVP_sha1(), verifier) != hash) {
    error = "the password is not the workbook's";
    return EDecryption::kRefused;
  }
  size_t size = 0;
  if (!PackageSize(package, size, error)) return EDecryption::kDamaged;
  const size_t length = std::min((package.size() - 8) / 16 * 16, (size + 15) / 16 * 16);
  if (length < size || !Decipher(key, nullptr, package.data() + 8, length, plain)) {
    error = "the encrypted package is damaged";
    return EDecryption::kDamaged;
  }
  plain.resize(size);
  return EDecryption::kDecrypted;
}

// The key stream of one 1024-byte block of the workbook stream.
class CBiffCipher {
public:
  virtual ~CBiffCipher() = default;
  virtual Bytes BlockKey(uint32_t block) const = 0;
  // Deciphers the bytes of the stream from `offset`; the key stream runs on the stream's positions.
  void Apply(uint8_t* data, size_t size, size_t offset) {
    while (size > 0) {
      const uint32_t block = uint32_t(offset / kBiffBlock);
      if (!m_rc4 || block != m_block || offset % kBiffBlock < m_position) {
        const Bytes key = BlockKey(block);
        m_rc4 = std::make_unique<CRc4>(key.data(), key.size());
        m_block = block;
        m_position = 0;
      }
      uint8_t skip[64];
      while (m_position < offset % kBiffBlock) {
        const size_t step = std::min(sizeof skip, offset % kBiffBlock - m_position);
        m_rc4->Apply(skip, step);
        m_position += step;
      }
      const size_t step = std::min(size, kBiffBlock - offset % kBiffBlock);
      m_rc4->Apply(data, step);
      m_position += step;
      data += step;
      offset += step;
      size -= step;
    }
  }

private:
  std::unique_ptr<CRc4> m_rc4;
  uint32_t m_block = 0;
  size_t m_position = 0;
};

class CRc4Standard : public CBiffCipher {
public:
  CRc4Standard(std::u16string_view password, const Bytes& salt) {
    const Bytes first = Digest(EVP_md5(), PasswordBytes(password));
    Bytes rounds;
    for (int n = 0; n < 16; ++n) {
      rounds.insert(rounds.end(), first.begin(), first.begin() + 5);
      rounds.insert(rounds.end(), salt.begin(), salt.end());
    }
    m_base = Digest(EVP_md5(), rounds);
    m_base.resize(5);
  }
  Bytes BlockKey(uint32_t block) const override {
    Bytes data(m_base);
    Put32(data, block);
    return Digest(EVP_md5(), data);
  }

private:
  Bytes m_base;
};

class CRc4CryptoApi : public CBiffCipher {
public:
  CRc4CryptoApi(std::u16string_view password, const Bytes& salt, size_t keyBytes) : m_keyBytes(keyBytes) {
    m_base = Digest(EVP_sha1(), Concat(salt, PasswordBytes(password)));
  }
  Bytes BlockKey(uint32_t block) const override {
    Bytes data(m_base);
    Put32(data, block);
    Bytes key = Digest(EVP_sha1(), data);
    key.resize(m_keyBytes);
    // A 40-bit key is used as 128 bits whose rest is zeros.
    if (m_keyBytes == 5) key.resize(16, 0);
    return key;
  }

private:
  Bytes m_base;
  size_t m_keyBytes;
};

}  // namespace

EDecryption DecryptPackage(const Bytes& info, const Bytes& package, std::u16string_view password, Bytes& plain,
                           std::string& error) {
  if (info.size() < 8) {
    error = "the encryption header is damaged";
    return EDecryption::kDamaged;
  }
  const uint16_t major = Le16(info.data()), minor = Le16(info.data() + 2);
  if (major == 4 && minor == 4) return Agile(info, package, password, plain, error);
  if ((major == 3 || major == 4) && minor == 2) return Standard(info, package, password, plain, error);
  error = "the workbook's kind of encryption is not read";
  return EDecryption::kDamaged;
}

EDecryption DecryptBiff(Bytes& stream, size_t filePass, std::u16string_view password, std::string& error) {
  error = "the encryption header is damaged";
  if (filePass > stream.size() || stream.size() - filePass < 4) return EDecryption::kDamaged;
  const size_t size = Le16(stream.data() + filePass + 2);
  const uint8_t* body = stream.data() + filePass + 4;
  if (stream.size() - filePass - 4 < size || size < 6) return EDecryption::kDamaged;
  if (Le16(body) != 1) {
    error = "the workbook's kind of protection is not read";
    return EDecryption::kDamaged;
  }
  const uint16_t major = Le16(body + 2), minor = Le16(body + 4);
  std::unique_ptr<CBiffCipher> cipher;
  Bytes verifier, hash;
  const EVP_MD* hashOf = nullptr;
  if (major == 1 && minor == 1) {
    if (size < 6 + 48) return EDecryption::kDamaged;
    const Bytes salt(body + 6, body + 22);
    verifier.assign(body + 22, body + 38);
    hash.assign(body + 38, body + 54);
    cipher = std::make_unique<CRc4Standard>(password, salt);
    hashOf = EVP_md5();
  } else if (major >= 2 && major <= 4 && minor == 2) {
    CStandardHeader header;
    if (!ReadStandardHeader(body + 6, size - 6, 20, header)) return EDecryption::kDamaged;
    if (header.algorithm != 0x6801 || header.keyBits < 40 || header.keyBits > 128 || header.keyBits % 8 != 0) {
      error = "the workbook's kind of encryption is not read";
      return EDecryption::kDamaged;
    }
    verifier = header.verifier;
    hash = header.verifierHash;
    cipher = std::make_unique<CRc4CryptoApi>(password, header.salt, header.keyBits / 8);
    hashOf = EVP_sha1();
  } else {
    error = "the workbook's kind of encryption is not read";
    return EDecryption::kDamaged;
  }
  // The verifier and its hash run on one key stream of block 0.
  Bytes check = Concat(verifier, hash);
  const Bytes key = cipher->BlockKey(0);
  CRc4(key.data(), key.size()).Apply(check.data(), check.size());
  const Bytes plainVerifier(check.begin(), check.begin() + 16);
  Bytes plainHash(check.begin() + 16, check.end());
  if (Digest(hashOf, plainVerifier) != plainHash) {
    error = "the password is not the workbook's";
    return EDecryption::kRefused;
  }
  // Record headers stay plain; so do the bodies of a few records and a sheet's stream offset.
  for (size_t at = filePass + 4 + size; stream.size() - at >= 4;) {
    const uint16_t type = Le16(stream.data() + at);
    const size_t length = Le16(stream.data() + at + 2);
    at += 4;
    if (stream.size() - at < length) break;
    size_t from = 0;
    switch (type) {
      case 0x0809: case 0x002F: case 0x00E1: case 0x0194: case 0x0195: case 0x0196: case 0x0138: from = length; break;
      case 0x0085: from = std::min<size_t>(4, length); break;
      default: break;
    }
    if (from < length) cipher->Apply(stream.data() + at + from, length - from, at + from);
    at += length;
  }
  return EDecryption::kDecrypted;
}

}  // namespace xls
