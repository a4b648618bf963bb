#include "platform/Secret.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace secret {
namespace {

constexpr std::string_view kPrefix = "ztsecret1:";
constexpr int kKeySize = 32, kNonceSize = 12, kTagSize = 16;
using Bytes = std::vector<unsigned char>;

std::string KeyFolder() {
  if (const char* config = std::getenv("XDG_CONFIG_HOME"); config && *config) return std::string(config) + "/Zentara7";
  const char* home = std::getenv("HOME");
  return std::string(home && *home ? home : "/tmp") + "/.config/Zentara7";
}

bool ReadKey(int fd, Bytes& key) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != geteuid() || (info.st_mode & 077) != 0) return false;
  key.resize(kKeySize);
  return read(fd, key.data(), kKeySize) == kKeySize;
}

// The user's key, made when missing. Made once per process at most; a second process that races
// to make it reads the one that won.
bool LoadKey(Bytes& key) {
  const std::string folder = KeyFolder();
  const std::string path = folder + "/secret.key";
  int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0 && errno == ENOENT) {
    mkdir(folder.substr(0, folder.rfind('/')).c_str(), 0700);
    mkdir(folder.c_str(), 0700);
    Bytes fresh(kKeySize);
    const std::string temp = path + ".new" + std::to_string(getpid());
    const int out = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) return false;
    const bool written = RAND_bytes(fresh.data(), kKeySize) == 1 && write(out, fresh.data(), kKeySize) == kKeySize && fsync(out) == 0;
    close(out);
    // link fails when another process made the key first; its key is the one to use.
    if (!written || (link(temp.c_str(), path.c_str()) != 0 && errno != EEXIST)) {
      unlink(temp.c_str());
      return false;
    }
    unlink(temp.c_str());
    fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) return false;
  const bool ok = ReadKey(fd, key);
  close(fd);
  return ok;
}

struct CipherFree {
  void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using Cipher = std::unique_ptr<EVP_CIPHER_CTX, CipherFree>;

std::string Base64(const Bytes& bytes) {
  std::string text(4 * ((bytes.size() + 2) / 3), '\0');
  const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(), static_cast<int>(bytes.size()));
  text.resize(n);
  return text;
}

bool FromBase64(std::string_view text, Bytes& bytes) {
  if (text.size() % 4 != 0) return false;
  bytes.resize(text.size() / 4 * 3);
  const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  if (n < 0) return false;
  size_t padding = 0;
  for (size_t i = text.size(); i > 0 && text[i - 1] == '=' && padding < 2; --i) ++padding;
  bytes.resize(n - padding);
  return true;
}

}  // namespace

bool IsSealed(std::string_view text) { return text.substr(0, kPrefix.size()) == kPrefix; }

bool Seal(std::string_view plain, std::string& sealed) {
  sealed.clear();
  Bytes key;
  if (!LoadKey(key)) return false;
  Bytes out(kNonceSize + kTagSize + plain.size());
  unsigned char* nonce = out.data();
  unsigned char* tag = nonce + kNonceSize;
  unsigned char* body = tag + kTagSize;
  Cipher ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  if (!ctx || RAND_bytes(nonce, kNonceSize) != 1 ||
      EVP_EncryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      EVP_EncryptUpdate(ctx.get(), body, &n, reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) != 1 ||
      EVP_EncryptFinal_ex(ctx.get(), body + n, &n) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, kTagSize, tag) != 1)
    return false;
  sealed = std::string(kPrefix) + Base64(out);
  return true;
}

bool Open(std::string_view sealed, std::string& plain) {
  plain.clear();
  Bytes in, key;
  if (!IsSealed(sealed) || !FromBase64(sealed.substr(kPrefix.size()), in) || in.size() < size_t(kNonceSize + kTagSize) || !LoadKey(key))
    return false;
  unsigned char* nonce = in.data();
  unsigned char* tag = nonce + kNonceSize;
  const unsigned char* body = tag + kTagSize;
  const int size = static_cast<int>(in.size()) - kNonceSize - kTagSize;
  std::string out(size, '\0');
  Cipher ctx(EVP_CIPHER_CTX_new());
  int n = 0;
  if (!ctx || EVP_DecryptInit_ex(ctx.get(), EVP_aes_256_gcm(), nullptr, key.data(), nonce) != 1 ||
      EVP_DecryptUpdate(ctx.get(), reinterpret_cast<unsigned char*>(out.data()), &n, body, size) != 1 ||
      EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, tag) != 1 ||
      EVP_DecryptFinal_ex(ctx.get(), reinterpret_cast<unsigned char*>(out.data()) + n, &n) != 1)
    return false;
  plain = std::move(out);
  return true;
}

}  // namespace secret
