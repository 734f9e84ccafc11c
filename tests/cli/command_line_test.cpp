// The command line: options and operands, path checks, the texts of --help
// and --version, and what reaches standard error.
#include "cli/command_line.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/help_text.h"
#include "cli/path_check.h"
#include "text/text_escaping.h"
#include "support/hang_guard.h"
#include "support/world_builder.h"

namespace ba {
namespace {

struct ParseCase {
    const char* label;
    std::vector<std::string> arguments;
    Action action;
    std::vector<std::string> paths;
    const char* error = "";  // expected error for Fail
};

void PrintTo(const ParseCase& c, std::ostream* out) { *out << c.label; }

class ParseArguments : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseArguments, GivesActionOperandsAndError) {
    const ParseCase& c = GetParam();
    const CommandLine line = parseArguments(c.arguments);
    EXPECT_EQ(line.action, c.action);
    EXPECT_EQ(line.error, c.error);
    if (c.action != Action::Fail) {
        EXPECT_EQ(line.paths, c.paths);
        EXPECT_EQ(line.exitStatus(), 0);
    } else {
        EXPECT_EQ(line.exitStatus(), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ParseArguments,
    ::testing::Values(
        ParseCase{"nothing", {}, Action::View, {}},
        ParseCase{"one world", {"CITY.ZZT"}, Action::View, {"CITY.ZZT"}},
        ParseCase{"a lone dash is a path", {"-"}, Action::View, {"-"}},
        ParseCase{"short help", {"-h"}, Action::Help, {}},
        ParseCase{"long help", {"--help"}, Action::Help, {}},
        ParseCase{"help wins over paths and outputs", {"a", "b", "--json", "--help"}, Action::Help, {}},
        ParseCase{"version", {"--version"}, Action::Version, {}},
        ParseCase{"help before version", {"--version", "-h"}, Action::Help, {}},
        ParseCase{"double dash ends options", {"--", "--help"}, Action::View, {"--help"}},
        ParseCase{"double dash then dash-named file", {"--", "-h"}, Action::View, {"-h"}},
        ParseCase{"second double dash is a path", {"--", "--"}, Action::View, {"--"}},
        ParseCase{"json of several paths", {"--json", "a.zzt", "dir", "x.zip"}, Action::Json,
                  {"a.zzt", "dir", "x.zip"}},
        ParseCase{"json recursive, options after paths", {"dir", "--recursive", "--json"}, Action::Json, {"dir"}},
        ParseCase{"json repeated", {"--json", "a", "--json"}, Action::Json, {"a"}},
        ParseCase{"html", {"--html", "CITY.ZZT"}, Action::Html, {"CITY.ZZT"}},
        ParseCase{"text", {"--text", "CITY.ZZT"}, Action::Text, {"CITY.ZZT"}},
        ParseCase{"text with colour", {"--color=always", "--text", "w"}, Action::Text, {"w"}},
        ParseCase{"dot", {"--dot", "CITY.ZZT"}, Action::Dot, {"CITY.ZZT"}},
        ParseCase{"unknown long option", {"--frobnicate"}, Action::Fail, {},
                  "unknown option '--frobnicate' (boardatlas --help lists the options)"},
        ParseCase{"unknown short option", {"-x", "CITY.ZZT"}, Action::Fail, {},
                  "unknown option '-x' (boardatlas --help lists the options)"},
        ParseCase{"unknown option before help", {"--nope", "--help"}, Action::Fail, {},
                  "unknown option '--nope' (boardatlas --help lists the options)"},
        ParseCase{"help with a value is unknown", {"--help=1"}, Action::Fail, {},
                  "unknown option '--help=1' (boardatlas --help lists the options)"},
        ParseCase{"control bytes in an option are escaped", {"--\x1b[2J\x07"}, Action::Fail, {},
                  "unknown option '--\\x1B[2J\\x07' (boardatlas --help lists the options)"},
        ParseCase{"two viewer paths", {"a", "b"}, Action::Fail, {},
                  "extra path 'b': the viewer opens one WORLD file or one FOLDER"},
        ParseCase{"two viewer paths after double dash", {"a", "--", "b"}, Action::Fail, {},
                  "extra path 'b': the viewer opens one WORLD file or one FOLDER"},
        ParseCase{"three viewer paths name the first extra one", {"a", "b\x1b", "c"}, Action::Fail, {},
                  "extra path 'b\\x1B': the viewer opens one WORLD file or one FOLDER"},
        ParseCase{"json without a path", {"--json", "--recursive"}, Action::Fail, {},
                  "--json needs at least one PATH (a world file, a folder or a zip)"},
        ParseCase{"html without a world", {"--html"}, Action::Fail, {},
                  "--html takes exactly one WORLD file, none given"},
        ParseCase{"text with two worlds", {"--text", "a", "b"}, Action::Fail, {},
                  "extra path 'b': --text takes exactly one WORLD file"},
        ParseCase{"html with three worlds", {"--html", "a", "b", "c"}, Action::Fail, {},
                  "extra path 'b': --html takes exactly one WORLD file"},
        ParseCase{"two outputs", {"--json", "--html", "a"}, Action::Fail, {},
                  "--json and --html cannot be used together"},
        ParseCase{"dot with two worlds", {"--dot", "a", "b"}, Action::Fail, {},
                  "extra path 'b': --dot takes exactly one WORLD file"},
        ParseCase{"dot and text", {"--dot", "--text", "a"}, Action::Fail, {},
                  "--dot and --text cannot be used together"},
        ParseCase{"recursive without json", {"--recursive", "dir"}, Action::Fail, {},
                  "--recursive only goes with --json"},
        ParseCase{"colour without text", {"--color=never", "--html", "w"}, Action::Fail, {},
                  "--color only goes with --text"},
        ParseCase{"colour without a value", {"--text", "--color", "w"}, Action::Fail, {},
                  "--color needs a value: --color=always, --color=never or --color=auto"},
        ParseCase{"colour with a wrong value", {"--text", "--color=sometimes", "w"}, Action::Fail, {},
                  "--color takes always, never or auto, not 'sometimes'"},
        ParseCase{"png", {"--png", "CITY.ZZT"}, Action::Png, {"CITY.ZZT"}},
        ParseCase{"png of a board, the number apart", {"--board", "7", "--png", "w"}, Action::Png, {"w"}},
        ParseCase{"png of every board, the folder joined", {"--png", "--all=out", "w"}, Action::Png, {"w"}},
        ParseCase{"html with a font", {"--html", "--font", "f.psf", "w"}, Action::Html, {"w"}},
        ParseCase{"png with two worlds", {"--png", "a", "b"}, Action::Fail, {},
                  "extra path 'b': --png takes exactly one WORLD file"},
        ParseCase{"board without png", {"--text", "--board", "1", "w"}, Action::Fail, {}, "--board only goes with --png"},
        ParseCase{"all without png", {"--all", "d", "w"}, Action::Fail, {}, "--all only goes with --png"},
        ParseCase{"font without an image", {"--dot", "--font=f", "w"}, Action::Fail, {},
                  "--font only goes with --png and --html"},
        ParseCase{"board that is no number", {"--png", "--board", "-1", "w"}, Action::Fail, {},
                  "--board takes a board number, not '-1'"},
        ParseCase{"board without its number", {"--png", "w", "--board"}, Action::Fail, {},
                  "--board needs a board number: --board N"},
        ParseCase{"all without its folder", {"--png", "w", "--all="}, Action::Fail, {},
                  "--all needs a FOLDER for the images: --all DIR"},
        ParseCase{"board and all", {"--png", "--board=1", "--all", "d", "w"}, Action::Fail, {},
                  "--board and --all cannot be used together"},
        ParseCase{"png of the atlas", {"--png", "--atlas", "w"}, Action::Png, {"w"}},
        ParseCase{"atlas without png", {"--html", "--atlas", "w"}, Action::Fail, {}, "--atlas only goes with --png"},
        ParseCase{"atlas and all", {"--png", "--atlas", "--all", "d", "w"}, Action::Fail, {},
                  "--atlas and --all cannot be used together"},
        ParseCase{"board and atlas", {"--png", "--atlas", "--board", "2", "w"}, Action::Fail, {},
                  "--board and --atlas cannot be used together"}),
    [](const ::testing::TestParamInfo<ParseCase>& param) {
        std::string name;
        for (const char* p = param.param.label; *p != '\0'; ++p) {
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        }
        return name;
    });

TEST(ParseArgumentsDetails, ViewerTargetIsLeftForThePathCheck) {
    EXPECT_EQ(parseArguments({}).target, ViewTarget::Nothing);
    EXPECT_EQ(parseArguments({"CITY.ZZT"}).target, ViewTarget::Unchecked);
}

TEST(ParseArgumentsDetails, OutputOptionsAreRecorded) {
    EXPECT_TRUE(parseArguments({"--json", "--recursive", "d"}).recursive);
    EXPECT_FALSE(parseArguments({"--json", "d"}).recursive);
    EXPECT_EQ(parseArguments({"--text", "w"}).colour, ColourWhen::Auto);
    EXPECT_EQ(parseArguments({"--text", "--color=always", "w"}).colour, ColourWhen::Always);
    EXPECT_EQ(parseArguments({"--text", "--color=never", "w"}).colour, ColourWhen::Never);
    // The last one given counts.
    EXPECT_EQ(parseArguments({"--text", "--color=never", "--color=auto", "w"}).colour, ColourWhen::Auto);
    const CommandLine png = parseArguments({"--png", "--board=12", "--font", "--odd.psf", "w"});
    EXPECT_EQ(png.board, 12);
    EXPECT_EQ(png.fontPath, "--odd.psf");  // an option's value may start with a dash
    EXPECT_EQ(parseArguments({"--png", "w"}).board, std::nullopt);
    EXPECT_EQ(parseArguments({"--png", "--all", "pictures", "w"}).allFolder, "pictures");
}

// ---- path checks ----

// A folder with one of each kind of path. The folder is open to everyone so
// that the checks can also run as an unprivileged user.
class PathFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ::chmod(folder.path().c_str(), 0755);
        testing::TestWorld town;
        town.boards = {testing::board("Town")};
        world = folder.add("CITY.ZZT", town);
        folder.addBytes("city.zzt", "lower case");
        folder.addBytes("a world with a rather long name.sav", "any name");
        folder.addBytes("locked.zzt", "x");
        ::chmod((folder.path() / "locked.zzt").c_str(), 0);
        std::filesystem::create_directory(folder.path() / "worlds");
        std::filesystem::create_directory(folder.path() / "closed");
        folder.addBytes("closed/inner.zzt", "x");
        ::chmod((folder.path() / "closed").c_str(), 0);
        std::filesystem::create_directory(folder.path() / "unlisted");
        ::chmod((folder.path() / "unlisted").c_str(), 0311);
        std::filesystem::create_directory(folder.path() / "unentered");
        ::chmod((folder.path() / "unentered").c_str(), 0644);
        ::mkfifo((folder.path() / "pipe").c_str(), 0644);
        std::filesystem::create_symlink("CITY.ZZT", folder.path() / "link.zzt");
        std::filesystem::create_symlink("gone.zzt", folder.path() / "dangling.zzt");
        std::filesystem::create_symlink("/dev/null", folder.path() / "null-link");
        makeSocket();
    }

    void TearDown() override {
        // Let the folder's own clean-up in.
        ::chmod((folder.path() / "closed").c_str(), 0755);
        ::chmod((folder.path() / "unentered").c_str(), 0755);
    }

    void makeSocket() {
        const std::string path = (folder.path() / "sock").string();
        sockaddr_un address{};
        if (path.size() >= sizeof(address.sun_path)) return;
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        address.sun_family = AF_UNIX;
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0) hasSocket = true;
        ::close(fd);
    }

    std::string at(const std::string& name) const { return (folder.path() / name).string(); }

    testing::TempFolder folder;
    std::filesystem::path world;
    bool hasSocket = false;
};

// Runs checkPath as an ordinary user: root reads everything, so as root the
// check runs in a child that has dropped to the user "nobody".
PathCheck checkAsUser(const std::string& path) {
    if (::geteuid() != 0) return checkPath(path);
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        const PathCheck check = checkPath(path);
        const std::string message = std::string(check.ok ? "1" : "0") +
                                    (check.kind == PathKind::Folder ? "F" : "R") + check.reason;
        const ssize_t written = ::write(pipeEnds[1], message.data(), message.size());
        ::_exit(written == static_cast<ssize_t>(message.size()) ? 0 : 4);
    }
    ::close(pipeEnds[1]);
    std::string message;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) message.append(buffer, static_cast<std::size_t>(got));
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    PathCheck check;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || message.size() < 2) {
        check.reason = "child failed";
        return check;
    }
    check.ok = message[0] == '1';
    check.kind = message[1] == 'F' ? PathKind::Folder : PathKind::RegularFile;
    check.reason = message.substr(2);
    return check;
}

TEST_F(PathFixture, AcceptsRegularFilesOfAnyNameAndFolders) {
    struct Case {
        std::string name;
        PathKind kind;
    };
    for (const Case& c : {Case{"CITY.ZZT", PathKind::RegularFile}, Case{"city.zzt", PathKind::RegularFile},
                          Case{"a world with a rather long name.sav", PathKind::RegularFile},
                          Case{"link.zzt", PathKind::RegularFile}, Case{"worlds", PathKind::Folder}}) {
        SCOPED_TRACE(c.name);
        const PathCheck check = checkAsUser(at(c.name));
        EXPECT_TRUE(check.ok) << check.reason;
        EXPECT_EQ(check.kind, c.kind);
        EXPECT_EQ(check.reason, "");
    }
}

TEST_F(PathFixture, RefusesWhatCannotBeUsedAndSaysWhy) {
    reliability::HangGuard guard(20);  // an open of the FIFO would block here
    struct Case {
        std::string path;
        std::string reason;
    };
    std::vector<Case> cases = {
        {at("missing.zzt"), "no such file or folder"},
        {at("dangling.zzt"), "no such file or folder"},
        {at("CITY.ZZT/inside"), "no such file or folder"},
        {"", "no such file or folder"},
        {at("locked.zzt"), "cannot be read (permission denied)"},
        {at("closed"), "cannot be read (permission denied)"},
        {at("closed/inner.zzt"), "permission denied"},
        {at("unlisted"), "cannot be read (permission denied)"},
        {at("unentered"), "cannot be entered (permission denied)"},
        {at("pipe"), "not a regular file or folder (it is a FIFO)"},
        {"/dev/null", "not a regular file or folder (it is a character device)"},
        {at("null-link"), "not a regular file or folder (it is a character device)"},
    };
    if (hasSocket) cases.push_back({at("sock"), "not a regular file or folder (it is a socket)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const PathCheck check = checkAsUser(c.path);
        EXPECT_FALSE(check.ok);
        EXPECT_EQ(check.reason, c.reason);
    }
}

TEST_F(PathFixture, ViewerPathBecomesWorldOrFolder) {
    const CommandLine onWorld = checkPaths(parseArguments({at("city.zzt")}));
    EXPECT_EQ(onWorld.action, Action::View);
    EXPECT_EQ(onWorld.target, ViewTarget::World);
    const CommandLine onFolder = checkPaths(parseArguments({at("worlds")}));
    EXPECT_EQ(onFolder.action, Action::View);
    EXPECT_EQ(onFolder.target, ViewTarget::Folder);
    EXPECT_EQ(onFolder.paths, std::vector<std::string>{at("worlds")});
    const CommandLine empty = checkPaths(parseArguments({}));
    EXPECT_EQ(empty.target, ViewTarget::Nothing);
}

TEST_F(PathFixture, ErrorLinesNameThePathAndTheReason) {
    struct Case {
        std::vector<std::string> arguments;
        std::string line;
    };
    const std::string base = folder.path().string();
    const std::vector<Case> cases = {
        {{at("missing.zzt")}, "boardatlas: '" + base + "/missing.zzt': no such file or folder\n"},
        {{at("pipe")}, "boardatlas: '" + base + "/pipe': not a regular file or folder (it is a FIFO)\n"},
        {{"--html", at("worlds")}, "boardatlas: '" + base + "/worlds': is a folder; --html takes a WORLD file\n"},
        {{"--text", at("missing.zzt")}, "boardatlas: '" + base + "/missing.zzt': no such file or folder\n"},
        // An output of one world words it as --json does: no folder is taken.
        {{"--dot", at("pipe")}, "boardatlas: '" + base + "/pipe': not a regular file (it is a FIFO)\n"},
        {{"no\nsuch\x1b]0;x\x07.zzt"}, "boardatlas: 'no\\x0Asuch\\x1B]0;x\\x07.zzt': no such file or folder\n"},
        {{"a", "b"}, "boardatlas: extra path 'b': the viewer opens one WORLD file or one FOLDER\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CommandLine line = checkPaths(parseArguments(c.arguments));
        EXPECT_EQ(line.action, Action::Fail);
        EXPECT_EQ(line.exitStatus(), 2);
        EXPECT_EQ(errorLine(line), c.line);
    }
}

TEST_F(PathFixture, JsonPathsAreLeftToTheWriter) {
    // A world that cannot be read is one line of the output, not bad usage.
    const CommandLine line = checkPaths(parseArguments({"--json", at("missing.zzt"), at("pipe")}));
    EXPECT_EQ(line.action, Action::Json);
    EXPECT_EQ(line.paths, (std::vector<std::string>{at("missing.zzt"), at("pipe")}));
}

TEST_F(PathFixture, ReadCommandLineSkipsTheProgramName) {
    const std::string path = at("CITY.ZZT");
    const char* argv[] = {"--help", path.c_str(), nullptr};
    const CommandLine line = readCommandLine(2, argv);
    EXPECT_EQ(line.action, Action::View);
    EXPECT_EQ(line.target, ViewTarget::World);
    EXPECT_EQ(line.paths, std::vector<std::string>{path});
}

// ---- what reaches standard error ----

// Paths and options are printed through printableText: nothing typed or named
// may reach the terminal as a control code.
TEST(PrintableText, EscapesEveryControlCodeAndKeepsValidText) {
    struct Case {
        std::string in;
        std::string out;
    };
    const std::vector<Case> cases = {
        {"CITY.ZZT", "CITY.ZZT"},
        {"a b~!", "a b~!"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"\x1b[31m\r\n\t\x7f", "\\x1B[31m\\x0D\\x0A\\x09\\x7F"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},                                  // U+00E9
        {"\xe2\x96\x91\xf0\x9f\x99\x82", "\xe2\x96\x91\xf0\x9f\x99\x82"},  // U+2591, U+1F642
        {"\xc2\x9b" "2J", "\\xC2\\x9B2J"},                               // U+009B, the C1 CSI
        {"\xc2\x85", "\\xC2\\x85"},                                      // U+0085
        {"\x9b" "2J", "\\x9B2J"},                                          // a bare 8-bit CSI
        {"\xc0\xaf", "\\xC0\\xAF"},                                      // overlong "/"
        {"\xed\xa0\x80", "\\xED\\xA0\\x80"},                           // a surrogate
        {"\xf4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},                // above U+10FFFF
        {"cut\xe2\x96", "cut\\xE2\\x96"},                                // cut at the end
        {"\xe2" "A", "\\xE2A"},                                           // cut by ASCII
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.out);
        EXPECT_EQ(printableText(c.in), c.out);
    }
}

// ---- help and version ----

TEST(HelpText, IsPlainAsciiInShortLines) {
    const std::string text = helpText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        SCOPED_TRACE(line);
        EXPECT_LE(line.size(), 79u);
        for (const char ch : line) {
            EXPECT_TRUE(ch >= 0x20 && ch < 0x7f) << "byte " << static_cast<int>(static_cast<unsigned char>(ch));
        }
        EXPECT_EQ(line.find_last_not_of(' ') + 1, line.size()) << "trailing spaces";
    }
}

TEST(HelpText, NamesEveryOptionAndEveryKey) {
    const std::string text = helpText();
    for (const char* word : {"Usage: boardatlas [WORLD | FOLDER | ARCHIVE[/MEMBER]]", "-h, --help", "--version", "--json",
                             "--recursive", "--text", "--color=WHEN", "--html", "--dot", "--png", "--board N", "--all DIR",
                             "--font FILE", "--atlas", "  --  ", "arrow keys", "\n  B ",
                             "\n  L ", "\n  I ", "\n  W ", "\n  T ", "\n  V ", "? or F1", "Esc", "Shift+Tab", "Backspace", "Shift+arrows",
                             "Enter", "PgUp", "PgDn", "Home", "End", "space", "a letter or digit",
                             "Exit status"}) {
        EXPECT_NE(text.find(word), std::string::npos) << word;
    }
}

TEST(VersionLine, IsTheProgramNameAndAThreePartVersion) {
    const std::string line = versionLine();
    EXPECT_TRUE(::testing::internal::RE::FullMatch(line, ::testing::internal::RE("boardatlas [0-9]+\\.[0-9]+\\.[0-9]+\n")))
        << line;
}

}  // namespace
}  // namespace ba
