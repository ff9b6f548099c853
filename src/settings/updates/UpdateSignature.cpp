// Ed25519 through OpenSSL's one-shot EVP_DigestVerify.
#include "settings/updates/UpdateSignature.h"

#include <openssl/evp.h>

#include <memory>

namespace {

// The publisher's update key. A release build that signs with another key
// puts its public half here.
constexpr unsigned char kPublisherKey[32] = {
    0x4e, 0x98, 0xeb, 0x1c, 0xdf, 0x27, 0x06, 0x3d, 0x26, 0x30, 0x89, 0x4b, 0xa6, 0xaf, 0x92, 0xdd,
    0xc9, 0xf2, 0x90, 0x14, 0xcc, 0x42, 0xcc, 0x44, 0x72, 0x47, 0x1c, 0x1e, 0x7e, 0x06, 0x7c, 0xc6};

struct KeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct ContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

}  // namespace

QByteArray UpdatePublicKey() {
  return QByteArray(reinterpret_cast<const char*>(kPublisherKey), sizeof kPublisherKey);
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
