/*
 * Looks a button up in a fixed table by exact, case-sensitive comparison, so "A" or an empty name
 * gives nullopt. A button added to PadButton stays unknown to scripts until it has a row here.
 */
#include "engine/platform/PadInput.h"

namespace engine {

std::optional<PadButton> PadInput::ButtonNamed(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        PadButton button;
    } NAMES[] = {{"a", PadButton::A},        {"b", PadButton::B},         {"x", PadButton::X},
                 {"y", PadButton::Y},        {"start", PadButton::Start}, {"back", PadButton::Back},
                 {"up", PadButton::Up},      {"down", PadButton::Down},   {"left", PadButton::Left},
                 {"right", PadButton::Right}};
    for (const auto& entry : NAMES) {
        if (entry.name == name) return entry.button;
    }
    return std::nullopt;
}

}  // namespace engine
