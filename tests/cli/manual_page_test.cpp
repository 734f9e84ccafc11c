// The manual page renders without a warning from man and troff, in a plain
// ASCII locale (where troff has no glyph for a character outside ASCII that
// it cannot spell) and in UTF-8.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace ba {
namespace {

// What `command` writes to standard error; its standard output is dropped.
std::string errorsOf(const std::string& command) {
    std::string errors;
    FILE* pipe = popen((command + " 2>&1 >/dev/null").c_str(), "r");
    if (pipe == nullptr) return "cannot run: " + command;
    std::array<char, 4096> buffer{};
    std::size_t got = 0;
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) errors.append(buffer.data(), got);
    pclose(pipe);
    return errors;
}

TEST(ManualPage, RendersWithoutWarnings) {
    if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "no man on this machine";
    const std::string page = std::string(BOARDATLAS_SOURCE_DIR) + "/docs/boardatlas.1";
    for (const char* locale : {"C", "C.UTF-8"}) {
        SCOPED_TRACE(locale);
        EXPECT_EQ(errorsOf(std::string("LC_ALL=") + locale + " MANWIDTH=80 man --warnings -l '" + page + "'"), "");
    }
}

}  // namespace
}  // namespace ba
