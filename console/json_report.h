// The console front end's report for scripts: one JSON document on standard
// output at the end of a run or a dry run. Its schema is described in the
// manual page tavik-setup(1); a change that a reader could notice raises
// kReportVersion.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

inline constexpr int kReportVersion = 1;

struct ConsoleReport {
  bool dryRun = false;
  // "installed", "failed", "not-prepared", "cancelled"; for a dry run
  // "would-install", "would-fail", "not-prepared".
  const char* outcome = "not-prepared";
  int exitStatus = 0;
  std::u16string target;  // empty while no directory was chosen
  size_t newFiles = 0, replacedFiles = 0, keptFiles = 0;
  bool changed = false;
  // The launcher files the run writes (or would write) the directory into,
  // and whether it was written.
  std::vector<std::u16string> launcherFiles;
  bool launcherRecorded = false;
  std::u16string keptBackup;  // a backup area a rollback had to keep
  std::u16string message;     // the failure, as told on standard error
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

// The document, with a line end. Texts that are not valid Unicode (a lone
// surrogate) carry U+FFFD in their place.
std::string FormatReport(const ConsoleReport& report);
