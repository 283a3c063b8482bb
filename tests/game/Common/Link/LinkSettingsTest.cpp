/*
 * Checks that the review link follows the platform's app store setting while the other links stay
 * fixed, and that each one passes the allow list for opening.
 */
#include "game/Common/Link/LinkSettings.h"

#include <gtest/gtest.h>

#include "engine/platform/Links.h"
#include "engine/platform/headless/HeadlessApp.h"

using lockstep::LinkSettings;

TEST(LinkSettings, TheReviewGoesToTheStoreOnlyWhereThereIsOneAndEveryLinkMayBeOpened) {
    engine::HeadlessApp app;
    engine::Links& links = engine::Links::Current();
    EXPECT_FALSE(links.hasAppStore()) << "desktop and headless runs have no app store";
    EXPECT_EQ(LinkSettings::ReviewURL(), LinkSettings::GAME_PAGE);
    // The same call now gives another address, so the setting is read at each call. It stays on
    // below, which is why GAME_PAGE is listed separately from ReviewURL.
    links.SetHasAppStore(true);
    EXPECT_EQ(LinkSettings::ReviewURL(), "market://details?id=org.lockstep.game");

    EXPECT_EQ(LinkSettings::PolicyURL(), "https://lockstep.example.org/privacy-policy-app-ad/");
    EXPECT_EQ(LinkSettings::DeveloperURL(), "https://lockstep.example.org/rd/devpage.html");
    for (const std::string& url :
         {LinkSettings::PolicyURL(), LinkSettings::DeveloperURL(), LinkSettings::ReviewURL(),
          std::string(LinkSettings::GAME_PAGE)}) {
        EXPECT_TRUE(engine::Links::IsAllowed(url)) << url;
    }
}
