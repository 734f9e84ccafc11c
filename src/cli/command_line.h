#pragma once
// Folder cli/: the command line: its options and operands, the checks of its
// paths before the terminal is touched, the texts of --help and --version.
// May use: console, world, text, outputs.
//
// What the command line asks for: the viewer (empty, on a world, on a
// folder), help, the version, or one of the outputs that need no terminal.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ba {

enum class Action {
    View,     // the full-screen viewer
    Help,     // the help text on standard output
    Version,  // the version line on standard output
    Json,     // one JSON line per world of the given paths
    Html,     // the atlas of one world as a web page
    Text,     // the map of one world as text
    Dot,      // the graph of one world in Graphviz DOT
    Png,      // images of one world's boards, or of its atlas, as PNG
    Fail,     // bad usage or a path that cannot be used: `error` says why
};

// What the viewer opens after start-up.
enum class ViewTarget {
    Nothing,    // no path: the empty map, as always
    Unchecked,  // one path, not yet looked at (parseArguments leaves it so)
    World,      // a regular file, loaded as if chosen in the file picker
    Folder,     // a folder, whose file picker opens at once
};

// When the text map carries colour escape sequences.
enum class ColourWhen { Auto, Always, Never };

struct CommandLine {
    Action action = Action::View;
    ViewTarget target = ViewTarget::Nothing;
    std::vector<std::string> paths;  // the operands, in the order given
    bool recursive = false;          // --json: also the worlds of subfolders
    ColourWhen colour = ColourWhen::Auto;
    // --png: which picture, and the font it is drawn with (--html's too).
    std::optional<int> board;  // --board N; none: the start board
    bool atlas = false;        // --atlas: the whole atlas as one image
    std::string allFolder;     // --all DIR: every board into DIR; empty: one image on standard output
    std::string fontPath;      // --font FILE; empty: the default console font
    std::string error;  // for Fail: one line, without the program name or newline

    // 0 for everything but Fail, which is bad usage: 2.
    int exitStatus() const { return action == Action::Fail ? 2 : 0; }
};

// Reads the arguments after the program name without touching the file
// system: options, `--` ending them, and the operands each action takes.
CommandLine parseArguments(const std::vector<std::string>& arguments);

// Looks at the paths that must be usable before anything starts (the
// viewer's path, the world of --html, --text and --dot) and turns a viewer path into
// World or Folder; a path that cannot be used makes the result a Fail. Paths
// of --json are left to the writer, which reports each one that fails.
CommandLine checkPaths(CommandLine commandLine);

// parseArguments, then checkPaths, for main's argv.
CommandLine readCommandLine(int argc, const char* const argv[]);

// The line printed for a Fail: "boardatlas: " + error + "\n".
std::string errorLine(const CommandLine& commandLine);

}  // namespace ba
