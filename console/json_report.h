// The console front end's report for scripts: one JSON document on standard
// output at every end of the program when --json was given. Its schema is
// described in the manual page tavik-setup(1); a change that a reader could
// notice raises kReportVersion.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

inline constexpr int kReportVersion = 1;

struct ConsoleReport {
  bool dryRun = false;
  // "installed", "failed", "not-prepared", "cancelled"; for a dry run
  // "would-install", "would-fail", "not-prepared"; before any run "usage"
  // (an unknown option), "help" or "version".
  const char* outcome = "not-prepared";
  int exitStatus = 0;
  std::u16string target;  // empty while no directory was chosen
  size_t newFiles = 0, replacedFiles = 0, keptFiles = 0;
  bool changed = false;
  // The launcher files the run writes (or would write) the directory into,
  // whether they were written, and the one that could not be.
  std::vector<std::u16string> launcherFiles;
  bool launcherRecorded = false;
  std::u16string launcherUnwritten;
  std::u16string keptBackup;  // a backup area a rollback had to keep
  // Paths the rollback found changed by someone else and left as they are.
  std::vector<std::u16string> leftPaths;
  std::u16string message;     // the failure, as told on standard error
  std::u16string text;        // the usage or the version, for those outcomes
  bool listEntries = false;   // --list: `entries` goes into the document
  struct Entry {
    std::u16string path;
    const char* action;  // ActionName
  };
  std::vector<Entry> entries;
  // The key id and trusted comment of a signature by a trusted key; empty
  // id when there was none.
  std::string signatureKeyId;
  std::string signatureComment;
};

// The document, with a line end. Paths are UTF-8 text; where that text does
// not give the path's bytes back (a name that is not valid in the encoding,
// or a locale whose encoding is not UTF-8), a field of the same name with
// "_hex" added holds the bytes, in lower-case hexadecimal.
std::string FormatReport(const ConsoleReport& report);
