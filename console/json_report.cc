#include "console/json_report.h"

#include <nlohmann/json.hpp>

#include "base/text.h"

namespace {

using Json = nlohmann::ordered_json;

// The bytes the file system sees for `path`, in hexadecimal, when its UTF-8
// text is not those bytes; else empty. A byte that is not valid in the
// encoding becomes U+FFFD in the text, so two names could read alike.
std::string HexWhereInexact(const std::u16string& path) {
  std::string bytes = ToMultibyte(path);
  if (bytes == Utf16ToUtf8(path)) return {};
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char b : bytes) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  return hex;
}

// `key` (null when `path` is empty) and, where the text is not exact,
// `key`_hex.
void PutPath(Json* object, const std::string& key, const std::u16string& path) {
  (*object)[key] = path.empty() ? Json(nullptr) : Json(Utf16ToUtf8(path));
  std::string hex = HexWhereInexact(path);
  if (!hex.empty()) (*object)[key + "_hex"] = hex;
}

// `key` as an array of texts and, when any of them is not exact, `key`_hex
// beside it: the bytes of those, null for the exact ones.
void PutPaths(Json* object, const std::string& key, const std::vector<std::u16string>& paths) {
  Json texts = Json::array(), hexes = Json::array();
  bool inexact = false;
  for (const std::u16string& path : paths) {
    texts.push_back(Utf16ToUtf8(path));
    std::string hex = HexWhereInexact(path);
    inexact = inexact || !hex.empty();
    hexes.push_back(hex.empty() ? Json(nullptr) : Json(hex));
  }
  (*object)[key] = std::move(texts);
  if (inexact) (*object)[key + "_hex"] = std::move(hexes);
}

Json TextOrNull(const std::u16string& text) {
  if (text.empty()) return nullptr;
  return Utf16ToUtf8(text);
}

}  // namespace

std::string FormatReport(const ConsoleReport& report) {
  Json document;
  document["version"] = kReportVersion;
  document["dry_run"] = report.dryRun;
  document["outcome"] = report.outcome;
  document["exit_status"] = report.exitStatus;
  PutPath(&document, "target", report.target);
  document["changed"] = report.changed;
  document["counts"] = {
      {"new", report.newFiles}, {"replaced", report.replacedFiles}, {"kept", report.keptFiles}};
  Json launcher;
  PutPaths(&launcher, "files", report.launcherFiles);
  launcher["recorded"] = report.launcherRecorded;
  PutPath(&launcher, "unwritten", report.launcherUnwritten);
  document["launcher"] = std::move(launcher);
  PutPath(&document, "kept_backup", report.keptBackup);
  PutPaths(&document, "left_paths", report.leftPaths);
  document["message"] = TextOrNull(report.message);
  if (!report.text.empty()) document["text"] = Utf16ToUtf8(report.text);
  document["signature"] =
      report.signatureKeyId.empty()
          ? nlohmann::ordered_json(nullptr)
          : nlohmann::ordered_json{{"key_id", report.signatureKeyId},
                                   {"trusted_comment", report.signatureComment}};
  if (report.listEntries) {
    Json entries = Json::array();
    for (const ConsoleReport::Entry& entry : report.entries) {
      Json object;
      PutPath(&object, "path", entry.path);
      object["action"] = entry.action;
      entries.push_back(std::move(object));
    }
    document["entries"] = std::move(entries);
  }
  // Replaced, not thrown: a name the conversion could not make whole must not
  // cost the report.
  return document.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}
