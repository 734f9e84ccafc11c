#pragma once
// The colour of each kind of program line, on the dialogs' blue: the same in
// the program listing and in the search results that quote a line.

#include <cstdint>

#include "console/colours.h"
#include "dialogs/dialog_style.h"
#include "world/object_program.h"

namespace ba::program_colour {

constexpr std::uint8_t onBack(int foreground) {
    return static_cast<std::uint8_t>(colour::attribute(foreground, dialog::kBack));
}

constexpr std::uint8_t ofKind(ProgramLineKind kind) {
    switch (kind) {
    case ProgramLineKind::Name: return onBack(colour::LightBlue);
    case ProgramLineKind::Label: return onBack(colour::LightGreen);
    case ProgramLineKind::Comment: return onBack(colour::LightGrey);
    case ProgramLineKind::Command: return onBack(colour::LightCyan);
    case ProgramLineKind::Movement: return onBack(colour::Green);
    case ProgramLineKind::Centred: return onBack(colour::White);
    case ProgramLineKind::Choice: return onBack(colour::LightMagenta);
    case ProgramLineKind::Text: return onBack(colour::Yellow);
    }
    return onBack(colour::Yellow);
}

// The line numbers, and a reference that leads nowhere (its mark and note).
constexpr std::uint8_t kLineNumber = onBack(colour::Cyan);
constexpr std::uint8_t kMissing = onBack(colour::LightRed);

}  // namespace ba::program_colour
