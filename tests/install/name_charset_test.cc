// Kit entry names and the multibyte encoding: every name reaches the disk
// exactly, or the run refuses before it changes anything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/messages.h"
#include "base/text.h"
#include "fs/file_layer.h"
#include "install/install_worker.h"
#include "install/progress_channel.h"
#include "kit/distribution_kit.h"
#include "tests/install/test_support.h"
#include "tests/support/env_scope.h"
#include "tests/support/files.h"
#include "tests/support/locale_scope.h"
#include "tests/support/temp_dir.h"

namespace {

constexpr int64_t kTime = 1600000000;

class NameCharsetTest : public testing::Test {
 protected:
  void SetUp() override {
    tmp_ = dir_ / "tmp";
    tmpl_ = dir_ / "tmpl";
    ASSERT_EQ(mkdir(tmp_.c_str(), 0755), 0);
    ASSERT_EQ(mkdir(tmpl_.c_str(), 0755), 0);
    tmpdir_.emplace("TMPDIR", tmp_);
  }

  // Loads a kit of `names` and runs it into tmpl_; the final status in
  // code_ and text_.
  uint32_t Install(const std::vector<std::u16string>& names) {
    std::vector<TestEntry> entries;
    for (const std::u16string& name : names) entries.push_back({name, "data", kTime});
    std::string path = dir_ / "tavikv8.efd";
    WriteKit(path, entries);
    DistributionKit kit;
    EXPECT_EQ(kit.Load(FromMultibyte(path)), 0u);
    ProgressChannel channel;
    channel.SubmitJob(&kit, FromMultibyte(tmpl_));
    InstallWorker worker;
    uint32_t r = RunInstall(&worker, &channel, 0);
    int32_t percentage;
    channel.ReadStatus(&code_, &text_, &percentage);
    return r;
  }

  TempDir dir_;
  std::string tmp_, tmpl_;
  std::optional<EnvScope> tmpdir_;
  uint32_t code_ = 0;
  std::u16string text_;
};

// In the C locale both names once became "??????/????.cfg": one file, and
// success reported.
TEST_F(NameCharsetTest, CyrillicNamesInTheCLocaleInstallAsTwoFiles) {
  LocaleScope locale("C");
  ASSERT_TRUE(locale.ok());
  ASSERT_EQ(Install({u"шаблон\\файл.cfg", u"шаблон\\тест.cfg"}), 0u);
  EXPECT_EQ(ListDirectory(tmpl_), std::vector<std::string>{"шаблон"});
  EXPECT_EQ(ListDirectory(tmpl_ + "/шаблон"), (std::vector<std::string>{"тест.cfg", "файл.cfg"}));
}

// No locale could write these names; the kit is damaged, and is refused as
// it loads, before a run could even begin (the installer once advised a
// UTF-8 locale while it ran in one).
TEST_F(NameCharsetTest, ANameNoLocaleCanWriteIsRefusedWithTheKit) {
  LocaleScope locale("C.UTF-8");
  ASSERT_TRUE(locale.ok());
  const std::u16string badNames[] = {
      u"bad\xD800.cfg",  // a lone surrogate has no encoding
      u"\xDCC3\xDCA9",   // two byte escapes that would read back as U+00E9
  };
  for (const std::u16string& bad : badNames) {
    SCOPED_TRACE(Utf16ToUtf8(bad));
    Snapshot templatesBefore = TakeSnapshot(tmpl_), tempBefore = TakeSnapshot(tmp_);
    std::string path = dir_ / "tavikv8.efd";
    WriteKit(path, {{u"good\\first.cfg", "data", kTime}, {bad, "data", kTime}});
    DistributionKit kit;
    EXPECT_EQ(kit.Load(FromMultibyte(path)), ERROR_INVALID_DATA);
    EXPECT_EQ(kit.refusedName, bad);
    EXPECT_EQ(DescribeDifferences(templatesBefore, TakeSnapshot(tmpl_)), "");
    EXPECT_EQ(DescribeDifferences(tempBefore, TakeSnapshot(tmp_)), "");
  }
}

}  // namespace
