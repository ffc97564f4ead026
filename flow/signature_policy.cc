/*
 * Gathers the trusted public keys and the signature requirement from the policy directory and the
 * command line, and sets both on the kit before it is loaded. The command line's part waits in
 * g_options, so SetSignatureOptions has to run before ApplySignaturePolicy reads it. SignerName
 * serves the other end and turns the key that signed into text for the user.
 */
#include "flow/signature_policy.h"

#include <dirent.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>

#include "base/text.h"
#include "kit/kit_checksum.h"

namespace {

SignatureOptions g_options;

// A key file, read as the kit's checksum file is (a link is followed).
bool ReadKeyFile(const std::u16string& path, PublicKey* key) {
  bool present = false;
  std::string text;
  // An absent file fails like a malformed one, because `present` must be set too.
  return ReadBesideFile(path, 4096, &present, &text) == ChecksumFileProblem::kNone && present &&
         ParsePublicKey(text, key);
}

}  // namespace

std::u16string PolicyDirectory() {
  const char* test = getenv("V8STP_TEST_POLICY_DIR");
  // An empty variable counts as unset.
  std::u16string directory = test && *test ? FromMultibyte(test) : u"/etc/tavik-setup";
  if (!EndsWithSeparator(directory)) directory += u'/';
  return directory;
}

void SetSignatureOptions(SignatureOptions options) { g_options = std::move(options); }

SignatureOptions SignatureOptionsOf(const CommandLine& commandLine) {
  SignatureOptions options;
  for (const std::string& file : commandLine.trustedKeys) {
    options.keyFiles.push_back(FromMultibyte(file));
  }
  options.requireSignature = commandLine.requireSignature;
  return options;
}

const char* ApplySignaturePolicy(DistributionKit* kit, std::u16string* detail) {
  // Starting afresh keeps a second call from adding keys twice.
  kit->trustedKeys.clear();
  const std::u16string policy = PolicyDirectory();
  std::vector<std::u16string> files;
  const std::u16string keys = policy + u"trusted-keys/";
  if (DIR* directory = opendir(ToMultibyte(keys).c_str())) {
    while (const dirent* entry = readdir(directory)) {
      const std::string name = entry->d_name;
      // The size test leaves out a file named just ".pub"; "ab.pub" is compared from position 2.
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".pub") == 0) {
        files.push_back(keys + FromMultibyte(name));
      }
    }
    closedir(directory);
    // readdir promises no order; sorting makes the key order, and which bad file is reported
    // first, repeatable.
    std::sort(files.begin(), files.end());
  }
  files.insert(files.end(), g_options.keyFiles.begin(), g_options.keyFiles.end());
  for (const std::u16string& file : files) {
    PublicKey key;
    // A key the administrator meant to trust and that cannot be read must
    // not quietly narrow, or empty, what is checked.
    if (!ReadKeyFile(file, &key)) {
      *detail = file;
      return "IDS_TRUSTEDKEY_BAD";
    }
    kit->trustedKeys.push_back(std::move(key));
  }
  struct stat st;
  // Either source is enough, so the command line cannot lift the directory's requirement. Only the
  // file's existence counts, not its content.
  kit->requireSignature = g_options.requireSignature ||
                          stat(ToMultibyte(policy + u"require-signature").c_str(), &st) == 0;
  return nullptr;
}

std::u16string SignerName(const KitSigner& signer) {
  const std::string id = KeyIdText(signer.key.id);
  // The comment minisign and kittool write says nothing the id does not.
  const std::string& comment = signer.key.comment;
  if (comment.empty() || comment == "minisign public key " + id) {
    return std::u16string(id.begin(), id.end());
  }
  // The comment is free text from the key file, hence the escaping.
  return EscapeForTerminal(FromMultibyte(comment));
}
