/*
 * Writes a trace's end line from a preference store holding awkward bytes, then parses the line
 * back as JSON to see what survived.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "SimTrace.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/headless/HeadlessApp.h"

using nlohmann::json;

TEST(SimTrace, TheEndLineIsOneLineOfJsonWhateverBytesTheStoreHolds) {
    engine::HeadlessApp app;
    std::ostringstream out;
    lockstep::SimTrace trace(out, app.runtime().scenes());
    engine::PreferenceStore prefs;
    prefs.SetInt("STAGE_ID", 3);
    // 0xFF never occurs in UTF-8, and 0xC3 needs a continuation byte where a space follows.
    prefs.SetString("NAME", "bad\xFF\xC3 bytes\nand \x1B[2J\"quotes\\");
    prefs.SetString("KEY\xFE", "");
    trace.End(prefs);

    const std::string text = out.str();
    ASSERT_FALSE(text.empty());
    // The first newline is also the last character, so the one inside NAME must have been escaped.
    EXPECT_EQ(text.find('\n'), text.size() - 1) << "one line: " << text;
    const json line = json::parse(text);  // throws on bytes that are not UTF-8
    EXPECT_EQ(line["ev"], "end");
    EXPECT_EQ(line["prefs"]["STAGE_ID"], 3);
    // Each bad byte becomes one U+FFFD (EF BF BD); the rest returns unchanged.
    EXPECT_EQ(line["prefs"]["NAME"], "bad\xEF\xBF\xBD\xEF\xBF\xBD bytes\nand \x1B[2J\"quotes\\");
    EXPECT_EQ(line["prefs"]["KEY\xEF\xBF\xBD"], "");
}
