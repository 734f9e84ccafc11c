#include "support/headless_browser.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <thread>
#include <vector>

#include "support/temp_folder.h"

namespace ba::testing {

namespace {

constexpr auto kTimeLimit = std::chrono::seconds(120);

bool executable(const std::filesystem::path& path) { return ::access(path.c_str(), X_OK) == 0; }

}  // namespace

std::vector<std::string> headlessArguments(const std::filesystem::path& chromium, const std::filesystem::path& profile) {
    std::vector<std::string> arguments = {chromium.string(),
                                          "--headless",
                                          "--disable-gpu",
                                          "--disable-quic",
                                          "--no-first-run",
                                          "--disable-background-networking",
                                          "--disable-component-update",
                                          "--disable-sync",
                                          "--hide-scrollbars",
                                          "--force-device-scale-factor=1",
                                          "--user-data-dir=" + profile.string()};
    if (::geteuid() == 0) arguments.push_back("--no-sandbox");
    return arguments;
}

namespace {

BrowserRun run(const std::filesystem::path& chromium, std::vector<std::string> extra, const std::string& url) {
    TempFolder profile;
    const std::filesystem::path outputPath = profile.path() / "stdout.txt";
    std::vector<std::string> arguments = headlessArguments(chromium, profile.path() / "profile");
    for (std::string& argument : extra) arguments.push_back(std::move(argument));
    arguments.push_back(url);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    BrowserRun result;
    const pid_t child = ::fork();
    if (child < 0) return result;
    if (child == 0) {
        const int out = ::open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int null = ::open("/dev/null", O_RDWR);
        if (out < 0 || null < 0) ::_exit(127);
        ::dup2(null, 0);
        ::dup2(out, 1);
        ::dup2(null, 2);
        ::setpgid(0, 0);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    int status = 0;
    while (true) {
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) break;
        if (done < 0 || std::chrono::steady_clock::now() > deadline) {
            ::kill(-child, SIGKILL);
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Helper processes of the browser that outlive it belong to its group.
    ::kill(-child, SIGKILL);
    std::ifstream output(outputPath, std::ios::binary);
    result.output.assign(std::istreambuf_iterator<char>(output), std::istreambuf_iterator<char>());
    result.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

}  // namespace

std::optional<std::filesystem::path> findChromium() {
    if (const char* chosen = std::getenv("BOARDATLAS_CHROMIUM"); chosen && *chosen) {
        if (executable(chosen)) return std::filesystem::path(chosen);
        return std::nullopt;
    }
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "/usr/bin:/bin");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        for (const char* name : {"chromium", "chromium-browser"}) {
            const std::filesystem::path candidate = std::filesystem::path(folder.empty() ? "." : folder) / name;
            if (executable(candidate)) return candidate;
        }
    }
    return std::nullopt;
}

std::string fileUrl(const std::filesystem::path& page) {
    // Temporary folders hold only safe characters; spaces are still escaped.
    std::string url = "file://";
    for (const char ch : std::filesystem::absolute(page).string()) {
        if (ch == ' ') url += "%20";
        else if (ch == '#') url += "%23";
        else url += ch;
    }
    return url;
}

// Both wait for what the page does after its load (frames, idle time, timers) in
// virtual time, up to the budget: the atlas draws its pictures after its first paint.
constexpr const char* kSettled = "--virtual-time-budget=10000";

BrowserRun dumpDom(const std::filesystem::path& chromium, const std::filesystem::path& page) {
    return run(chromium, {"--dump-dom", kSettled}, fileUrl(page));
}

BrowserRun screenshot(const std::filesystem::path& chromium, const std::string& url, int width, int height,
                      const std::filesystem::path& png) {
    return run(chromium,
               {"--screenshot=" + png.string(), "--window-size=" + std::to_string(width) + "," + std::to_string(height), kSettled},
               url);
}

}  // namespace ba::testing
