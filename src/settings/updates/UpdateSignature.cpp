// Ed25519 through OpenSSL's one-shot EVP_DigestVerify.
#include "settings/updates/UpdateSignature.h"

#include <openssl/evp.h>

#include <memory>

namespace {

// The publisher's update key, given to the build as 64 hex digits
// (-DTV_UPDATE_PUBLIC_KEY=...). A build without one trusts no download: a key
// whose private half is known to anyone would let anyone sign a package.
#ifdef TV_UPDATE_PUBLIC_KEY
constexpr const char* kPublisherKeyHex = TV_UPDATE_PUBLIC_KEY;
#else
constexpr const char* kPublisherKeyHex = "";
#endif

QByteArray& TrustedKey() {
  static QByteArray key = [] {
    const QByteArray hex(kPublisherKeyHex);
    const QByteArray raw = QByteArray::fromHex(hex);
    return raw.size() == 32 && hex.size() == 64 ? raw : QByteArray();
  }();
  return key;
}

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

QByteArray UpdatePublicKey() {
  return TrustedKey();
}

void OverrideUpdatePublicKey(const QByteArray& publicKey) {
  TrustedKey() = publicKey;
}

bool VerifyEd25519(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey) {
  if (signature.size() != kUpdateSignatureBytes || publicKey.size() != 32)
    return false;
  const std::unique_ptr<EVP_PKEY, KeyFree> key(EVP_PKEY_new_raw_public_key(
      EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()), size_t(publicKey.size())));
  const std::unique_ptr<EVP_MD_CTX, ContextFree> context(EVP_MD_CTX_new());
  if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return false;
  return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                          size_t(signature.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                          size_t(data.size())) == 1;
}

bool VerifyUpdateSignature(const QByteArray& data, const QByteArray& signature) {
  return VerifyEd25519(data, signature, UpdatePublicKey());
}
