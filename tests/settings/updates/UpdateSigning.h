// Signing with the test half of the update key: the private key lives only
// here, in the tests, so that they can make packages the program accepts.
#pragma once

#include "settings/updates/UpdateSignature.h"

#include <QByteArray>

#include <openssl/evp.h>

#include <memory>

namespace update_signing {

// The test key pair. The program is built without a trusted key; the tests
// put the public half in its place before anything is verified.
inline QByteArray TestPrivateKey() {
  return QByteArray::fromHex("34a021db34a047291da48553427867c4d51872e5ee5896d31ff1695a4712e122");
}
inline QByteArray TestPublicKey() {
  return QByteArray::fromHex("4e98eb1cdf27063d2630894ba6af92ddc9f29014cc42cc4472471c1e7e067cc6");
}
inline const bool kTestKeyTrusted = (OverrideUpdatePublicKey(TestPublicKey()), true);

// The detached Ed25519 signature of data; empty when OpenSSL refuses.
inline QByteArray SignWithTestKey(const QByteArray& data) {
  const QByteArray seed = TestPrivateKey();
  std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY*)> key(
      EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(seed.constData()),
                                   size_t(seed.size())),
      EVP_PKEY_free);
  std::unique_ptr<EVP_MD_CTX, void (*)(EVP_MD_CTX*)> context(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  if (!key || !context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
    return {};
  QByteArray signature(64, '\0');
  size_t length = size_t(signature.size());
  if (EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                     reinterpret_cast<const unsigned char*>(data.constData()), size_t(data.size())) != 1)
    return {};
  signature.resize(qsizetype(length));
  return signature;
}

}  // namespace update_signing
