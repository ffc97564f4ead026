// Which signatures a kit must carry: the administrator's keys and
// requirement in the policy directory, and those the command line adds.
#pragma once

#include <string>
#include <vector>

#include "flow/startup.h"
#include "kit/distribution_kit.h"

// The policy directory, /etc/tavik-setup/: "trusted-keys/*.pub" are the
// trusted public keys, a file "require-signature" requires a signature.
// The variable V8STP_TEST_POLICY_DIR replaces it, for tests only (they
// cannot write /etc); unset, it changes nothing.
std::u16string PolicyDirectory();

struct SignatureOptions {
  std::vector<std::u16string> keyFiles;  // --trusted-key FILE, in order
  bool requireSignature = false;         // --require-signature
};
// The command line's part, set once at start-up before any other thread
// exists, as the language is.
void SetSignatureOptions(SignatureOptions options);
SignatureOptions SignatureOptionsOf(const CommandLine& commandLine);

// Sets the kit's trusted keys and requirement from the policy directory and
// the options. Null, or the catalogue key of why not (IDS_TRUSTEDKEY_BAD)
// with the key file in `*detail`.
const char* ApplySignaturePolicy(DistributionKit* kit, std::u16string* detail);

// The key a signer is named by: its file's untrusted comment (as the
// administrator may have written it), or its id.
std::u16string SignerName(const KitSigner& signer);
