/*
 * Joins the fixed parts of LinkSettings into whole addresses; only the review address depends on
 * the platform, asked anew at each call.
 */
#include "game/Common/Link/LinkSettings.h"

#include "engine/platform/Links.h"

namespace lockstep {

std::string LinkSettings::PolicyURL() {
    return std::string(HOST) + POLICY_PATH;
}

std::string LinkSettings::DeveloperURL() {
    return std::string(HOST) + DEVELOPER_PATH;
}

std::string LinkSettings::ReviewURL() {
    if (!engine::Links::Current().hasAppStore()) return GAME_PAGE;
    return std::string(REVIEW_PREFIX) + PACKAGE_ID;
}

}  // namespace lockstep
