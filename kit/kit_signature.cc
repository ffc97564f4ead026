/*
 * Reads, writes, makes and checks Ed25519 keys and signatures in minisign's text formats. Parsing
 * splits the text with Lines, strips the comment prefixes, decodes base64 into a fixed byte layout
 * and copies fields out by offset; the writers build the same layouts and encode them. A signature
 * is really two: one over the kit's BLAKE2b-512 digest, which the caller supplies, and one over
 * that signature followed by the trusted comment. The helpers in the unnamed namespace use
 * libgcrypt without setting it up, so the public functions that reach them call InitializeGcrypt
 * first.
 */
#include "kit/kit_signature.h"

#include <gcrypt.h>

#include <cstring>
#include <new>
#include <vector>

#include "kit/kit_checksum.h"

namespace {

// The prefixes end in a space, so what follows is exactly the comment; writers and parsers share
// them, and changing one would make existing files unreadable.
constexpr char kUntrustedPrefix[] = "untrusted comment: ";
constexpr char kTrustedPrefix[] = "trusted comment: ";
// A character's position is its six-bit value: Base64 indexes this string and FromBase64 searches
// it.
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Takes three bytes at a time as one 24-bit group and cuts it into four digits; bytes past the end
// count as zero and their digits become '='. The single byte 0x4D gives the group 0x4D0000, whose
// first digits are 19 and 16: "TQ==".
std::string Base64(const unsigned char* data, size_t size) {
  std::string out;
  for (size_t i = 0; i < size; i += 3) {
    const uint32_t a = data[i];
    const uint32_t b = i + 1 < size ? data[i + 1] : 0;
    const uint32_t c = i + 2 < size ? data[i + 2] : 0;
    const uint32_t group = a << 16 | b << 8 | c;
    out.push_back(kBase64[group >> 18]);
    out.push_back(kBase64[(group >> 12) & 63]);
    out.push_back(i + 1 < size ? kBase64[(group >> 6) & 63] : '=');
    out.push_back(i + 2 < size ? kBase64[group & 63] : '=');
  }
  return out;
}

// Exactly `size` bytes from `text`, which holds nothing else; false otherwise.
bool FromBase64(std::string_view text, unsigned char* out, size_t size) {
  // Four characters for each started group of three bytes, padding included: 42 bytes need 56
  // characters, 64 need 88 and 74 need 100.
  if (text.size() != (size + 2) / 3 * 4) return false;
  std::vector<unsigned char> bytes;
  uint32_t group = 0;
  int bits = 0;
  size_t padding = 0;
  for (char c : text) {
    if (c == '=') {
      ++padding;
      continue;
    }
    // Padding may stand only at the end, so a digit after '=' is refused.
    if (padding > 0) return false;
    const char* at = std::strchr(kBase64, c);
    // strchr also finds the terminating zero, so a zero byte in the text would otherwise decode as
    // 64.
    if (c == '\0' || at == nullptr) return false;
    group = group << 6 | static_cast<uint32_t>(at - kBase64);
    bits += 6;
    // At most 12 bits are pending here, and the top 8 of them make the next byte. Older bits stay
    // in `group` until they are shifted out; the cast drops them.
    if (bits >= 8) {
      bits -= 8;
      bytes.push_back(static_cast<unsigned char>(group >> bits));
    }
  }
  // The length test above counts characters, not padding. With one '=' too many, the 56 characters
  // of a 42-byte value yield 55 digits and so 41 bytes, which is refused here.
  if (bytes.size() != size || padding > 2) return false;
  std::memcpy(out, bytes.data(), size);
  return true;
}

// The lines of a key or signature file, without their line ends.
std::vector<std::string_view> Lines(std::string_view text) {
  // The views point into `text`, which must outlive them. A newline at the very end adds no empty
  // line, but an empty line in the middle is kept and counts.
  std::vector<std::string_view> lines;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

// The untrusted comment line's text, when `line` is one.
bool Comment(std::string_view line, const char* prefix, std::string* comment) {
  // Serves the trusted prefix as well. `comment` is left as it was when the prefix does not match,
  // which includes a line shorter than the prefix.
  const size_t length = std::strlen(prefix);
  if (line.substr(0, length) != prefix) return false;
  comment->assign(line.substr(length));
  return true;
}

// Hashes the parts as one run of bytes with nothing between them. `out` must have room for the
// algorithm's whole digest, 32 bytes for BLAKE2b-256.
void Digest(int algorithm, std::initializer_list<std::string_view> parts, unsigned char* out) {
  gcry_md_hd_t handle;
  if (gcry_md_open(&handle, algorithm, 0) != 0) throw std::bad_alloc();
  for (std::string_view part : parts) gcry_md_write(handle, part.data(), part.size());
  // Reading ends the hash. The result belongs to the handle, so it is copied before the close.
  std::memcpy(out, gcry_md_read(handle, algorithm), gcry_md_get_algo_dlen(algorithm));
  gcry_md_close(handle);
}

// Borrows the array's bytes without copying; the view must not outlive the array.
template <size_t N>
std::string_view View(const std::array<unsigned char, N>& bytes) {
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), N);
}

// The bytes of the data of `token` in `sexp`, right-aligned in `out` (a
// number may come without its leading zeros), or false.
bool TokenBytes(gcry_sexp_t sexp, const char* token, unsigned char* out, size_t size) {
  // Returns a new expression that must be released; `data` points into it, so the copy below comes
  // before the release.
  gcry_sexp_t found = gcry_sexp_find_token(sexp, token, 0);
  if (found == nullptr) return false;
  size_t length = 0;
  const char* data = gcry_sexp_nth_data(found, 1, &length);
  bool ok = data != nullptr;
  // A point may carry the prefix 0x40 of its compressed form.
  if (ok && length == size + 1 && static_cast<unsigned char>(data[0]) == 0x40) {
    ++data;
    --length;
  }
  // Anything still longer than `size` is refused rather than cut.
  ok = ok && length <= size;
  if (ok) {
    std::memset(out, 0, size - length);
    std::memcpy(out + size - length, data, length);
  }
  gcry_sexp_release(found);
  return ok;
}

// Writes R to the first 32 bytes of `out` and S to the last 32. The chain stops at the first
// failure, and the expressions start as null so that releasing those never built does nothing. On
// false, `out` may be half written.
bool Ed25519Sign(const SecretKey& key, std::string_view message, unsigned char out[64]) {
  gcry_sexp_t secret = nullptr, data = nullptr, signature = nullptr;
  bool ok = gcry_sexp_build(&secret, nullptr,
                            "(private-key (ecc (curve Ed25519) (flags eddsa) (q %b) (d %b)))", 32,
                            key.publicKey.data(), 32, key.seed.data()) == 0 &&
            gcry_sexp_build(&data, nullptr, "(data (flags eddsa) (hash-algo sha512) (value %b))",
                            static_cast<int>(message.size()), message.data()) == 0 &&
            gcry_pk_sign(&signature, data, secret) == 0 && TokenBytes(signature, "r", out, 32) &&
            TokenBytes(signature, "s", out + 32, 32);
  gcry_sexp_release(signature);
  gcry_sexp_release(data);
  gcry_sexp_release(secret);
  return ok;
}

// Splits `signature` as Ed25519Sign joined it. False means a signature that does not match or an
// expression that could not be built; the caller cannot tell which.
bool Ed25519Verify(const std::array<unsigned char, 32>& publicKey, std::string_view message,
                   const unsigned char signature[64]) {
  gcry_sexp_t key = nullptr, data = nullptr, value = nullptr;
  bool ok =
      gcry_sexp_build(&key, nullptr, "(public-key (ecc (curve Ed25519) (flags eddsa) (q %b)))", 32,
                      publicKey.data()) == 0 &&
      gcry_sexp_build(&data, nullptr, "(data (flags eddsa) (hash-algo sha512) (value %b))",
                      static_cast<int>(message.size()), message.data()) == 0 &&
      gcry_sexp_build(&value, nullptr, "(sig-val (eddsa (r %b) (s %b)))", 32, signature, 32,
                      signature + 32) == 0 &&
      gcry_pk_verify(value, data, key) == 0;
  gcry_sexp_release(value);
  gcry_sexp_release(data);
  gcry_sexp_release(key);
  return ok;
}

}  // namespace

// Prints the id as a little-endian number, last byte first: the bytes 01 02 03 04 05 06 07 08
// become "0807060504030201".
std::string KeyIdText(const KeyId& id) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string text;
  for (size_t i = id.size(); i-- > 0;) {
    text.push_back(kHex[id[i] >> 4]);
    text.push_back(kHex[id[i] & 15]);
  }
  return text;
}

std::u16string SignaturePathOf(const std::u16string& kitPath) { return kitPath + u".minisig"; }

// The comment line is optional, so the bare base64 line is accepted too; lines after the key are
// ignored. On false, `key->comment` may already have changed, but the id and key have not.
bool ParsePublicKey(std::string_view text, PublicKey* key) {
  std::vector<std::string_view> lines = Lines(text);
  key->comment.clear();
  size_t line = 0;
  if (!lines.empty() && Comment(lines[0], kUntrustedPrefix, &key->comment)) line = 1;
  if (line >= lines.size()) return false;
  // "Ed" (2), key id (8), public key (32).
  unsigned char bytes[42];
  if (!FromBase64(lines[line], bytes, sizeof bytes) || std::memcmp(bytes, "Ed", 2) != 0) {
    return false;
  }
  std::memcpy(key->id.data(), bytes + 2, 8);
  std::memcpy(key->key.data(), bytes + 10, 32);
  return true;
}

// The inverse of ParsePublicKey. The comment must hold no line break, or the parser would take its
// remainder for the key.
std::string PublicKeyFileText(const PublicKey& key) {
  std::string bytes = "Ed";
  bytes.append(View(key.id));
  bytes.append(View(key.key));
  return kUntrustedPrefix + key.comment + "\n" +
         Base64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) + "\n";
}

// sig_alg "Ed", kdf_alg, chk_alg "B2", kdf salt (32), kdf limits (2 x 8),
// key id (8), secret key (seed and public key, 64), checksum (32).
constexpr size_t kSecretKeyBytes = 2 + 2 + 2 + 32 + 16 + 8 + 64 + 32;

SecretKeyProblem ParseSecretKey(std::string_view text, SecretKey* key) {
  InitializeGcrypt();
  std::vector<std::string_view> lines = Lines(text);
  std::string comment;
  size_t line = 0;
  if (!lines.empty() && Comment(lines[0], kUntrustedPrefix, &comment)) line = 1;
  unsigned char bytes[kSecretKeyBytes];
  if (line >= lines.size() || !FromBase64(lines[line], bytes, sizeof bytes) ||
      std::memcmp(bytes, "Ed", 2) != 0 || std::memcmp(bytes + 4, "B2", 2) != 0) {
    return SecretKeyProblem::kNotSecretKey;
  }
  // Tested before the checksum: a password encrypts the bytes the checksum covers, so such a key
  // would otherwise be reported as damaged.
  if (bytes[2] != 0 || bytes[3] != 0) return SecretKeyProblem::kPassword;
  // Offset 54, where the key id starts; the seed follows at 8 from here, the public key at 40 and
  // the checksum at 72, ending at byte 158.
  const unsigned char* keynum = bytes + 2 + 2 + 2 + 32 + 16;
  unsigned char check[32];
  Digest(GCRY_MD_BLAKE2B_256,
         {std::string_view("Ed", 2), std::string_view(reinterpret_cast<const char*>(keynum), 72)},
         check);
  // minisign -G -W leaves the checksum of a key without a password zero.
  static const unsigned char kNoChecksum[32] = {};
  if (std::memcmp(check, keynum + 72, 32) != 0 && std::memcmp(kNoChecksum, keynum + 72, 32) != 0) {
    return SecretKeyProblem::kDamaged;
  }
  // `key` is written only from here on, so a refused file leaves it unchanged.
  std::memcpy(key->id.data(), keynum, 8);
  std::memcpy(key->seed.data(), keynum + 8, 32);
  std::memcpy(key->publicKey.data(), keynum + 40, 32);
  return SecretKeyProblem::kNone;
}

std::string SecretKeyFileText(const SecretKey& key) {
  InitializeGcrypt();
  // The zeros matter: the fields not set below, kdf_alg among them, must read as zero for
  // ParseSecretKey to see a key without a password.
  unsigned char bytes[kSecretKeyBytes] = {};
  std::memcpy(bytes, "Ed", 2);
  // kdf_alg 0: no password; the salt and limits are then unused.
  std::memcpy(bytes + 4, "B2", 2);
  unsigned char* keynum = bytes + 2 + 2 + 2 + 32 + 16;
  std::memcpy(keynum, key.id.data(), 8);
  std::memcpy(keynum + 8, key.seed.data(), 32);
  std::memcpy(keynum + 40, key.publicKey.data(), 32);
  // Covers "Ed" and the 72 bytes of id, seed and public key, the same input ParseSecretKey hashes,
  // and lands directly behind them.
  Digest(GCRY_MD_BLAKE2B_256,
         {std::string_view("Ed", 2), std::string_view(reinterpret_cast<const char*>(keynum), 72)},
         keynum + 72);
  std::string text =
      std::string(kUntrustedPrefix) + "minisign secret key\n" + Base64(bytes, sizeof bytes) + "\n";
  std::memset(bytes, 0, sizeof bytes);
  return text;
}

// On false `publicKey` is untouched, though `secretKey` may be partly filled.
bool GenerateKeyPair(SecretKey* secretKey, PublicKey* publicKey) {
  InitializeGcrypt();
  gcry_sexp_t parameters = nullptr, pair = nullptr;
  bool ok =
      gcry_sexp_build(&parameters, nullptr, "(genkey (ecc (curve Ed25519) (flags eddsa)))") == 0 &&
      gcry_pk_genkey(&pair, parameters) == 0 && TokenBytes(pair, "d", secretKey->seed.data(), 32) &&
      TokenBytes(pair, "q", secretKey->publicKey.data(), 32);
  gcry_sexp_release(pair);
  gcry_sexp_release(parameters);
  if (!ok) return false;
  // The id is random, not derived from the key; both halves get the same one, and SignDigest
  // copies it into each signature.
  gcry_randomize(secretKey->id.data(), secretKey->id.size(), GCRY_STRONG_RANDOM);
  publicKey->id = secretKey->id;
  publicKey->key = secretKey->publicKey;
  publicKey->comment = "minisign public key " + KeyIdText(publicKey->id);
  return true;
}

// The order is fixed: the second signature covers the 64 bytes of the first and then the comment,
// so a trusted comment cannot be changed or moved to another signature unnoticed.
bool SignDigest(const SecretKey& key, const Blake2b512Digest& digest,
                const std::string& trustedComment, Signature* signature) {
  InitializeGcrypt();
  signature->id = key.id;
  signature->trustedComment = trustedComment;
  return Ed25519Sign(key, View(digest), signature->signature.data()) &&
         Ed25519Sign(key, std::string(View(signature->signature)) + trustedComment,
                     signature->globalSignature.data());
}

// Unlike in the key files, both comment lines are required, which fixes the place of each of the
// four lines; later lines are ignored. On false, `signature` may be partly filled.
bool ParseSignature(std::string_view text, Signature* signature) {
  std::vector<std::string_view> lines = Lines(text);
  std::string comment;
  unsigned char bytes[74];
  if (lines.size() < 4 || !Comment(lines[0], kUntrustedPrefix, &comment) ||
      !FromBase64(lines[1], bytes, sizeof bytes) ||
      !Comment(lines[2], kTrustedPrefix, &signature->trustedComment) ||
      !FromBase64(lines[3], signature->globalSignature.data(), 64)) {
    return false;
  }
  // "Ed" signs the whole file rather than its hash: minisign's legacy form.
  if (std::memcmp(bytes, "ED", 2) != 0) return false;
  // The 74 bytes are the two letters, the key id (8) and the signature of the digest (64).
  std::memcpy(signature->id.data(), bytes + 2, 8);
  std::memcpy(signature->signature.data(), bytes + 10, 64);
  return true;
}

// The inverse of ParseSignature. The trusted comment must stay on one line, since the parser
// expects the global signature on the fourth.
std::string SignatureFileText(const Signature& signature) {
  std::string bytes = "ED";
  bytes.append(View(signature.id));
  bytes.append(View(signature.signature));
  return std::string(kUntrustedPrefix) + "signature from minisign secret key\n" +
         Base64(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()) + "\n" +
         kTrustedPrefix + signature.trustedComment + "\n" +
         Base64(signature.globalSignature.data(), 64) + "\n";
}

// Does not compare the key ids, so a signature made with another key also comes out as
// kKitChanged.
SignatureCheck CheckSignature(const PublicKey& key, const Signature& signature,
                              const Blake2b512Digest& digest) {
  InitializeGcrypt();
  if (!Ed25519Verify(key.key, View(digest), signature.signature.data())) {
    return SignatureCheck::kKitChanged;
  }
  // Rebuilds the message SignDigest signed second. The first signature has passed by now, so a
  // failure here lies with the comment or the global signature.
  if (!Ed25519Verify(key.key, std::string(View(signature.signature)) + signature.trustedComment,
                     signature.globalSignature.data())) {
    return SignatureCheck::kCommentChanged;
  }
  return SignatureCheck::kGood;
}
