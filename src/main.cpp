// boardatlas: shows how the boards of a ZZT world hang together.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <string>

#include <unistd.h>

#include "viewer/app.h"
#include "cli/command_line.h"
#include "cli/help_text.h"
#include "atlas/html_atlas.h"
#include "outputs/dot_output.h"
#include "outputs/json_output.h"
#include "outputs/output_errors.h"
#include "outputs/png_output.h"
#include "atlas/atlas_image.h"
#include "outputs/text_map.h"
#include "console/text_screen.h"
#include "terminal/palette.h"
#include "terminal/signal_watch.h"
#include "terminal/terminal_device.h"

namespace {

// Writes `text` to standard output: 0, or 1 with a line on standard error
// when it could not all be written.
int printToStandardOutput(const std::string& text) {
    if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::fflush(stdout) == 0) return 0;
    std::fputs(ba::cannotWriteLine().c_str(), stderr);
    return 1;
}

// The map of `commandLine`'s world as text, coloured as --color and standard
// output say, in the colours the terminal's environment asks for.
int writeTextMapOf(const ba::CommandLine& commandLine) {
    ba::TextMapOptions options;
    options.colour = commandLine.colour == ba::ColourWhen::Always ||
                     (commandLine.colour == ba::ColourWhen::Auto && isatty(STDOUT_FILENO));
    const ba::ColourMode mode = ba::colourModeFor(std::getenv("COLORTERM"), std::getenv("TERM"));
    options.sgrColours = [mode](std::string& out, int foreground, int background) {
        ba::appendForeground(out, mode, foreground);
        out += ';';
        ba::appendBackground(out, mode, background);
    };
    return ba::writeTextMap(commandLine.paths.front(), options, std::cout, std::cerr);
}

// The images --png asks for: one board's or the atlas's on standard output
// (never onto a terminal), or every board's into a folder.
int writePngOf(const ba::CommandLine& commandLine) {
    const std::string font = commandLine.fontPath.empty() ? std::string(ba::kDefaultFontPath) : commandLine.fontPath;
    const std::string& world = commandLine.paths.front();
    if (!commandLine.allFolder.empty()) return ba::writeAllBoardPngs(world, commandLine.allFolder, font, std::cerr);
    if (isatty(STDOUT_FILENO)) {
        std::fputs("boardatlas: --png writes an image: send standard output to a file (> FILE.png), "
                   "or give --all DIR\n", stderr);
        return 2;
    }
    if (commandLine.atlas) return ba::writeAtlasPng(world, font, std::cout, std::cerr);
    ba::PngRequest request;
    request.fontPath = font;
    request.board = commandLine.board;
    return ba::writeBoardPng(world, request, std::cout, std::cerr);
}

// What the viewer opens after start-up, as the command line names it.
ba::ViewerStart viewerStartOf(const ba::CommandLine& commandLine) {
    switch (commandLine.target) {
        case ba::ViewTarget::World:
            return {ba::ViewerStart::Kind::World, commandLine.paths.front()};
        case ba::ViewTarget::Folder:
            return {ba::ViewerStart::Kind::Folder, commandLine.paths.front()};
        case ba::ViewTarget::Nothing:
        case ba::ViewTarget::Unchecked:
            break;
    }
    return {};
}

// The full-screen viewer on the terminal of standard input and output.
int runViewer(const ba::CommandLine& commandLine) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        std::fputs("boardatlas: needs an interactive terminal (standard input and output must be a terminal)\n",
                   stderr);
        return 1;
    }

    int status = 0;
    int endingSignal = 0;
    try {
        ba::SignalWatch signals;
        ba::TerminalDevice device(STDIN_FILENO, STDOUT_FILENO,
                                  ba::colourModeFor(std::getenv("COLORTERM"), std::getenv("TERM")), &signals,
                                  ba::terminalTraitsFor([](const char* name) { return std::getenv(name); }));
        try {
            ba::TextScreen screen(device);
            ba::App app(screen, ".");
            app.run(viewerStartOf(commandLine));
        } catch (const ba::IllegalFunctionCall& error) {
            device.reportFatal(error.what());
            status = 1;
        } catch (const ba::TerminalEnded& ended) {
            endingSignal = ended.signal();
        }
    } catch (const std::exception& error) {
        // The device is gone by now, so the terminal is restored and the
        // message stays readable.
        std::fprintf(stderr, "boardatlas: %s\n", error.what());
        status = 2;
    }

    if (endingSignal != 0) {
        // End the way the signal would have ended the program.
        std::signal(endingSignal, SIG_DFL);
        std::raise(endingSignal);
    }
    return status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Everything on the command line is settled before the terminal is touched.
    const ba::CommandLine commandLine = ba::readCommandLine(argc, argv);
    switch (commandLine.action) {
        case ba::Action::Fail:
            std::fputs(ba::errorLine(commandLine).c_str(), stderr);
            return commandLine.exitStatus();
        case ba::Action::Help:
            return printToStandardOutput(ba::helpText());
        case ba::Action::Version:
            return printToStandardOutput(ba::versionLine());
        case ba::Action::Json: {
            ba::JsonOptions options;
            options.recursive = commandLine.recursive;
            return ba::writeJsonLines(commandLine.paths, options, std::cout, std::cerr);
        }
        case ba::Action::Html:
            return ba::writeHtmlAtlas(commandLine.paths.front(), std::cout, std::cerr,
                                      commandLine.fontPath.empty() ? std::string(ba::kDefaultFontPath)
                                                                   : commandLine.fontPath);
        case ba::Action::Text:
            return writeTextMapOf(commandLine);
        case ba::Action::Dot:
            return ba::writeWorldDot(commandLine.paths.front(), std::cout, std::cerr);
        case ba::Action::Png:
            return writePngOf(commandLine);
        case ba::Action::View:
            break;
    }
    return runViewer(commandLine);
}
