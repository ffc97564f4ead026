// Keys and signatures in minisign's format.
#pragma once

#include <string>

#include "kit/kit_signature.h"

// Writes a new key pair without a password: the public key to `publicPath`,
// the secret key to `secretPath` (mode 0600). Neither file may exist unless
// `force`. Returns the exit status; reasons go to standard error.
int KeyGen(const std::string& publicPath, const std::string& secretPath, bool force);
// Signs `kitPath` with the secret key in `secretPath`, writing
// "`kitPath`.minisig"; `trustedComment` empty gives minisign's own
// ("timestamp:... file:... hashed"). Returns the exit status.
int Sign(const std::string& secretPath, const std::string& kitPath,
         const std::string& trustedComment);
// Reads the public key file at `path` into `key`; false after one line on
// standard error.
bool ReadPublicKeyFile(const std::string& path, PublicKey* key);
