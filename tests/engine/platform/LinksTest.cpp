/*
 * Checks which addresses may be handed to the platform's link opener and what happens to the rest.
 * The first test puts single strings through the allow rule; the second sends them through Open()
 * in a headless app and watches three outputs: the app's list of opened links, the OnOpen
 * subscribers and the message stream. An accepted address must show up in the first two, a refused
 * one just in the third.
 */
#include "engine/platform/Links.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/headless/HeadlessApp.h"

using engine::Links;

TEST(Links, OnlyWebAndStoreAddressesAreAllowed) {
    struct Case {
        const char* url;
        bool allowed;
    };
    // Upper-case schemes pass, while a space or control byte anywhere refuses the address, even in
    // front of a valid scheme.
    const Case cases[] = {
        {"https://example.org/privacy-policy-app-ad/", true},
        {"http://example.org/rd/devpage.html", true},
        {"market://details?id=org.lockstep.game", true},
        {"HTTPS://EXAMPLE.ORG/", true},
        {"https://", false},  // nothing after the scheme
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"/usr/bin/xterm", false},
        {"--help", false},  // would read as an option to the opener
        {"", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"https://example.org/\x7f", false},
        {" https://example.org/", false},
    };
    for (const Case& c : cases) EXPECT_EQ(Links::IsAllowed(c.url), c.allowed) << c.url;
}

TEST(Links, AcceptedAddressesReachTheOpenerAndRefusedOnesAreOneLine) {
    engine::HeadlessApp app;
    std::ostringstream err;
    app.runtime().messages().SetProgram("test", err);
    std::vector<std::string> announced;
    // The callback writes to announced by reference; declaring announced first means it is
    // destroyed after the subscription.
    engine::Subscription listening = Links::Current().OnOpen().Subscribe(
        [&](const std::string& url) { announced.push_back(url); });

    EXPECT_TRUE(Links::Current().Open("https://example.org/a"));
    EXPECT_FALSE(Links::Current().Open("file:///etc/passwd\nsecond line"));
    EXPECT_TRUE(Links::Current().Open("https://example.org/a"));  // again, and again opened

    const std::vector<std::string> expected{"https://example.org/a", "https://example.org/a"};
    EXPECT_EQ(app.openedLinks(), expected);
    EXPECT_EQ(announced, expected);
    // The newline inside the refused address is printed as a backslash and an n, so hostile text
    // can't start a second line of output.
    EXPECT_EQ(err.str(),
              "test: refused to open \"file:///etc/passwd\\nsecond line\": only https, http and "
              "market addresses are opened\n");
}
