#include "console/json_report.h"

#include <nlohmann/json.hpp>

#include "base/text.h"

namespace {

nlohmann::ordered_json TextOrNull(const std::u16string& text) {
  if (text.empty()) return nullptr;
  return Utf16ToUtf8(text);
}

}  // namespace

std::string FormatReport(const ConsoleReport& report) {
  nlohmann::ordered_json document;
  document["version"] = kReportVersion;
  document["dry_run"] = report.dryRun;
  document["outcome"] = report.outcome;
  document["exit_status"] = report.exitStatus;
  document["target"] = TextOrNull(report.target);
  document["changed"] = report.changed;
  document["counts"] = {
      {"new", report.newFiles}, {"replaced", report.replacedFiles}, {"kept", report.keptFiles}};
  nlohmann::ordered_json files = nlohmann::ordered_json::array();
  for (const std::u16string& file : report.launcherFiles) files.push_back(Utf16ToUtf8(file));
  document["launcher"] = {{"files", files}, {"recorded", report.launcherRecorded}};
  document["kept_backup"] = TextOrNull(report.keptBackup);
  document["message"] = TextOrNull(report.message);
  document["signature"] =
      report.signatureKeyId.empty()
          ? nlohmann::ordered_json(nullptr)
          : nlohmann::ordered_json{{"key_id", report.signatureKeyId},
                                   {"trusted_comment", report.signatureComment}};
  if (report.listEntries) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const ConsoleReport::Entry& entry : report.entries) {
      entries.push_back(
          nlohmann::ordered_json{{"path", Utf16ToUtf8(entry.path)}, {"action", entry.action}});
    }
    document["entries"] = std::move(entries);
  }
  // Replaced, not thrown: a name the conversion could not make whole must not
  // cost the report.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
