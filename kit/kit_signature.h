// A kit's signature in the format of minisign: Ed25519 over the BLAKE2b-512
// of the kit, kept beside it in "KIT.minisig" with a trusted comment that
// the signature covers too; keys in minisign's files (libgcrypt does the
// cryptography), so that vendors and administrators may use either tool.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

using KeyId = std::array<unsigned char, 8>;
using Blake2b512Digest = std::array<unsigned char, 64>;

struct PublicKey {
  KeyId id{};
  std::array<unsigned char, 32> key{};
  std::string comment;  // the file's untrusted comment, without its prefix
};

// A secret key without a password, as minisign -G -W writes it.
struct SecretKey {
  KeyId id{};
  std::array<unsigned char, 32> seed{};
  std::array<unsigned char, 32> publicKey{};
};

struct Signature {
  KeyId id{};
  std::array<unsigned char, 64> signature{};  // of the kit's BLAKE2b-512
  std::string trustedComment;
  std::array<unsigned char, 64> globalSignature{};  // of signature + trusted comment
};

// The key id as minisign shows it: 16 upper-case hex digits.
std::string KeyIdText(const KeyId& id);

// The signature file of a kit: its path plus ".minisig".
std::u16string SignaturePathOf(const std::u16string& kitPath);

// Reads a public key file's text (or its one base64 line alone). False when
// it is not a minisign Ed25519 public key.
bool ParsePublicKey(std::string_view text, PublicKey* key);
std::string PublicKeyFileText(const PublicKey& key);

enum class SecretKeyProblem {
  kNone,
  kNotSecretKey,  // not a minisign secret key file
  kPassword,      // protected by a password, which kittool does not ask for
  kDamaged,       // its checksum does not match
};
SecretKeyProblem ParseSecretKey(std::string_view text, SecretKey* key);
std::string SecretKeyFileText(const SecretKey& key);

// A new key pair from the system's strong random source; false when
// libgcrypt fails.
bool GenerateKeyPair(SecretKey* secretKey, PublicKey* publicKey);

// The signature of the kit whose BLAKE2b-512 is `digest`, with
// `trustedComment` (one line). False when libgcrypt fails.
bool SignDigest(const SecretKey& key, const Blake2b512Digest& digest,
                const std::string& trustedComment, Signature* signature);

// Reads a signature file's text: prehashed signatures ("ED") only, which
// minisign makes by default. False when it is not one, or is cut short.
bool ParseSignature(std::string_view text, Signature* signature);
std::string SignatureFileText(const Signature& signature);

enum class SignatureCheck {
  kGood,
  kKitChanged,      // the signature is not the key's for this kit
  kCommentChanged,  // the trusted comment is not the one signed
};
// Checks `signature` (whose id must be `key`'s) against the kit's digest.
SignatureCheck CheckSignature(const PublicKey& key, const Signature& signature,
                              const Blake2b512Digest& digest);
