// The check of a downloaded update: a detached Ed25519 signature of the whole
// file, made with the publisher's private key and checked against the public
// key compiled into the program. Nothing downloaded is kept without it.
#pragma once

#include <QByteArray>

// A detached signature is this many bytes.
inline constexpr int kUpdateSignatureBytes = 64;

// The publisher's public key (32 bytes) the program trusts.
[[nodiscard]] QByteArray UpdatePublicKey();
// True when signature is a valid Ed25519 signature of data under publicKey.
[[nodiscard]] bool VerifyEd25519(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);
// VerifyEd25519 under UpdatePublicKey.
[[nodiscard]] bool VerifyUpdateSignature(const QByteArray& data, const QByteArray& signature);
