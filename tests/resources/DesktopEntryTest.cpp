#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>

namespace {

std::map<std::string, std::string> Entries() {
  std::ifstream file(VELKOTVAR_DESKTOP_ENTRY);
  std::map<std::string, std::string> entries;
  for (std::string line; std::getline(file, line);) {
    const auto equals = line.find('=');
    if (equals != std::string::npos) entries[line.substr(0, equals)] = line.substr(equals + 1);
  }
  return entries;
}

// Menus in a Slovak desktop show the program in its own language, in its own plain-letter style.
TEST(DesktopEntryTest, DescribesTheProgramInSlovakToo) {
  const auto entries = Entries();
  ASSERT_FALSE(entries.empty());
  for (const char* key : {"GenericName", "Comment"}) {
    SCOPED_TRACE(key);
    ASSERT_TRUE(entries.contains(key));
    const auto slovak = entries.find(std::string(key) + "[sk]");
    ASSERT_NE(slovak, entries.end());
    EXPECT_FALSE(slovak->second.empty());
    EXPECT_NE(slovak->second, entries.at(key));
    for (const unsigned char c : slovak->second) EXPECT_LT(c, 0x80) << slovak->second;
  }
}

}  // namespace
