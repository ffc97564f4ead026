/*
 * Makes key pairs, signs kits and loads public keys in minisign's format. Key files come in
 * through one bounded reader that prints its own failure, and the parsers then judge their text.
 * Signing hashes the kit in pieces, signs the BLAKE2b-512 digest together with a one-line comment,
 * and writes the result beside the kit. Failures go to standard error as they are found, and the
 * caller gets only a status or false.
 */
#include "tools/kittool/sign.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <ctime>

#include "base/text.h"
#include "fs/atomic_file.h"
#include "kit/kit_checksum.h"
#include "kit/kit_signature.h"

namespace {

// Escapes text for the terminal before it is printed, so that control characters in a path are not
// acted on. The escaping works on UTF-16, hence the conversion there and back.
std::string Shown(const std::string& text) {
  return ToMultibyte(EscapeForTerminal(FromMultibyte(text)));
}

// The whole of a small file; false after one line on standard error.
bool ReadSmall(const std::string& path, const char* what, std::string* text) {
  bool present = false;
  const ChecksumFileProblem problem = ReadBesideFile(FromMultibyte(path), 65536, &present, text);
  if (problem == ChecksumFileProblem::kNone && present) return true;
  // The string built for the "too large" case lives until the whole fprintf call ends, so its
  // c_str() is still valid while printing.
  std::fprintf(stderr, "kittool: %s: %s\n", Shown(path).c_str(),
               !present                                     ? "no such file"
               : problem == ChecksumFileProblem::kDirectory ? "is a directory"
               : problem == ChecksumFileProblem::kEmpty     ? "is empty"
               : problem == ChecksumFileProblem::kNotChecksumLine
                   ? (std::string("is too large for ") + what).c_str()
                   : "cannot be read");
  return false;
}

// Uses lstat, so a symbolic link counts as existing even when its target is gone.
bool Exists(const std::string& path) {
  struct stat st;
  return lstat(path.c_str(), &st) == 0;
}

}  // namespace

bool ReadPublicKeyFile(const std::string& path, PublicKey* key) {
  std::string text;
  // ReadSmall has already printed the reason, so a second message here would break the one-line
  // promise.
  if (!ReadSmall(path, "a public key", &text)) return false;
  if (ParsePublicKey(text, key)) return true;
  std::fprintf(stderr, "kittool: %s: not a minisign public key\n", Shown(path).c_str());
  return false;
}

int KeyGen(const std::string& publicPath, const std::string& secretPath, bool force) {
  // Both paths are checked before a key is made, so a refusal over either one leaves both files
  // untouched.
  for (const std::string& path : {publicPath, secretPath}) {
    if (!force && Exists(path)) {
      std::fprintf(stderr, "kittool: %s: exists already; -f replaces it\n", Shown(path).c_str());
      return 1;
    }
  }
  SecretKey secretKey;
  PublicKey publicKey;
  if (!GenerateKeyPair(&secretKey, &publicKey)) {
    std::fprintf(stderr, "kittool: no key pair could be made (libgcrypt failed)\n");
    return 1;
  }
  // The secret key first, readable by its owner alone: a public key without
  // it would be of no use.
  const std::string secretText = SecretKeyFileText(secretKey);
  // The key's text form is all that is needed from here on, so the structure is overwritten at
  // once.
  secretKey = SecretKey{};
  if (WriteFileAtomically(secretPath, secretText, 0600) != 0) {
    std::fprintf(stderr, "kittool: %s: cannot be written: %s\n", Shown(secretPath).c_str(),
                 std::strerror(errno));
    return 1;
  }
  // If this write fails, the secret key file written above stays in place.
  if (WriteFileAtomically(publicPath, PublicKeyFileText(publicKey), 0644) != 0) {
    std::fprintf(stderr, "kittool: %s: cannot be written: %s\n", Shown(publicPath).c_str(),
                 std::strerror(errno));
    return 1;
  }
  std::printf("Key %s: public key in %s, secret key (no password) in %s\n",
              KeyIdText(publicKey.id).c_str(), Shown(publicPath).c_str(),
              Shown(secretPath).c_str());
  return 0;
}

int Sign(const std::string& secretPath, const std::string& kitPath,
         const std::string& trustedComment) {
  std::string text;
  if (!ReadSmall(secretPath, "a secret key", &text)) return 1;
  SecretKey key;
  // Only kNone goes on to signing; each other result has its own message, since a
  // password-protected key calls for a different remedy than a damaged one.
  switch (ParseSecretKey(text, &key)) {
    case SecretKeyProblem::kNone:
      break;
    case SecretKeyProblem::kNotSecretKey:
      std::fprintf(stderr, "kittool: %s: not a minisign secret key\n", Shown(secretPath).c_str());
      return 1;
    case SecretKeyProblem::kPassword:
      std::fprintf(stderr,
                   "kittool: %s: protected by a password, which kittool does not ask for; sign "
                   "with minisign -S, or make a key with kittool keygen or minisign -G -W\n",
                   Shown(secretPath).c_str());
      return 1;
    case SecretKeyProblem::kDamaged:
      std::fprintf(stderr, "kittool: %s: damaged (its checksum does not match)\n",
                   Shown(secretPath).c_str());
      return 1;
  }
  std::string comment = trustedComment;
  if (comment.empty()) {
    // For "out/a.kit" rfind gives 3 and the name is "a.kit". Without a slash, npos + 1 wraps to 0
    // and the whole path is taken.
    const std::string name = kitPath.substr(kitPath.rfind('/') + 1);
    comment = "timestamp:" + std::to_string(static_cast<long long>(std::time(nullptr))) +
              "\tfile:" + name + "\thashed";
  }
  // Checked after the default is built, so a line break in the kit's own name is refused too. The
  // status is 2 here, against 1 for the other failures.
  if (comment.find_first_of("\r\n") != std::string::npos) {
    std::fprintf(stderr, "kittool: the trusted comment must be one line\n");
    return 2;
  }
  const int fd = open(kitPath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat st;
  // The check is made on the open descriptor, so it holds for the very file that is read below.
  if (fd < 0 || fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    std::fprintf(stderr, "kittool: %s: %s\n", Shown(kitPath).c_str(),
                 fd < 0 ? std::strerror(errno) : "not a regular file");
    if (fd >= 0) close(fd);
    return 1;
  }
  Sha256 digest(false);
  // Asked for before the first Update, so that the BLAKE2b-512 digest covers the kit from its
  // first byte; it is the one that gets signed.
  digest.AlsoBlake2b512();
  std::string buffer(1 << 20, '\0');
  ssize_t got;
  // Reads up to 1 MiB at a time, so memory use does not grow with the kit. The loop ends on 0 at
  // the end of the file or on -1 for an error, told apart below.
  while ((got = read(fd, buffer.data(), buffer.size())) > 0) {
    digest.Update(buffer.data(), static_cast<size_t>(got));
  }
  // Saved before close, which may change errno.
  const int readError = errno;
  close(fd);
  if (got < 0) {
    std::fprintf(stderr, "kittool: %s: %s\n", Shown(kitPath).c_str(), std::strerror(readError));
    return 1;
  }
  Signature signature;
  if (!SignDigest(key, digest.Blake2b512(), comment, &signature)) {
    std::fprintf(stderr, "kittool: the kit could not be signed (libgcrypt failed)\n");
    return 1;
  }
  key = SecretKey{};
  const std::string signaturePath = kitPath + ".minisig";
  if (WriteFileAtomically(signaturePath, SignatureFileText(signature), 0644) != 0) {
    std::fprintf(stderr, "kittool: %s: cannot be written: %s\n", Shown(signaturePath).c_str(),
                 std::strerror(errno));
    return 1;
  }
  std::printf("%s: signed with key %s\n", Shown(signaturePath).c_str(),
              KeyIdText(signature.id).c_str());
  return 0;
}
