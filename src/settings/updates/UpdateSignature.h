// The check of a downloaded update: a detached Ed25519 signature of the whole
// file, made with the publisher's private key and checked against the public
// key the build was given. Nothing downloaded is kept without it.
#pragma once

#include <QByteArray>

// A detached signature is this many bytes.
inline constexpr int kUpdateSignatureBytes = 64;

// The publisher's public key (32 bytes) the program trusts; empty when the
// build was given none, and then no download is kept.
[[nodiscard]] QByteArray UpdatePublicKey();
// Puts another key in its place, for the tests' own signing key.
void OverrideUpdatePublicKey(const QByteArray& publicKey);
// True when signature is a valid Ed25519 signature of data under publicKey.
[[nodiscard]] bool VerifyEd25519(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);
// VerifyEd25519 under UpdatePublicKey.
[[nodiscard]] bool VerifyUpdateSignature(const QByteArray& data, const QByteArray& signature);
