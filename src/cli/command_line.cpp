#include "cli/command_line.h"

#include <utility>

#include "cli/path_check.h"
#include "text/text_escaping.h"

namespace ba {

namespace {

CommandLine failure(std::string error) {
    CommandLine result;
    result.action = Action::Fail;
    result.error = std::move(error);
    return result;
}

std::string quoted(std::string_view text) {
    std::string out(1, '\'');
    out += printableText(text);
    out += '\'';
    return out;
}

const char* optionName(Action action) {
    switch (action) {
        case Action::Json:
            return "--json";
        case Action::Html:
            return "--html";
        case Action::Text:
            return "--text";
        case Action::Dot:
            return "--dot";
        case Action::Png:
            return "--png";
        default:
            return "";
    }
}

}  // namespace

CommandLine parseArguments(const std::vector<std::string>& arguments) {
    CommandLine result;
    bool help = false;
    bool version = false;
    bool colourGiven = false;
    bool optionsEnded = false;
    bool fontGiven = false;

    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        // The value of an option that takes one: "--all=DIR" or "--all DIR".
        std::string value;
        const auto takesValue = [&](std::string_view name) -> int {
            if (argument == name) {
                if (index + 1 >= arguments.size()) return -1;
                value = arguments[++index];
                return 1;
            }
            if (argument.size() > name.size() && argument.compare(0, name.size(), name) == 0 &&
                argument[name.size()] == '=') {
                value = argument.substr(name.size() + 1);
                return 1;
            }
            return 0;
        };
        int valued = 0;
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            result.paths.push_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "-h" || argument == "--help") {
            help = true;
        } else if (argument == "--version") {
            version = true;
        } else if (argument == "--json" || argument == "--html" || argument == "--text" || argument == "--dot" ||
                   argument == "--png") {
            const Action output = argument == "--json"   ? Action::Json
                                  : argument == "--html" ? Action::Html
                                  : argument == "--text" ? Action::Text
                                  : argument == "--png"  ? Action::Png
                                                         : Action::Dot;
            if (result.action != Action::View && result.action != output) {
                return failure(std::string(optionName(result.action)) + " and " + argument +
                               " cannot be used together");
            }
            result.action = output;
        } else if (argument == "--atlas") {
            result.atlas = true;
        } else if ((valued = takesValue("--board")) != 0) {
            if (valued < 0) return failure("--board needs a board number: --board N");
            const bool digits = !value.empty() && value.size() <= 6 &&
                                value.find_first_not_of("0123456789") == std::string::npos;
            if (!digits) return failure("--board takes a board number, not " + quoted(value));
            result.board = std::stoi(value);
        } else if ((valued = takesValue("--all")) != 0) {
            if (valued < 0 || value.empty()) return failure("--all needs a FOLDER for the images: --all DIR");
            result.allFolder = value;
        } else if ((valued = takesValue("--font")) != 0) {
            if (valued < 0 || value.empty()) return failure("--font needs a PSF font FILE: --font FILE");
            result.fontPath = value;
            fontGiven = true;
        } else if (argument == "--recursive") {
            result.recursive = true;
        } else if (argument.rfind("--color=", 0) == 0) {
            const std::string when = argument.substr(8);
            if (when == "always") {
                result.colour = ColourWhen::Always;
            } else if (when == "never") {
                result.colour = ColourWhen::Never;
            } else if (when == "auto") {
                result.colour = ColourWhen::Auto;
            } else {
                return failure("--color takes always, never or auto, not " + quoted(when));
            }
            colourGiven = true;
        } else if (argument == "--color") {
            return failure("--color needs a value: --color=always, --color=never or --color=auto");
        } else {
            return failure("unknown option " + quoted(argument) + " (boardatlas --help lists the options)");
        }
    }

    // Help and version answer whatever else is on the line.
    if (help) {
        CommandLine answer;
        answer.action = Action::Help;
        return answer;
    }
    if (version) {
        CommandLine answer;
        answer.action = Action::Version;
        return answer;
    }

    if (result.recursive && result.action != Action::Json) return failure("--recursive only goes with --json");
    if (colourGiven && result.action != Action::Text) return failure("--color only goes with --text");
    if (result.action != Action::Png) {
        if (result.board) return failure("--board only goes with --png");
        if (result.atlas) return failure("--atlas only goes with --png");
        if (!result.allFolder.empty()) return failure("--all only goes with --png");
    }
    if (fontGiven && result.action != Action::Png && result.action != Action::Html)
        return failure("--font only goes with --png and --html");
    if (result.atlas && !result.allFolder.empty()) return failure("--atlas and --all cannot be used together");
    if (result.board && (result.atlas || !result.allFolder.empty()))
        return failure("--board and " + std::string(result.atlas ? "--atlas" : "--all") + " cannot be used together");

    switch (result.action) {
        case Action::View:
            if (result.paths.size() > 1) {
                return failure("extra path " + quoted(result.paths[1]) +
                               ": the viewer opens one WORLD file or one FOLDER");
            }
            result.target = result.paths.empty() ? ViewTarget::Nothing : ViewTarget::Unchecked;
            break;
        case Action::Json:
            if (result.paths.empty()) return failure("--json needs at least one PATH (a world file, a folder or a zip)");
            break;
        case Action::Html:
        case Action::Text:
        case Action::Dot:
        case Action::Png:
            if (result.paths.empty()) {
                return failure(std::string(optionName(result.action)) + " takes exactly one WORLD file, none given");
            }
            if (result.paths.size() > 1) {
                return failure("extra path " + quoted(result.paths[1]) + ": " + optionName(result.action) +
                               " takes exactly one WORLD file");
            }
            break;
        default:
            break;
    }
    return result;
}

CommandLine checkPaths(CommandLine commandLine) {
    const bool viewer = commandLine.action == Action::View && commandLine.target == ViewTarget::Unchecked;
    const bool oneWorld = commandLine.action == Action::Html || commandLine.action == Action::Text ||
                          commandLine.action == Action::Dot || commandLine.action == Action::Png;
    if (!viewer && !oneWorld) return commandLine;

    const std::string& path = commandLine.paths.front();
    const PathCheck check = checkPath(path, viewer);
    if (!check.ok && viewer) {
        // A world inside a zip archive, named as a path through it.
        if (const PathCheck inside = checkArchivePath(path); inside.ok || !inside.reason.empty()) {
            if (!inside.ok) return failure(quoted(path) + ": " + inside.reason);
            commandLine.target = ViewTarget::World;
            return commandLine;
        }
    }
    if (!check.ok) return failure(quoted(path) + ": " + check.reason);
    if (oneWorld && check.kind == PathKind::Folder) {
        return failure(quoted(path) + ": is a folder; " + optionName(commandLine.action) + " takes a WORLD file");
    }
    if (viewer) commandLine.target = check.kind == PathKind::Folder ? ViewTarget::Folder : ViewTarget::World;
    return commandLine;
}

CommandLine readCommandLine(int argc, const char* const argv[]) {
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i) arguments.emplace_back(argv[i]);
    return checkPaths(parseArguments(arguments));
}

std::string errorLine(const CommandLine& commandLine) { return "boardatlas: " + commandLine.error + "\n"; }

}  // namespace ba
