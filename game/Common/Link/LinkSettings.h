#pragma once

#include <string>

namespace lockstep {

/// Where the game's links lead, in one place: the policy and developer pages on the web host,
/// and the review page in the app store, or the game's web page where the platform has none.
/// The host and the package id are placeholders until the game has its own.
class LinkSettings {
  public:
    LinkSettings() = delete;

    /// The web host of the policy and developer pages, scheme included, no trailing slash.
    static constexpr const char* HOST = "https://lockstep.example.org";
    static constexpr const char* POLICY_PATH = "/privacy-policy-app-ad/";
    static constexpr const char* DEVELOPER_PATH = "/rd/devpage.html";
    /// The app's package id in the app store.
    static constexpr const char* PACKAGE_ID = "org.lockstep.game";
    static constexpr const char* REVIEW_PREFIX = "market://details?id=";
    /// The game's own page, opened for a review where there is no app store.
    static constexpr const char* GAME_PAGE = "https://lockstep.example.org/game/";

    /// The privacy policy page: HOST + POLICY_PATH.
    static std::string PolicyURL();
    /// The developer's page: HOST + DEVELOPER_PATH.
    static std::string DeveloperURL();
    /// REVIEW_PREFIX + PACKAGE_ID where the platform has an app store, else GAME_PAGE.
    static std::string ReviewURL();
};

}  // namespace lockstep
