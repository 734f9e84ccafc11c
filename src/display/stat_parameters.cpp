#include "display/stat_parameters.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "display/element_table.h"

namespace ba {

namespace {

// How a parameter's byte reads.
enum class Use : std::uint8_t {
    Unused,
    Number,       // as it stands
    Character,    // the glyph and its code
    Destination,  // a board of the world
    Countdown,    // a bomb's: 0 is not lit
    FiringRate,   // bits 0..6 the rate; bit 7 set shoots stars instead of bullets
    ShotBy,       // a bullet's or star's: 0 the player's, otherwise a creature's
};

struct Meaning {
    std::string_view label;
    Use use = Use::Unused;
};

struct StatMeaning {
    std::uint8_t element;
    std::string_view step;  // what the step means; "" for nothing
    std::array<Meaning, 3> parameters;
};

constexpr Meaning kIntelligence{"Intelligence", Use::Number};
constexpr Meaning kFiringRate{"Firing rate", Use::FiringRate};
constexpr Meaning kShotBy{"Shot by", Use::ShotBy};

// The elements the two games share, by the numbers they share.
constexpr std::array<StatMeaning, 14> kShared{{
    {element::Duplicator, "Copies from", {{{"Stage", Use::Number}, {"Rate", Use::Number}, {}}}},
    {element::Bomb, "", {{{"Countdown", Use::Countdown}, {}, {}}}},
    {element::Passage, "", {{{}, {}, {"To", Use::Destination}}}},
    {element::BlinkWall, "Fires", {{{"Start time", Use::Number}, {"Period", Use::Number}, {}}}},
    {element::Transporter, "Direction", {}},
    {element::Bear, "", {{{"Sensitivity", Use::Number}, {}, {}}}},
    {element::Ruffian, "", {{kIntelligence, {"Resting time", Use::Number}, {}}}},
    {element::Object, "", {{{"Char", Use::Character}, {}, {}}}},
    {element::Slime, "", {{{}, {"Speed", Use::Number}, {}}}},
    {element::SpinningGun, "", {{kIntelligence, kFiringRate, {}}}},
    {element::Pusher, "Direction", {}},
    {element::Lion, "", {{kIntelligence, {}, {}}}},
    {element::Tiger, "", {{kIntelligence, kFiringRate, {}}}},
    {element::Head, "", {{kIntelligence, {"Deviance", Use::Number}, {}}}},
}};

constexpr std::array<StatMeaning, 3> kZztOnly{{
    {element::Star, "", {{kShotBy, {}, {}}}},
    {element::Bullet, "", {{kShotBy, {}, {}}}},
    {element::Shark, "", {{kIntelligence, {}, {}}}},
}};

constexpr std::array<StatMeaning, 6> kSuperOnly{{
    {super_element::Roton, "", {{kIntelligence, {"Switch rate", Use::Number}, {}}}},
    {super_element::DragonPup, "", {{kIntelligence, {"Switch rate", Use::Number}, {}}}},
    {super_element::Pairer, "", {{kIntelligence, {}, {}}}},
    {super_element::Spider, "", {{kIntelligence, {}, {}}}},
    {super_element::Bullet, "", {{kShotBy, {}, {}}}},
    {super_element::Star, "", {{kShotBy, {}, {}}}},
}};

const StatMeaning* find(std::span<const StatMeaning> table, std::uint8_t element) {
    const auto found = std::find_if(table.begin(), table.end(), [element](const StatMeaning& m) { return m.element == element; });
    return found == table.end() ? nullptr : &*found;
}

const StatMeaning* meaningOf(WorldFormat format, std::uint8_t element) {
    if (const StatMeaning* shared = find(kShared, element)) return shared;
    return find(format == WorldFormat::Super ? std::span<const StatMeaning>(kSuperOnly)
                                             : std::span<const StatMeaning>(kZztOnly),
                element);
}

std::string valueText(Use use, std::uint8_t value, const BoardTable& table) {
    switch (use) {
    case Use::Character: {
        std::string text(1, static_cast<char>(value));
        text += ' ';
        text += std::to_string(value);
        return text;
    }
    case Use::Destination: {
        std::string text = std::to_string(value);
        text += ' ';
        if (table.has(value)) {
            text += table.boards[value].name;
        } else {
            text += "no such board";
        }
        return text;
    }
    case Use::Countdown:
        return value == 0 ? std::string("not lit") : std::to_string(value);
    case Use::FiringRate: {
        std::string text = std::to_string(value & 0x7F);
        if ((value & 0x80) != 0) text += " (stars)";
        return text;
    }
    case Use::ShotBy:
        return value == 0 ? "player" : "creature";
    case Use::Number:
    case Use::Unused:
        break;
    }
    return std::to_string(value);
}

}  // namespace

std::string directionName(int stepX, int stepY) {
    if (stepX == 0 && stepY == -1) return "north";
    if (stepX == 0 && stepY == 1) return "south";
    if (stepX == -1 && stepY == 0) return "west";
    if (stepX == 1 && stepY == 0) return "east";
    if (stepX == 0 && stepY == 0) return "none";
    std::string text = std::to_string(stepX);
    text += ',';
    text += std::to_string(stepY);
    return text;
}

std::vector<ParameterLine> parameterLines(WorldFormat format, std::uint8_t element, const BoardObject& stat,
                                          const BoardTable& table) {
    std::vector<ParameterLine> lines;
    const StatMeaning* meaning = meaningOf(format, element);
    if (meaning == nullptr) {
        std::string text;
        for (std::size_t i = 0; i < stat.parameters.size(); ++i) {
            if (i > 0) text += ' ';
            text += 'P';
            text += std::to_string(i + 1);
            text += ' ';
            text += std::to_string(stat.parameters[i]);
        }
        lines.push_back({"", text});
        return lines;
    }
    if (!meaning->step.empty()) lines.push_back({std::string(meaning->step), directionName(stat.stepX, stat.stepY)});
    for (std::size_t i = 0; i < meaning->parameters.size(); ++i) {
        const Meaning& parameter = meaning->parameters[i];
        if (parameter.use == Use::Unused) continue;
        lines.push_back({std::string(parameter.label), valueText(parameter.use, stat.parameters[i], table)});
    }
    return lines;
}

}  // namespace ba
